#pragma once
// A shelter for the page benchmarks: a working directory of its own whose database holds
// `rows` sample animals named by `name`, with whatever files `prepare` adds, and the window
// started in it as the program starts. One per benchmark, kept for the whole run and gone
// while the application object stands (left to the end of the program, its windows outlived
// it and the run crashed on its way out).
#include "sample_animals.h"

#include "app/app_fonts.h"
#include "app/main_form.h"
#include "store/shelter_schema.h"
#include "store/store_connection.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

struct TBenchShelter {
  QTemporaryDir Dir;
  QString OldDir;
  std::unique_ptr<TfrmMain> Form;

  TBenchShelter(int rows, const std::function<QString(int)>& name,
                const std::function<void(const QDir&)>& prepare = {}) {
    RegisterAppFonts();
    QDir().mkpath(Dir.filePath("cfg"));
    QDir().mkpath(Dir.filePath("img/usr"));
    {
      auto connection = TStoreConnection::CreateSQLiteFile(Dir.filePath("cfg/Data.mdb"));
      QSqlDatabase db = connection->Database();
      CreateShelterSchema(db);
      InsertSampleAnimals(db, rows, name);
    }
    if (prepare) prepare(QDir(Dir.path()));
    OldDir = QDir::currentPath();
    QDir::setCurrent(Dir.path());
    Form = std::make_unique<TfrmMain>();
    Form->show();
    QApplication::processEvents();
  }

  ~TBenchShelter() {
    Form.reset();
    QDir::setCurrent(OldDir);
  }
};

// A new shelter, kept until the application object goes: a benchmark holds it in a static
// reference, made on its first run.
template <class... Args> TBenchShelter& KeepShelter(Args&&... args) {
  static std::vector<std::unique_ptr<TBenchShelter>> kept;
  if (kept.empty()) qAddPostRoutine([] { kept.clear(); });
  kept.push_back(std::make_unique<TBenchShelter>(std::forward<Args>(args)...));
  return *kept.back();
}
