// A 20,000 x 20,000 picture (generated, 6 MB at low quality) shown on the animal page: the
// page's opening with its picture step, which decodes the file at an eighth with libjpeg's
// DCT scaling and scales the rest smoothly to the picture's box.
//
// Memory: "extra_peak_MB" is how far the resident memory rose above what it was before the
// runs: the kernel's peak (VmHWM) is reset first (/proc/self/clear_refs), so earlier work
// does not hide the rise. Only the first repetition's figure is telling: later ones reuse the
// memory the first one freed. Decoding the picture whole would take over 1.5 GB.
#include "bench_shelter.h"
#include "jpeg_samples.h"
#include "peak_memory.h"

#include "app/animal_page.h"
#include "app/image_control.h"
#include "app/main_form.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

void BM_AnimalPageHugePicture(benchmark::State& state) {
  // One animal, Animal0 (ID 1), whose own picture is the huge one.
  static TBenchShelter& shelter = KeepShelter(
      1, [](int i) { return QStringLiteral("Animal%1").arg(i); },
      [](const QDir& dir) {
        WriteFileBytes(dir.filePath("img/Animal01.jpg"), GeneratedJpeg(20000, 20000, 10));
      });
  TfrmMain& form = *shelter.Form;
  TImage* image = form.AnimalPage().imgAnimalsAdopt;
  const TPeakMemoryRise memory;
  if (!memory.Valid()) state.SkipWithError("the peak memory cannot be reset");
  for (auto _ : state) {
    // A picture shown already is not decoded again: each run starts from none.
    image->SetPicture({});
    form.OpenTable(form.ADOUsers, QStringLiteral("Animals"));
    form.AnimalPage().Open();
    // Shown: the picture painted into the control as the screen gets it.
    benchmark::DoNotOptimize(image->grab());
    if (image->Picture().isNull()) state.SkipWithError("the picture was not shown");
  }
  state.counters["extra_peak_MB"] = memory.MB();
  state.counters["shown_width"] = image->Picture().width();
  state.counters["shown_height"] = image->Picture().height();
}
BENCHMARK(BM_AnimalPageHugePicture)->Unit(benchmark::kMillisecond);

} // namespace
