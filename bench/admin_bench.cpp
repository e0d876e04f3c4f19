// The Admin page over an Animals table of 100,000 rows, a row's details shown: scrolling one
// row and one page with the grid's bar, each with the details and the picture that follow
// the current record and the repaint of the page. Every kind has its picture, and the kinds
// take turns row by row, so every move loads another picture.
#include "bench_shelter.h"

#include "app/admin_page.h"
#include "app/image_control.h"
#include "app/main_form.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/db_grid.h"
#include "skin/controls/label.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 100000;

// The table, the kinds' pictures, and the window started with the Admin page showing
// Animals.
TBenchShelter& Shelter() {
  static TBenchShelter& shelter = []() -> TBenchShelter& {
    TBenchShelter& made = KeepShelter(
        kRows, [](int i) { return QStringLiteral("Animal%1").arg(i); },
        [](const QDir& dir) {
          for (const char* kind : {"Cat", "Dog", "Rabbit", "Snake", "Scorpion"}) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(qRgb(200, 160, 40));
            picture.save(dir.filePath(QStringLiteral("img/%1.jpg").arg(QLatin1String(kind))),
                         "JPG");
          }
        });
    TfrmMain& form = *made.Form;
    form.ShowTabs(QStringLiteral("Admin"));
    form.pctMain->SetActivePage(form.tbsAdmin);
    TAdminPage& admin = form.AdminPage();
    admin.cbxAdminDB->SetItemIndex(1); // Animals
    admin.dbgAdminCellClick();
    QApplication::processEvents();
    return made;
  }();
  return shelter;
}

// Argument: the scroll command (1 a row down, 3 a page down).
void BM_AdminPageScroll100k(benchmark::State& state) {
  TBenchShelter& s = Shelter();
  QDir::setCurrent(s.Dir.path());
  TAdminPage& admin = s.Form->AdminPage();
  TTableCursor& cursor = s.Form->ADOUsers;
  const int code = int(state.range(0));
  cursor.First();
  for (auto _ : state) {
    if (cursor.RecNo() + admin.dbgAdmin->VisibleRowCount() >= kRows) {
      state.PauseTiming();
      cursor.First();
      state.ResumeTiming();
    }
    admin.dbgAdmin->VScroll(code, 0);
    admin.pnlAdminAlign->repaint();
  }
  if (admin.lblAdminDB->Lines().isEmpty() || !admin.imgAdminDB->isVisibleTo(admin.pnlAdminAlign))
    state.SkipWithError("the details did not follow");
  state.counters["rows"] = cursor.RecordCount();
}
BENCHMARK(BM_AdminPageScroll100k)
    ->Arg(SB_LINEDOWN)
    ->Arg(SB_PAGEDOWN)
    ->Unit(benchmark::kMillisecond);

} // namespace
