// vorns-backup run as a separate program: copies taken while another connection writes,
// restores that refuse or replace, a round trip through a private PostgreSQL server, and
// the refusals, each with its message and nothing written.
#include "store/shelter_schema.h"
#include "store/store_connection.h"
#include "store/store_fixture.h"
#include "tool_run.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

// Runs the tool built at VORNS_BACKUP with a limit of 120000 passed to RunProgram. The environment
// defaults to the test's own, so only the cases that strip PATH need to pass another one.
ToolRun
RunBackup(const QStringList& args,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  return RunProgram(QStringLiteral(VORNS_BACKUP), args, 120000, {}, environment);
}

// Status 1 and one line on stderr that mentions `about`.
::testing::AssertionResult Refused(const ToolRun& r, const QString& about) {
  // Exactly one newline, and it is the last byte. For example "x\n" passes, while "x" and "x\ny\n"
  // fail, so a refusal that prints a trace or a second line fails the check.
  const bool oneLine = r.Err.endsWith('\n') && r.Err.count('\n') == 1;
  if (r.Exited && r.Status == 1 && oneLine && QString::fromLocal8Bit(r.Err).contains(about))
    return ::testing::AssertionSuccess();
  // The failure message shows how the run ended, so a crash or a wrong status can be told apart
  // from a wrong message.
  return ::testing::AssertionFailure() << "exited " << r.Exited << " status " << r.Status
                                       << " stderr: \"" << r.Err.toStdString() << "\"";
}

const char* const kKinds[] = {"Cat", "Dog", "Rabbit", "Snake", "Scorpion"};

// Registration and animal number `i`, every field told by the number.
QVariantList UserValues(int i) {
  // The order matches kUserColumns. ExpectWholePairs gets `i` back from "u<i>" by mid(1). For i =
  // 7: phone "(012)345-0007", Admin true because 7 is odd, Employee false because 7 is not a
  // multiple of 3.
  return {QStringLiteral("u%1").arg(i),
          QStringLiteral("p%1").arg(i),
          QStringLiteral("Full Name %1").arg(i),
          QStringLiteral("u%1@vorns.org").arg(i),
          QStringLiteral("(012)345-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
          QStringLiteral("%1 Copy Street").arg(i),
          QStringLiteral("Default"),
          i % 2 == 1,
          i % 3 == 0};
}
// The order matches kAnimalColumns, and `i` comes back from "Pet<i>" by mid(3). For i = 7: kind
// kKinds[2] "Rabbit", sex "Female", CheckIn 2024-01-08, Adopt false, kennel "K7". The date wraps
// every 366 numbers.
QVariantList AnimalValues(int i) {
  return {QStringLiteral("Pet%1").arg(i),
          QString::fromLatin1(kKinds[i % 5]),
          QStringLiteral("Colour%1").arg(i),
          QStringLiteral("Breed%1").arg(i),
          i % 2 ? QStringLiteral("Female") : QStringLiteral("Male"),
          QDate(2024, 1, 1).addDays(i % 366),
          i % 2 == 0,
          QStringLiteral("K%1").arg(i)};
}
// The order must match UserValues position by position, because ExpectRowIs pairs names and values
// by index.
const char* const kUserColumns[] = {"Username", "Password", "FullName", "Email",   "Phone",
                                    "Address",  "Picture",  "Admin",    "Employee"};
const char* const kAnimalColumns[] = {"AnimalName", "Type",    "Colour", "Breed",
                                      "Sex",        "CheckIn", "Adopt",  "KennelID"};

// Binds the values by position. On a failed prepare or exec it writes the SQL and the driver's
// error into *error, which must not be null.
bool Run(QSqlDatabase db, const QString& sql, const QVariantList& values, QString* error) {
  QSqlQuery query(db);
  if (query.prepare(sql)) {
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    if (query.exec()) return true;
  }
  *error = sql + ": " + query.lastError().text();
  return false;
}

// "INSERT INTO "Table" ("A", "B") VALUES (?, ?)", quoted for both engines.
template <std::size_t N> QString InsertSql(const char* table, const char* const (&columns)[N]) {
  // Quoted names keep their letter case on PostgreSQL, so one statement serves both engines. For
  // Users it yields "Username", …, "Employee" and nine ? marks.
  QStringList names, marks;
  for (const char* column : columns) {
    names << QStringLiteral("\"%1\"").arg(column);
    marks << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
      .arg(table, names.join(", "), marks.join(", "));
}

// User `i` and animal `i` in one transaction.
bool WritePair(QSqlDatabase db, int i, QString* error) {
  // Both inserts share one transaction, so a copy taken at any moment holds both rows of a pair or
  // neither.
  if (!db.transaction()) {
    *error = db.lastError().text();
    return false;
  }
  // If either insert fails, Run has already set *error. The && skips the animal insert once the
  // user insert has failed.
  const bool written = Run(db, InsertSql("Users", kUserColumns), UserValues(i), error) &&
                       Run(db, InsertSql("Animals", kAnimalColumns), AnimalValues(i), error);
  if (written && db.commit()) return true;
  // Only a failed commit replaces *error. A failed insert keeps its own message, and the rollback
  // runs after either kind of failure.
  if (written) *error = db.lastError().text();
  db.rollback();
  return false;
}

// ASSERT_TRUE here returns from WritePairs only, not from the calling test. The callers check
// HasFailure before going on.
void WritePairs(QSqlDatabase db, int from, int to) {
  QString error;
  for (int i = from; i < to; ++i) ASSERT_TRUE(WritePair(db, i, &error)) << error.toStdString();
}

template <std::size_t N>
void ExpectRowIs(const QSqlRecord& row, const char* const (&columns)[N],
                 const QVariantList& expected) {
  // Each column is compared by the type of the expected value. Booleans go through toBool and
  // dates through toDate, so a driver that reports them in another form still matches. Everything
  // else is compared as text.
  for (std::size_t c = 0; c < N; ++c) {
    const QVariant value = row.value(QString::fromLatin1(columns[c]));
    const QVariant& want = expected[int(c)];
    if (want.typeId() == QMetaType::Bool)
      EXPECT_EQ(value.toBool(), want.toBool()) << columns[c];
    else if (want.typeId() == QMetaType::QDate)
      EXPECT_EQ(value.toDate(), want.toDate()) << columns[c];
    else
      EXPECT_EQ(value.toString(), want.toString()) << columns[c];
  }
}

// Every row whole, as WritePair wrote it, and users and animals in pairs: the numbers
// of the rows, or an empty set after a failed expectation.
std::set<int> ExpectWholePairs(QSqlDatabase db) {
  // The numbers are taken from the names, so a row copied with the wrong fields fails ExpectRowIs
  // under its own name.
  std::set<int> users, animals;
  QSqlQuery query(db);
  EXPECT_TRUE(query.exec("SELECT * FROM \"Users\" ORDER BY \"ID\""))
      << query.lastError().text().toStdString();
  while (query.next()) {
    const QString name = query.value("Username").toString();
    const int i = name.mid(1).toInt();
    SCOPED_TRACE(name.toStdString());
    ExpectRowIs(query.record(), kUserColumns, UserValues(i));
    users.insert(i);
  }
  EXPECT_TRUE(query.exec("SELECT * FROM \"Animals\" ORDER BY \"ID\""));
  while (query.next()) {
    const QString name = query.value("AnimalName").toString();
    const int i = name.mid(3).toInt();
    SCOPED_TRACE(name.toStdString());
    ExpectRowIs(query.record(), kAnimalColumns, AnimalValues(i));
    animals.insert(i);
  }
  // Equal sets mean every transaction the copy holds arrived with both of its rows.
  EXPECT_EQ(users, animals) << "a transaction copied in part";
  return users;
}

// Every row of both tables as text, keys included.
QStringList TablesText(QSqlDatabase db) {
  // ID is part of SELECT *, so restored keys must match as well. Lowercasing makes values that
  // differ only in letter case between the two reads compare equal.
  QStringList lines;
  for (const char* table : {"Users", "Animals"}) {
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"ID\"").arg(table)));
    while (query.next()) {
      QStringList values;
      for (int i = 0; i < query.record().count(); ++i)
        values << query.value(i).toString().toLower();
      lines << QString::fromLatin1(table) + ": " + values.join(QLatin1Char('|'));
    }
  }
  return lines;
}

QString IntegrityCheck(QSqlDatabase db) {
  QSqlQuery query(db);
  return query.exec("PRAGMA integrity_check") && query.next() ? query.value(0).toString()
                                                              : query.lastError().text();
}

// A working directory with the empty shelter tables.
QString MakeShelter(const QTemporaryDir& scratch, const QString& name) {
  // The database goes at <root>/cfg/Data.mdb, the place every test here looks for it in a working
  // directory.
  const QString root = scratch.filePath(name);
  EXPECT_TRUE(QDir().mkpath(root + "/cfg"));
  auto connection = TStoreConnection::CreateSQLiteFile(root + "/cfg/Data.mdb");
  QSqlDatabase db = connection->Database();
  CreateShelterSchema(db);
  return root;
}

// A shelter of ten pairs and its backup, the starting point of the restore tests.
struct TBackedUpShelter {
  QString Root, Database, Backup;
};
// The braces end the writing connection before the tool runs, so the restore tests start with no
// connection of their own held open. Expectations that fail here do not stop the caller, which
// checks HasFailure.
TBackedUpShelter BackedUpShelter(const QTemporaryDir& scratch) {
  TBackedUpShelter s;
  s.Root = MakeShelter(scratch, "shelter");
  s.Database = s.Root + "/cfg/Data.mdb";
  {
    auto connection = TStoreConnection::OpenSQLiteFile(s.Database);
    WritePairs(connection->Database(), 0, 10);
  }
  s.Backup = scratch.filePath("shelter.bak");
  EXPECT_TRUE(Succeeded(RunBackup({s.Root, s.Backup})));
  return s;
}

// The hidden files a tool writes before naming them, left anywhere below `root`.
QStringList LeftOvers(const QString& root) {
  // Only `root` and `root`/cfg are searched. Any file whose name starts with '.' counts as left
  // over.
  QStringList found;
  for (const QString& folder : {root, root + "/cfg"})
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
      if (name.startsWith(QLatin1Char('.'))) found << folder + "/" + name;
  return found;
}

// These ASSERTs return only from WriteBytes.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(Backup, CopiesTakenWhileAnotherConnectionWritesHoldWholeTransactions) {
  QTemporaryDir scratch;
  const QString root = MakeShelter(scratch, "shelter");
  // Counts committed pairs and doubles as the next pair's number. The main thread reads it as a
  // lower bound.
  std::atomic<int> written{0};
  std::atomic<bool> failed{false};
  QString writerError; // read after the writer ends
  // Stopped and joined however the test ends.
  std::jthread writer([&](std::stop_token halt) {
    auto connection = TStoreConnection::OpenSQLiteFile(root + "/cfg/Data.mdb");
    while (!halt.stop_requested() && !failed)
      if (WritePair(connection->Database(), written, &writerError))
        ++written;
      else
        failed = true;
  });
  while (written < 20 && !failed) std::this_thread::yield();

  // Each copy is taken while the writer keeps committing. The loop that ran before this one waits
  // for 20 pairs so the database is not empty.
  for (int copy = 0; copy < 5 && !failed; ++copy) {
    SCOPED_TRACE(copy);
    // Pairs committed before the tool started; the copy must hold at least these.
    const int before = written;
    const QString out = scratch.filePath(QStringLiteral("nightly-%1.bak").arg(copy));
    const ToolRun r = RunBackup({root, out});
    ASSERT_TRUE(Succeeded(r));
    EXPECT_TRUE(r.Out.contains(out.toLocal8Bit())) << r.Out.toStdString();
    auto connection = TStoreConnection::OpenSQLiteFile(out);
    EXPECT_EQ(IntegrityCheck(connection->Database()), "ok");
    const std::set<int> pairs = ExpectWholePairs(connection->Database());
    // Everything committed before the copy began, in one run of numbers from 0.
    EXPECT_GE(int(pairs.size()), before);
    // A contiguous run from 0 means no transaction is missing in the middle. For example {0..24}
    // has 25 members and its largest is 24.
    EXPECT_TRUE(pairs.empty() || (*pairs.begin() == 0 && *pairs.rbegin() == int(pairs.size()) - 1));
  }
  // Stopping and joining here, rather than at scope end, lets writerError be read after the writer
  // is done, as its comment requires.
  writer.request_stop();
  writer.join();
  EXPECT_TRUE(writerError.isEmpty()) << writerError.toStdString();
  // Covers the folder the backups were written to: no hidden temporary file may remain there.
  EXPECT_EQ(LeftOvers(scratch.path()), QStringList());
  // The mask keeps only the group and other read bits, and both must be clear.
  EXPECT_EQ(QFileInfo(scratch.filePath("nightly-0.bak")).permissions() &
                (QFile::ReadOther | QFile::ReadGroup),
            QFile::Permissions())
      << "a backup holds password hashes: for its owner only";
}

TEST(Backup, ARestoreReplacesADatabaseOnlyWithForceAndNeverWhileItIsInUse) {
  QTemporaryDir scratch;
  const auto [root, database, backup] = BackedUpShelter(scratch);
  // Setup failures are EXPECTs or ASSERTs inside helpers, and they do not end the test; this check
  // does.
  ASSERT_FALSE(HasFailure());
  // The shelter's work since the backup, which the restore undoes.
  {
    auto connection = TStoreConnection::OpenSQLiteFile(database);
    WritePairs(connection->Database(), 10, 12);
  }
  // The bytes after pairs 10 and 11 were added. Every refused restore below must leave them
  // exactly as they are.
  const QByteArray changed = ReadBytes(database);

  EXPECT_TRUE(Refused(RunBackup({"--restore", backup, root}), "--force"));
  EXPECT_EQ(ReadBytes(database), changed);

  // A running application holds the database: the restore refuses rather than pull the file
  // from under it.
  {
    // The open connection stands for the running application. After the refusal it must still read
    // all 12 users.
    auto running = TStoreConnection::OpenSQLiteFile(database);
    EXPECT_TRUE(Refused(RunBackup({"--restore", "--force", backup, root}), "in use"));
    QSqlQuery stillThere(running->Database());
    EXPECT_TRUE(stillThere.exec("SELECT count(*) FROM Users") && stillThere.next() &&
                stillThere.value(0).toInt() == 12);
  }
  EXPECT_EQ(ReadBytes(database), changed);

  // With no connection open and --force given, the restore drops pairs 10 and 11 and leaves the 10
  // from the backup.
  const ToolRun forced = RunBackup({"--restore", "--force", backup, root});
  ASSERT_TRUE(Succeeded(forced));
  {
    auto connection = TStoreConnection::OpenSQLiteFile(database);
    EXPECT_EQ(IntegrityCheck(connection->Database()), "ok");
    EXPECT_EQ(ExpectWholePairs(connection->Database()).size(), 10u);
  }
  // Only Data.mdb may remain: no log, shared-memory file or temporary file beside it.
  EXPECT_EQ(QDir(root + "/cfg").entryList(QDir::Files | QDir::Hidden), QStringList{"Data.mdb"});

  // A working directory without a database takes one without --force.
  const QString fresh = scratch.filePath("fresh");
  ASSERT_TRUE(QDir().mkpath(fresh));
  ASSERT_TRUE(Succeeded(RunBackup({"--restore", backup, fresh})));
  auto connection = TStoreConnection::OpenSQLiteFile(fresh + "/cfg/Data.mdb");
  EXPECT_EQ(ExpectWholePairs(connection->Database()).size(), 10u);
}

// A write-ahead log left beside a database (a kill, or a file copied away and back by hand)
// belongs to the database it was written for. A restore never leaves one beside the new
// file: replayed over it, it would bring back the rows the restore undid, or damage it.
TEST(Backup, ARestoreLeavesNoOldLogToBeReplayedOverTheRestoredDatabase) {
  const struct {
    const char* Name;
    bool KeepOldDatabase;
  } cases[] = {{"the old database beside its log", true},
               {"the log alone, its database gone", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir scratch;
    const auto [root, database, backup] = BackedUpShelter(scratch);
    ASSERT_FALSE(HasFailure());
    // Two more pairs, kept in the log only: its copy is what a killed program leaves.
    const QStringList sidecars = {database + "-wal", database + "-shm"};
    {
      auto connection = TStoreConnection::OpenSQLiteFile(database);
      // With automatic checkpoints off, pairs 10 and 11 stay in the -wal file and are not moved
      // into the database. The copies are taken while the connection is still open, before closing
      // it can fold the log in.
      QSqlQuery(connection->Database()).exec("PRAGMA wal_autocheckpoint = 0");
      WritePairs(connection->Database(), 10, 12);
      for (const QString& sidecar : sidecars) {
        ASSERT_TRUE(QFile::copy(sidecar, sidecar + ".left")) << sidecar.toStdString();
      }
    }
    // After the connection has closed, the copies go back in place, as a killed program would
    // leave them. The result of remove is ignored because closing may already have deleted the
    // file.
    for (const QString& sidecar : sidecars) {
      QFile::remove(sidecar);
      ASSERT_TRUE(QFile::rename(sidecar + ".left", sidecar));
    }
    // In the second case only the log and shared-memory files remain, with no database beside
    // them.
    if (!c.KeepOldDatabase) {
      ASSERT_TRUE(QFile::remove(database));
    }

    // If the old log were replayed over the restored file, there would be 12 pairs or a failed
    // integrity check instead of 10 pairs and "ok".
    ASSERT_TRUE(Succeeded(RunBackup({"--restore", "--force", backup, root})));
    EXPECT_EQ(QDir(root + "/cfg").entryList(QDir::Files | QDir::Hidden), QStringList{"Data.mdb"});
    auto connection = TStoreConnection::OpenSQLiteFile(database);
    EXPECT_EQ(IntegrityCheck(connection->Database()), "ok");
    EXPECT_EQ(ExpectWholePairs(connection->Database()).size(), 10u);
  }
}

// A database of its own on the test's private server, and its URI.
class TServerDatabase {
public:
  // ADD_FAILURE does not stop construction. Dropping first removes a database of the same name
  // left by an earlier run, and FORCE ends any sessions still on it. The WARNING level hides the
  // notice that DROP IF EXISTS prints when there is nothing to drop. The name is pasted unquoted
  // into the SQL, so it must be a plain lowercase identifier like the ones the tests use.
  explicit TServerDatabase(const QString& name) : FName(name) {
    TPostgresServer& server = TPostgresServer::Instance();
    if (!server.Ensure()) ADD_FAILURE() << server.Reason().toStdString();
    auto admin = TStoreConnection::OpenServer("QPSQL", server.Params());
    QSqlQuery query(admin->Database());
    EXPECT_TRUE(query.exec("SET client_min_messages TO WARNING"));
    EXPECT_TRUE(query.exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)"));
    EXPECT_TRUE(query.exec("CREATE DATABASE " + name)) << query.lastError().text().toStdString();
  }
  // Uses the server's parameters with only the database name swapped for this one.
  std::unique_ptr<TStoreConnection> Open() const {
    TConnectionParams params = TPostgresServer::Instance().Params();
    params.DatabaseName = FName;
    return TStoreConnection::OpenServer("QPSQL", params);
  }
  QString Uri() const {
    const TConnectionParams params = TPostgresServer::Instance().Params();
    return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
        .arg(params.UserName, FName, params.HostName)
        .arg(params.Port);
  }

private:
  QString FName;
};

TEST(Backup, AServerRoundTripRestoresTheSameRows) {
  // A missing server fails the run: the server's backups are tested every time.
  ASSERT_TRUE(TPostgresServer::Instance().Ensure())
      << TPostgresServer::Instance().Reason().toStdString();
  QTemporaryDir scratch;
  const TServerDatabase source(QStringLiteral("backup_source"));
  const TServerDatabase target(QStringLiteral("backup_target"));
  QStringList original;
  {
    auto connection = source.Open();
    QSqlDatabase db = connection->Database();
    CreateShelterSchema(db);
    WritePairs(db, 0, 10);
    // Captured before the dump so the restores can be compared against it.
    original = TablesText(db);
  }
  const QString dump = scratch.filePath("server.dump");
  ASSERT_TRUE(Succeeded(RunBackup({source.Uri(), dump})));

  // The target was just created and holds no tables, so it takes the dump without --force, as the
  // empty working directory did above.
  ASSERT_TRUE(Succeeded(RunBackup({"--restore", dump, target.Uri()})));
  {
    auto connection = target.Open();
    EXPECT_EQ(ExpectWholePairs(connection->Database()).size(), 10u);
    EXPECT_EQ(TablesText(connection->Database()), original);
    QSqlQuery query(connection->Database());
    // Removing rows makes the target no longer empty. The next restore without --force must
    // refuse, and the forced one must bring every row back.
    ASSERT_TRUE(query.exec("DELETE FROM \"Animals\" WHERE \"ID\" > 3"));
  }
  const ToolRun again = RunBackup({"--restore", dump, target.Uri()});
  EXPECT_TRUE(Refused(again, "--force"));
  ASSERT_TRUE(Succeeded(RunBackup({"--restore", "--force", dump, target.Uri()})));
  auto connection = target.Open();
  EXPECT_EQ(TablesText(connection->Database()), original);
  // The keys go on after the restored rows: the next animal does not take a restored ID.
  QString error;
  // Pair 10 is written after the restore. ExpectWholePairs must then find 11 whole pairs.
  ASSERT_TRUE(WritePair(connection->Database(), 10, &error)) << error.toStdString();
  EXPECT_EQ(ExpectWholePairs(connection->Database()).size(), 11u);
}

TEST(Backup, EveryMistakeIsRefusedWithAMessageAndNothingWritten) {
  QTemporaryDir scratch;
  const QString dir = scratch.path();
  const QString shelter = MakeShelter(scratch, "shelter");
  ASSERT_TRUE(QDir().mkpath(dir + "/empty"));
  ASSERT_TRUE(QDir().mkpath(dir + "/garbage/cfg"));
  // 8192 bytes of 'x', which is a file in the database's place but not one SQLite can read.
  WriteBytes(dir + "/garbage/cfg/Data.mdb", QByteArray(8192, 'x'));
  WriteBytes(dir + "/taken.bak", "an older backup");
  WriteBytes(dir + "/notes.txt", "not a backup");
  // The test expects the tool to take this file for a server dump, as the "server dump to a
  // directory" case shows, although nothing in it can be restored.
  WriteBytes(dir + "/fake.dump", "PGDMP and nothing a restore could use");
  const QString good = dir + "/good.bak";
  ASSERT_TRUE(Succeeded(RunBackup({shelter, good})));
  // The first 1000 bytes of a real backup: a truncated copy.
  WriteBytes(dir + "/cut.bak", ReadBytes(good).left(1000));
  // This empty folder becomes the whole PATH in the NoClients cases, so neither pg_dump nor
  // pg_restore can be found.
  ASSERT_TRUE(QDir().mkpath(dir + "/bin"));
  // A socket folder with no server in it, on port 1, so every connection to it fails.
  const QString nowhere =
      QStringLiteral("postgresql://postgres@/postgres?host=%1&port=1").arg(dir + "/empty");

  QProcessEnvironment noClients = QProcessEnvironment::systemEnvironment();
  noClients.insert("PATH", dir + "/bin");
  const struct {
    const char* Name;
    QStringList Args;
    QString About;
    // Cases that leave it unset run with the system environment.
    bool NoClients = false;
  } cases[] = {
      {"missing directory", {dir + "/none", dir + "/out"}, "does not exist"},
      {"no database", {dir + "/empty", dir + "/out"}, "holds no database"},
      {"not a database", {dir + "/garbage", dir + "/out"}, "not a readable database"},
      {"output exists", {shelter, dir + "/taken.bak"}, "exists already"},
      {"output folder missing", {shelter, dir + "/none/out"}, "does not exist"},
      {"output folder a file", {shelter, dir + "/notes.txt/out"}, "is not a folder"},
      {"output not writable", {shelter, "/proc/vorns.bak"}, "Cannot write the backup"},
      {"server unreachable", {nowhere, dir + "/out"}, "Cannot back up the server"},
      {"password in the URI",
       {"postgresql://postgres:Sesame42@/postgres?host=/tmp", dir + "/out"},
       "PGPASSWORD"},
      {"password in the query",
       {"postgres:///postgres?host=/tmp&password=Sesame42", dir + "/out"},
       "PGPASSWORD"},
      {"pg_dump missing", {nowhere, dir + "/out"}, "pg_dump is not installed", true},
      {"backup missing", {"--restore", dir + "/none.bak", shelter}, "does not exist"},
      {"backup of nothing known", {"--restore", dir + "/notes.txt", shelter}, "not a backup"},
      {"damaged backup", {"--restore", "--force", dir + "/cut.bak", shelter}, "damaged"},
      {"file backup to a server", {"--restore", good, nowhere}, "working directory"},
      {"server dump to a directory", {"--restore", dir + "/fake.dump", shelter}, "server URI"},
      {"restore to a missing directory", {"--restore", good, dir + "/none"}, "does not exist"},
      {"restore to an unreachable server",
       {"--restore", dir + "/fake.dump", nowhere},
       "Cannot reach the server"},
      {"pg_restore missing", {"--restore", dir + "/fake.dump", nowhere}, "not installed", true},
  };
  // Taken before any case runs; no refusal may change the shelter's database.
  const QByteArray database = ReadBytes(shelter + "/cfg/Data.mdb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const ToolRun r =
        RunBackup(c.Args, c.NoClients ? noClients : QProcessEnvironment::systemEnvironment());
    EXPECT_TRUE(Refused(r, c.About));
    EXPECT_FALSE(r.Err.contains("Sesame42")) << "a password shown";
    // No case may create the output path, not even an empty file.
    EXPECT_FALSE(QFileInfo::exists(dir + "/out"));
  }
  EXPECT_EQ(ReadBytes(dir + "/taken.bak"), QByteArray("an older backup"));
  EXPECT_EQ(ReadBytes(shelter + "/cfg/Data.mdb"), database);
  EXPECT_FALSE(QFileInfo::exists(dir + "/none"));
  EXPECT_EQ(LeftOvers(dir), QStringList());
  EXPECT_EQ(LeftOvers(shelter), QStringList());

  // Malformed command lines, such as no paths, one path, --force without --restore, an unknown
  // option, --restore with one path, or three paths, exit with status 2 and usage text instead of
  // the status 1 used for refusals.
  for (const QStringList& args :
       {QStringList{}, QStringList{shelter}, QStringList{"--force", shelter, dir + "/out"},
        QStringList{"--bogus", shelter, dir + "/out"}, QStringList{"--restore", good},
        QStringList{shelter, dir + "/out", dir + "/more"}}) {
    const ToolRun r = RunBackup(args);
    EXPECT_TRUE(r.Exited && r.Status == 2 && r.Err.contains("Usage:"))
        << args.join(' ').toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir + "/out"));
}

} // namespace
