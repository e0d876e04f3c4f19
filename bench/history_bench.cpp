// What the history costs: a registration, an animal added and a delete, as the pages store
// them today and with their history rows, on the SQLite file and on the private server
// (argument 0 SQLite, 1 the server; second argument 0 without history, 1 with); and the
// restore of a deleted row from a history of 1,000,000 rows on the server.
#include "bench_server.h"

#include "store/history.h"
#include "store/history_restore.h"
#include "store/shelter_schema.h"
#include "store/store_connection.h"
#include "store/store_transaction.h"
#include "store/table_cursor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const THistoryActor kActor{QStringLiteral("admin"), QStringLiteral("bench")};

void Exec(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  if (!query.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
}

struct THistoryStore {
  QTemporaryDir Dir;
  std::unique_ptr<TStoreConnection> Connection;

  explicit THistoryStore(bool server, const QString& name) {
    if (!server) {
      Connection = TStoreConnection::CreateSQLiteFile(Dir.filePath("Data.mdb"));
    } else {
      Connection = FreshServerDatabase(name);
    }
    QSqlDatabase db = Connection->Database();
    CreateShelterSchema(db);
  }
  QString Name() const { return Connection->Name(); }
};

void BM_ChangesWithAndWithoutHistory(benchmark::State& state) {
  const bool server = state.range(0) != 0;
  const bool recorded = state.range(1) != 0;
  THistoryStore store(server, QStringLiteral("benchhistory%1").arg(recorded));
  TTableCursor users(store.Name());
  users.SetTableName("Users");
  users.Open();
  TTableCursor animals(store.Name());
  animals.SetTableName("Animals");
  animals.Open();
  int n = 0;
  for (auto _ : state) {
    const QString name = QStringLiteral("user%1").arg(++n);
    const auto registration = [&] {
      users.Append();
      users.SetField("Username", name);
      users.SetField("Password", "hash");
      users.SetField("FullName", "A Person");
      users.Post();
      return users.FieldByName("ID").toLongLong();
    };
    const auto addition = [&] {
      animals.Append();
      animals.SetField("AnimalName", name);
      animals.SetField("Type", "Dog");
      animals.Post();
      return animals.FieldByName("ID").toLongLong();
    };
    if (recorded) {
      RunRecordedWrite(store.Name(), "Users", kActor, THistoryAction::Registered,
                       [&](THistoryRecorder& history) { history.Written(registration()); });
      qint64 id = 0;
      RunRecordedWrite(store.Name(), "Animals", kActor, THistoryAction::AnimalAdded,
                       [&](THistoryRecorder& history) {
                         id = addition();
                         history.Written(id);
                       });
      RunRecordedWrite(store.Name(), "Animals", kActor, THistoryAction::Deleted,
                       [&](THistoryRecorder& history) {
                         history.Before(id);
                         animals.Delete();
                         history.Written(id);
                       });
    } else {
      // As the pages store them without a history: the registration's check and write in one
      // step, the animal and the delete on their own.
      RunExclusiveWrite(store.Name(), "Users", [&] { registration(); });
      addition();
      animals.Delete();
    }
  }
  state.SetLabel(std::string(server ? "server" : "SQLite") +
                 (recorded ? ", with history" : ", without history"));
}
BENCHMARK(BM_ChangesWithAndWithoutHistory)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RestoreFromAMillionHistoryRows(benchmark::State& state) {
  THistoryStore store(true, QStringLiteral("benchrestore"));
  const QSqlDatabase db = store.Connection->Database();
  // A million entries: deletions of animals 1 to 1,000,000, whose rows are gone.
  Exec(db, "INSERT INTO \"History\" (\"At\", \"Account\", \"Workstation\", \"Action\", "
           "\"TableName\", \"RowID\", \"Before\", \"After\") SELECT '2026-01-01T00:00:00Z', "
           "'admin', 'bench', 'deleted', 'Animals', i, 'ID: ' || i || E'\\nAnimalName: Animal' "
           "|| i || E'\\nType: Dog\\nCheckIn: 2024-03-01\\nAdopt: No', '' "
           "FROM generate_series(1, 1000000) AS i");
  Exec(db, "VACUUM ANALYZE \"History\"");
  qint64 entry = 500000;
  for (auto _ : state) {
    RestoreDeletedRow(store.Name(), entry, kActor);
    state.PauseTiming();
    Exec(db, QStringLiteral("DELETE FROM \"Animals\" WHERE \"ID\" = %1").arg(entry));
    ++entry;
    state.ResumeTiming();
  }
  state.SetLabel("server");
}
BENCHMARK(BM_RestoreFromAMillionHistoryRows)->Unit(benchmark::kMillisecond);

} // namespace
