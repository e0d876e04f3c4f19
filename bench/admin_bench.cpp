// The Admin page over an Animals table of 100,000 rows, a row's details shown: scrolling one
// row and one page with the grid's bar, each with the details and the picture that follow
// the current record and the repaint of the page. Every kind has its picture, and the kinds
// take turns row by row, so every move loads another picture.
#include "sample_animals.h"

#include "app/admin_page.h"
#include "app/app_fonts.h"
#include "app/image_control.h"
#include "app/main_form.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/db_grid.h"
#include "skin/controls/label.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"
#include "store/shelter_schema.h"
#include "store/store_connection.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kRows = 100000;

// A working directory with the table and the kinds' pictures, and the window started in it
// with the Admin page showing Animals.
struct TAdminShelter {
  QTemporaryDir Dir;
  std::unique_ptr<TfrmMain> Form;

  TAdminShelter() {
    RegisterAppFonts();
    QDir().mkpath(Dir.filePath("cfg"));
    QDir().mkpath(Dir.filePath("img/usr"));
    {
      auto connection = TStoreConnection::CreateSQLiteFile(Dir.filePath("cfg/Data.mdb"));
      QSqlDatabase db = connection->Database();
      CreateShelterSchema(db);
      InsertSampleAnimals(db, kRows, [](int i) { return QStringLiteral("Animal%1").arg(i); });
    }
    for (const char* kind : {"Cat", "Dog", "Rabbit", "Snake", "Scorpion"}) {
      QImage picture(320, 240, QImage::Format_RGB32);
      picture.fill(qRgb(200, 160, 40));
      picture.save(Dir.filePath(QStringLiteral("img/%1.jpg").arg(QLatin1String(kind))), "JPG");
    }
    QDir::setCurrent(Dir.path());
    Form = std::make_unique<TfrmMain>();
    Form->show();
    QApplication::processEvents();
    Form->ShowTabs(QStringLiteral("Admin"));
    Form->pctMain->SetActivePage(Form->tbsAdmin);
    TAdminPage& admin = Form->AdminPage();
    admin.cbxAdminDB->SetItemIndex(1); // Animals
    admin.dbgAdminCellClick();
    QApplication::processEvents();
  }
};

TAdminShelter& Shelter() {
  static std::unique_ptr<TAdminShelter> shelter;
  if (!shelter) {
    shelter = std::make_unique<TAdminShelter>();
    // Gone while the application object stands: left to the end of the program, its
    // windows outlived it and the run crashed on its way out.
    qAddPostRoutine([] { shelter.reset(); });
  }
  return *shelter;
}

// Argument: the scroll command (1 a row down, 3 a page down).
void BM_AdminPageScroll100k(benchmark::State& state) {
  TAdminShelter& s = Shelter();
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
