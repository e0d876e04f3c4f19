// The Browse page's search over an Animals table of 100,000 rows, for each of its four tests
// (text and kind, text alone, kind alone, neither), each with the results list filled; and
// the results list filled with 100,000 names alone and painted; and a shelter of 200,000
// animals of one name, listed apart and the last of them picked. The window runs its start-up
// in a working directory of its own, as the program does.
#include "bench_shelter.h"

#include "app/browse_page.h"
#include "app/main_form.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/edit.h"
#include "skin/controls/label.h"
#include "skin/controls/list_box.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 100000;

TBenchShelter& Shelter() {
  // Names repeat every 1,000 rows: a search by name finds 100 animals.
  static TBenchShelter& shelter =
      KeepShelter(kRows, [](int i) { return QStringLiteral("Animal%1").arg(i % 1000); });
  return shelter;
}

// Arguments: 1 when a text is searched for, 1 when a kind is chosen.
void BM_BrowseSearch100k(benchmark::State& state) {
  TBrowsePage& browse = Shelter().Form->BrowsePage();
  const bool byText = state.range(0) != 0;
  const bool byKind = state.range(1) != 0;
  browse.cbxBrowseField->SetItemIndex(1); // AnimalName
  browse.edtBrowseSearch->SetText(byText ? QStringLiteral("ANIMAL500") : QString());
  // Every Animal500 is a cat.
  browse.cbxBrowseSearch->SetItemIndex(byKind ? 1 : 0); // Cat or All
  const int expected = byText ? 100 : (byKind ? kRows / 5 : kRows);
  for (auto _ : state) {
    browse.btnBrowseSearchClick();
    if (browse.lbxBrowseResults->Items().size() != expected) state.SkipWithError("wrong results");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetLabel(std::string(byText ? "text" : "no text") + (byKind ? ", kind" : ", all kinds"));
}
BENCHMARK(BM_BrowseSearch100k)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_BrowseResultsFill100k(benchmark::State& state) {
  TspSkinListBox* list = Shelter().Form->BrowsePage().lbxBrowseResults;
  QStringList names;
  for (int i = 0; i < kRows; ++i) names << QStringLiteral("Animal%1").arg(i % 1000);
  for (auto _ : state) {
    // As the search hands them over: a list gathered name by name, then shown and painted.
    list->ClearItems();
    QStringList gathered;
    for (const QString& name : names) gathered << name;
    list->SetItems(gathered);
    benchmark::DoNotOptimize(list->ListBox()->PaintImage());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BrowseResultsFill100k)->Unit(benchmark::kMillisecond);

constexpr int kOneNameRows = 200000;

TBenchShelter& OneNameShelter() {
  static TBenchShelter& shelter =
      KeepShelter(kOneNameRows, [](int) { return QStringLiteral("Bella"); });
  return shelter;
}

// Every animal is a Bella: the search lists them all, each told apart by kind and ID, and the
// last one listed is picked and shown.
void BM_BrowseOneName200k(benchmark::State& state) {
  TBrowsePage& browse = OneNameShelter().Form->BrowsePage();
  browse.cbxBrowseField->SetItemIndex(1); // AnimalName
  browse.edtBrowseSearch->SetText(QStringLiteral("Bella"));
  browse.cbxBrowseSearch->SetItemIndex(0); // All
  const QString last = QStringLiteral("ID: \t%1").arg(kOneNameRows);
  for (auto _ : state) {
    browse.btnBrowseSearchClick();
    if (browse.lbxBrowseResults->Items().size() != kOneNameRows)
      state.SkipWithError("wrong results");
    browse.lbxBrowseResults->SetItemIndex(kOneNameRows - 1);
    browse.lbxBrowseResultsListBoxClick();
    if (browse.lblBrowseResults->Lines().value(0) != last) state.SkipWithError("wrong animal");
  }
  state.SetItemsProcessed(state.iterations() * kOneNameRows);
}
BENCHMARK(BM_BrowseOneName200k)->Unit(benchmark::kMillisecond);

} // namespace
