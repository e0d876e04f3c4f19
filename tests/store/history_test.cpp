// The history of changes, the restore of deleted rows and the upgrade of older databases, on
// both stores.
#include "store/history.h"
#include "store/history_restore.h"
#include "store/shelter_schema.h"
#include "store/store_sql.h"
#include "store/table_cursor.h"
#include "store_fixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <set>

namespace {

const THistoryActor kAdmin{QStringLiteral("admin"), QStringLiteral("front-desk")};

// Runs one query and returns the first column of its first row, or a null QVariant when the query
// yields no row; a failed exec is reported as a test failure with the SQL and the driver's error
// text, not thrown.
QVariant Scalar(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                               << query.lastError().text().toStdString();
  return query.next() ? query.value(0) : QVariant();
}

// Every row of a table as its history text, with the password, in key order.
QStringList Rows(const QSqlDatabase& db, const QString& table) {
  QStringList rows;
  QSqlQuery query(db);
  // The table name is put into the SQL inside double quotes, so it must come from the test itself;
  // ordering by "ID" makes two snapshots comparable row by row, such as before a delete and after
  // its restore.
  EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"ID\"").arg(table)));
  while (query.next()) {
    QStringList fields;
    // Each field becomes name=value and the fields are joined with '|', giving a row like
    // "ID=1|Username=sam|…"; values go through toString, so a null and an empty text both read as
    // empty.
    for (int i = 0; i < query.record().count(); ++i)
      fields << query.record().fieldName(i) + '=' + query.value(i).toString();
    rows << fields.join(u'|');
  }
  return rows;
}

// Appends a user under a recorded "registered" write and returns the key the store gave it. The
// FullName holds a line break and a backslash so a restore can be checked to bring such text back
// exactly; the password holds "secret-hash" so the tests can check that no history text contains
// it.
qint64 AddAccount(TStoreDatabase& store, TTableCursor& users, const QString& name) {
  qint64 id = 0;
  RunRecordedWrite(store.ConnectionName(), "Users", kAdmin, THistoryAction::Registered,
                   [&](THistoryRecorder& history) {
                     users.Append();
                     users.SetField("Username", name);
                     users.SetField("Password", "secret-hash-of-" + name);
                     users.SetField("FullName", "Line one\nline two \\ back");
                     users.Post();
                     // The ID is read only after Post because the store assigns it, and Written
                     // needs that key.
                     id = users.FieldByName("ID").toLongLong();
                     history.Written(id);
                   });
  return id;
}

// The cursor is moved onto the row first because Delete acts on the current row; Before is called
// ahead of Delete so the row can still be read, then Written records the deletion. Returns the id
// it was given.
qint64 DeleteRow(TStoreDatabase& store, TTableCursor& cursor, const QString& table, qint64 id) {
  EXPECT_TRUE(cursor.Locate("ID", QString::number(id)));
  RunRecordedWrite(store.ConnectionName(), table, kAdmin, THistoryAction::Deleted,
                   [&](THistoryRecorder& history) {
                     history.Before(id);
                     cursor.Delete();
                     history.Written(id);
                   });
  return id;
}

// Each test gets a fresh store of the engine under test and a Users cursor opened on it; the
// ASSERT in SetUp stops the test, with the store's reason, when the store cannot be created.
class History : public testing::TestWithParam<TEngine> {
protected:
  void SetUp() override {
    QString reason;
    store = TStoreDatabase::Create(GetParam(), &reason);
    ASSERT_TRUE(store) << reason.toStdString();
    users.SetConnectionName(store->ConnectionName());
    users.SetTableName("Users");
    users.Open();
  }
  void TearDown() override { users.Close(); }
  QSqlDatabase Db() const { return store->Database(); }

  std::unique_ptr<TStoreDatabase> store;
  TTableCursor users;
};

// ReadHistory lists the newest entry first, so three entries are expected: deleted, promoted,
// registered. The demotion throws after its Written call, and neither its change nor its history
// row may remain, so there is no fourth entry.
TEST_P(History, EveryRecordedWriteHasExactlyItsRowAndNoPasswordAndARolledBackOneHasNone) {
  const qint64 id = AddAccount(*store, users, "sam");
  RunRecordedWrite(store->ConnectionName(), "Users", kAdmin, THistoryAction::Promoted,
                   [&](THistoryRecorder& history) {
                     history.Before(id);
                     users.Edit();
                     users.SetField("Employee", true);
                     users.Post();
                     history.Written(id);
                   });
  // A write that fails after its history row leaves neither the change nor the row.
  EXPECT_THROW(RunRecordedWrite(store->ConnectionName(), "Users", kAdmin, THistoryAction::Demoted,
                                [&](THistoryRecorder& history) {
                                  history.Before(id);
                                  users.Edit();
                                  users.SetField("Employee", false);
                                  users.Post();
                                  history.Written(id);
                                  throw EDatabaseError("disk full");
                                }),
               EDatabaseError);
  // The cursor is read again from the database after the rolled-back write, before it is used to
  // delete.
  users.Refresh();
  DeleteRow(*store, users, "Users", id);

  const std::vector<THistoryEntry> entries = ReadHistory(Db(), 10);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Action, "deleted");
  EXPECT_EQ(entries[1].Action, "promoted");
  EXPECT_EQ(entries[2].Action, "registered");
  for (const THistoryEntry& e : entries) {
    EXPECT_EQ(e.Table, "Users");
    EXPECT_EQ(e.RowId, id);
    EXPECT_EQ(e.Account, "admin");
    EXPECT_EQ(e.Workstation, "front-desk");
    EXPECT_EQ(e.At.timeSpec(), Qt::UTC);
    // Each entry's time is in UTC and within 600 seconds of now.
    EXPECT_LT(qAbs(e.At.secsTo(QDateTime::currentDateTimeUtc())), 600);
    EXPECT_FALSE((e.Before + e.After).contains("secret-hash")) << e.Before.toStdString();
  }
  EXPECT_TRUE(entries[2].Before.isEmpty());
  EXPECT_TRUE(entries[2].After.contains("Username: sam"));
  EXPECT_TRUE(entries[1].Before.contains("Employee: No"));
  EXPECT_TRUE(entries[1].After.contains("Employee: Yes"));
  EXPECT_TRUE(entries[0].Before.contains("Employee: Yes"));
  EXPECT_TRUE(entries[0].After.isEmpty());
  // Paging reads below an ID.
  EXPECT_EQ(ReadHistory(Db(), 10, entries[1].Id).size(), 1u);
}

TEST_P(History, ARestoreBringsTheRowBackWholeUnderItsOldIdOrSaysWhyNot) {
  const qint64 sam = AddAccount(*store, users, "sam");
  AddAccount(*store, users, "kim");
  const QStringList before = Rows(Db(), "Users");
  DeleteRow(*store, users, "Users", sam);
  // With a limit of one, ReadHistory gives the newest entry, here the deletion just recorded.
  const qint64 deletion = ReadHistory(Db(), 1).front().Id;

  EXPECT_EQ(RestoreDeletedRow(store->ConnectionName(), deletion, kAdmin), sam);
  // The snapshot includes the password, so this equality shows the restore brought it back with
  // the line breaks; afterwards DeletedPasswords must hold no rows.
  EXPECT_EQ(Rows(Db(), "Users"), before); // the password and the line breaks too
  const THistoryEntry restore = ReadHistory(Db(), 1).front();
  EXPECT_EQ(restore.Action, "restored");
  EXPECT_EQ(restore.RowId, sam);
  EXPECT_FALSE(restore.After.contains("secret-hash"));
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM \"DeletedPasswords\"").toInt(), 0);

  // The refusals change nothing and say why.
  const auto refusal = [&](qint64 entry) {
    // Gives the message of ERestoreRefused, or an empty string when the restore went through,
    // which makes every contains() check below fail.
    try {
      RestoreDeletedRow(store->ConnectionName(), entry, kAdmin);
    } catch (const ERestoreRefused& e) {
      return QString::fromStdString(e.what());
    }
    return QString();
  };
  // After the restore sam's ID is in use again, so the same deletion is refused; the restore entry
  // records no deletion, and 999999 names no entry at all.
  EXPECT_TRUE(refusal(deletion).contains(QStringLiteral("ID %1 of Users is taken").arg(sam)));
  EXPECT_TRUE(refusal(restore.Id).contains("records no deletion"));
  EXPECT_TRUE(refusal(999999).contains("no entry 999999"));
  users.Refresh();
  DeleteRow(*store, users, "Users", sam);
  const qint64 second = ReadHistory(Db(), 1).front().Id;
  // "SAM" differs from "sam" only in capitals, so restoring the second deletion is refused for the
  // name; the rows and the History count taken here are compared afterwards to show that the
  // refusal wrote nothing.
  AddAccount(*store, users, "SAM");
  const QStringList taken = Rows(Db(), "Users");
  const qint64 historyRows = Scalar(Db(), "SELECT COUNT(*) FROM \"History\"").toLongLong();
  EXPECT_TRUE(refusal(second).contains("the user name \"SAM\" is taken"));
  EXPECT_EQ(Rows(Db(), "Users"), taken);
  EXPECT_EQ(Scalar(Db(), "SELECT COUNT(*) FROM \"History\"").toLongLong(), historyRows);
}

// A leap-day date and a TRUE flag must come back unchanged through the history text, as the
// comparison of Rows before and after shows.
TEST_P(History, AnAnimalIsRestoredWithItsDatesAndFlags) {
  store->Exec("INSERT INTO \"Animals\" (\"AnimalName\", \"Type\", \"CheckIn\", \"Adopt\") "
              "VALUES ('Bella', 'Dog', '2024-02-29', TRUE)");
  TTableCursor animals;
  animals.SetConnectionName(store->ConnectionName());
  animals.SetTableName("Animals");
  animals.Open();
  const QStringList before = Rows(Db(), "Animals");
  DeleteRow(*store, animals, "Animals", animals.FieldByName("ID").toLongLong());
  RestoreDeletedRow(store->ConnectionName(), ReadHistory(Db(), 1).front().Id, kAdmin);
  EXPECT_EQ(Rows(Db(), "Animals"), before);
}

// Each History test runs once per engine; the lambda gives the suffix SQLite or PostgreSQL to the
// test names.
INSTANTIATE_TEST_SUITE_P(Store, History, testing::Values(TEngine::SQLite, TEngine::PostgreSQL),
                         [](const testing::TestParamInfo<TEngine>& info) {
                           return info.param == TEngine::SQLite ? "SQLite" : "PostgreSQL";
                         });

// Seven names go in and five lines come out: Password and the null Phone are left out. Booleans
// become Yes, dates ISO, and "\r\n" and a backslash are escaped, so each value stays on one line;
// parsing splits at the first ": ", so "a: b" keeps its colon, and it undoes the escapes.
TEST(HistoryRowText, KeepsEachValueOnItsLineAndReadsBackWhatItWrote) {
  const QStringList names{"ID", "Username", "Password", "Address", "Admin", "CheckIn", "Phone"};
  const QVariantList values{
      qlonglong(7), QString("a: b"),    QString("hash"), QString("1 Road\r\nTown \\n"),
      true,         QDate(2024, 2, 29), QVariant()};
  const QString text = HistoryRowText(names, values);
  EXPECT_EQ(text, "ID: 7\nUsername: a: b\nAddress: 1 Road\\r\\nTown \\\\n\nAdmin: Yes\n"
                  "CheckIn: 2024-02-29");
  const auto fields = ParseHistoryRowText(text);
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[1], (std::pair<QString, QString>("Username", "a: b")));
  EXPECT_EQ(fields[2].second, "1 Road\r\nTown \\n");
}

// --- upgrading a database of the first schema ---------------------------------------------

// The fixture database of `engine` in a fresh store; PostgreSQL loads the dump with psql.
std::unique_ptr<TStoreConnection> OpenFixture(TEngine engine, QTemporaryDir& dir) {
  // The SQLite fixture is copied into the temporary directory so the upgrade changes only the
  // copy; setPermissions makes the copy writable whatever the source's permissions.
  const QString fixtures = QStringLiteral(VORNS_FIXTURES "/schema-1/");
  if (engine == TEngine::SQLite) {
    const QString path = dir.filePath("Data.mdb");
    EXPECT_TRUE(QFile::copy(fixtures + "Data.mdb", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return TStoreConnection::OpenSQLiteFile(path);
  }
  // The public schema is dropped and made again so every load starts empty; client_min_messages
  // hides the notices of the cascade. With ON_ERROR_STOP=1 any failing statement makes psql exit
  // nonzero, -X skips its startup file, and the wait lasts at most 60 s.
  TPostgresServer& server = TPostgresServer::Instance();
  EXPECT_TRUE(server.Ensure()) << server.Reason().toStdString();
  auto connection = TStoreConnection::OpenServer("QPSQL", server.Params());
  QSqlQuery query(connection->Database());
  EXPECT_TRUE(query.exec("SET client_min_messages TO WARNING"));
  EXPECT_TRUE(query.exec("DROP SCHEMA public CASCADE"));
  EXPECT_TRUE(query.exec("CREATE SCHEMA public"));
  const TConnectionParams p = server.Params();
  QProcess psql;
  psql.start("psql",
             {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", p.HostName, "-p", QString::number(p.Port),
              "-U", p.UserName, "-d", p.DatabaseName, "-f", fixtures + "shelter.sql"});
  EXPECT_TRUE(psql.waitForFinished(60000) && psql.exitCode() == 0)
      << psql.readAllStandardError().toStdString();
  return connection;
}

// Only named indexes are compared: SQLite's own sqlite_ indexes and PostgreSQL's primary-key
// indexes ending in _pkey are left out.
std::set<QString> IndexNames(const QSqlDatabase& db) {
  QSqlQuery query(db);
  EXPECT_TRUE(query.exec(IsSQLite(db) ? "SELECT name FROM sqlite_master WHERE type = 'index' "
                                        "AND name NOT LIKE 'sqlite_%'"
                                      : "SELECT indexname FROM pg_indexes WHERE schemaname = "
                                        "'public' AND indexname NOT LIKE '%_pkey'"));
  std::set<QString> names;
  while (query.next()) names.insert(query.value(0).toString());
  return names;
}

class Upgrade : public testing::TestWithParam<TEngine> {};

// The fixture is at schema 1 without history and holds 4 users and 80 animals; the upgrade must
// keep every row identical and bring the version to kShelterSchemaVersion.
TEST_P(Upgrade, KeepsEveryRowAndLeavesTheSameSchemaAsANewDatabase) {
  QTemporaryDir dir;
  auto connection = OpenFixture(GetParam(), dir);
  QSqlDatabase db = connection->Database();
  ASSERT_EQ(ShelterSchemaVersion(db), 1);
  EXPECT_FALSE(HasHistory(db));
  const QStringList users = Rows(db, "Users");
  const QStringList animals = Rows(db, "Animals");
  ASSERT_EQ(users.size(), 4);
  ASSERT_EQ(animals.size(), 80);

  const TUpgradeResult result = UpgradeShelterSchema(db);
  EXPECT_EQ(result.From, 1);
  EXPECT_EQ(result.To, kShelterSchemaVersion);
  EXPECT_EQ(ShelterSchemaVersion(db), kShelterSchemaVersion);
  EXPECT_EQ(Rows(db, "Users"), users);
  EXPECT_EQ(Rows(db, "Animals"), animals);
  // A second upgrade finds nothing to do.
  EXPECT_EQ(UpgradeShelterSchema(db).From, kShelterSchemaVersion);

  QString reason;
  // A fresh SQLite store is the reference for columns and indexes, so that comparison runs only
  // when the upgraded database is SQLite too.
  auto fresh = TStoreDatabase::Create(TEngine::SQLite, &reason);
  if (GetParam() == TEngine::SQLite) {
    for (const char* table : {"Users", "Animals", "History", "DeletedPasswords"}) {
      QStringList a, b;
      for (const TColumnInfo& c : ReadTableColumns(db, table)) a << c.Name;
      for (const TColumnInfo& c : ReadTableColumns(fresh->Database(), table)) b << c.Name;
      EXPECT_EQ(a, b) << table;
    }
    EXPECT_EQ(IndexNames(db), IndexNames(fresh->Database()));
  }
  // New rows continue after the old ones and are recorded.
  TTableCursor cursor;
  cursor.SetConnectionName(connection->Name());
  cursor.SetTableName("Users");
  cursor.Open();
  qint64 id = 0;
  RunRecordedWrite(connection->Name(), "Users", kAdmin, THistoryAction::Registered,
                   [&](THistoryRecorder& history) {
                     cursor.Append();
                     cursor.SetField("Username", "newcomer");
                     cursor.Post();
                     id = cursor.FieldByName("ID").toLongLong();
                     history.Written(id);
                   });
  // The fixture holds four users, so the new row must get key 5, showing that the key sequence
  // continues after them; ReadHistory with a limit of 5 must then find only this registration.
  EXPECT_EQ(id, 5);
  EXPECT_EQ(ReadHistory(db, 5).size(), 1u);
  cursor.Close();
}

// Dropping the folded index lets 'Sam' and 'ADMIN' sit beside 'sam' and 'admin'. The upgrade must
// throw ESharedUserNames naming each group with its IDs, and leave version 1, no history, the same
// rows and still no index.
TEST_P(Upgrade, RefusesAccountsSharingANameInOtherCapitalsAndChangesNothing) {
  QTemporaryDir dir;
  auto connection = OpenFixture(GetParam(), dir);
  QSqlDatabase db = connection->Database();
  QSqlQuery query(db);
  // An older database without the unique index could hold both.
  ASSERT_TRUE(query.exec("DROP INDEX \"UsersUsernameFolded\""));
  ASSERT_TRUE(query.exec("INSERT INTO \"Users\" (\"Username\") VALUES ('Sam'), ('ADMIN')"));
  const QStringList users = Rows(db, "Users");
  try {
    UpgradeShelterSchema(db);
    ADD_FAILURE() << "upgraded";
  } catch (const ESharedUserNames& e) {
    const QString message = QString::fromStdString(e.what());
    EXPECT_TRUE(message.contains("ID 4 \"sam\", ID 5 \"Sam\"")) << e.what();
    EXPECT_TRUE(message.contains("\"admin\", ID 6 \"ADMIN\"")) << e.what();
  }
  EXPECT_EQ(ShelterSchemaVersion(db), 1);
  EXPECT_FALSE(HasHistory(db));
  EXPECT_EQ(Rows(db, "Users"), users);
  EXPECT_FALSE(IndexNames(db).contains("UsersUsernameFolded"));
}

INSTANTIATE_TEST_SUITE_P(Store, Upgrade, testing::Values(TEngine::SQLite, TEngine::PostgreSQL),
                         [](const testing::TestParamInfo<TEngine>& info) {
                           return info.param == TEngine::SQLite ? "SQLite" : "PostgreSQL";
                         });

// A version above the one this code knows (99 here) must be refused with EDatabaseError and left
// as it is.
TEST(Upgrade, RefusesADatabaseOfANewerSchema) {
  QString reason;
  auto store = TStoreDatabase::Create(TEngine::SQLite, &reason);
  store->Exec("UPDATE \"SchemaVersion\" SET \"Version\" = 99");
  QSqlDatabase db = store->Database();
  EXPECT_THROW(UpgradeShelterSchema(db), EDatabaseError);
  EXPECT_EQ(ShelterSchemaVersion(db), 99);
}

} // namespace
