// vorns-history and vorns-install --upgrade run as programs on a working directory holding a
// database of the first schema, and the upgrade on the private server by its address.
#include "postgres_server.h"
#include "store/history.h"
#include "store/shelter_schema.h"
#include "store/store_connection.h"
#include "store/table_cursor.h"
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built vorns-history with the given arguments and 60000 as RunProgram's limit; exit
// state, status, standard output and standard error come back in the ToolRun that the assertions
// read.
ToolRun History(const QStringList& args) {
  return RunProgram(QStringLiteral(VORNS_HISTORY), args, 60000);
}
// Same for vorns-install, which these tests use only for its --upgrade mode.
ToolRun Install(const QStringList& args) {
  return RunProgram(QStringLiteral(VORNS_INSTALL), args, 60000);
}

::testing::AssertionResult Failed(const ToolRun& r, int status, const char* about) {
  // Passes only when the program exited on its own, with exactly this status, and its standard
  // error contains `about`; a run that did not exit fails even if the text matches.
  if (r.Exited && r.Status == status && r.Err.contains(about)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "status " << r.Status << " stderr: " << r.Err.toStdString();
}

// A working directory with the first schema's database.
QString MakeOldDirectory(const QTemporaryDir& dir) {
  const QString root = dir.filePath("shelter");
  QDir().mkpath(root + "/cfg");
  const QString path = root + "/cfg/Data.mdb";
  // EXPECT, not ASSERT, because gtest allows ASSERT only in functions returning void; a missing
  // fixture lets the test go on and fail at the tool runs.
  EXPECT_TRUE(QFile::copy(QStringLiteral(VORNS_FIXTURES "/schema-1/Data.mdb"), path));
  // QFile::copy carries over the fixture's permissions, so owner read and write are set to let the
  // upgrade and the recorded delete change the file.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return root;
}

TEST(HistoryTool, UpgradesThenListsShowsAndRestoresADeletedRow) {
  QTemporaryDir dir;
  const QString root = MakeOldDirectory(dir);
  // Before any upgrade, the first-schema database is refused at run time with status 1, not with
  // the usage status 2.
  EXPECT_TRUE(Failed(History({root, "list"}), 1, "keeps no history yet"));

  // Upgrading twice shows the step can be repeated: the first run moves schema 1 to 2, and the
  // second finds schema 2 and changes nothing.
  ToolRun upgrade = Install({"--upgrade", root});
  ASSERT_TRUE(Succeeded(upgrade));
  EXPECT_EQ(upgrade.Out, "Database upgraded from schema 1 to 2\n");
  upgrade = Install({"--upgrade", root});
  ASSERT_TRUE(Succeeded(upgrade));
  EXPECT_EQ(upgrade.Out, "Database already up to date (schema 2)\n");

  {
    // The block's scope closes the cursor and drops the connection before the tool runs read the
    // same file.
    auto connection = TStoreConnection::OpenSQLiteFile(root + "/cfg/Data.mdb");
    TTableCursor animals;
    animals.SetConnectionName(connection->Name());
    animals.SetTableName("Animals");
    animals.Open();
    ASSERT_TRUE(animals.Locate("ID", "3"));
    // The delete goes through RunRecordedWrite as user admin on front-desk: Before(3) captures the
    // row ahead of the delete and Written(3) after it, so the entry holds the old fields as Before
    // and nothing as After.
    RunRecordedWrite(connection->Name(), "Animals", {"admin", "front-desk"},
                     THistoryAction::Deleted, [&](THistoryRecorder& history) {
                       history.Before(3);
                       animals.Delete();
                       history.Written(3);
                     });
    animals.Close();
  }

  const ToolRun list = History({root, "list"});
  ASSERT_TRUE(Succeeded(list));
  // One line only: the deletion is the sole entry, and the two upgrade runs add none.
  EXPECT_EQ(list.Out.count('\n'), 1);
  EXPECT_TRUE(list.Out.contains("admin on front-desk  deleted  Animals 3"))
      << list.Out.toStdString();
  const ToolRun show = History({root, "show", "1"});
  ASSERT_TRUE(Succeeded(show));
  // Fields print in table order, so ID comes before AnimalName.
  EXPECT_TRUE(
      show.Out.contains("Action: deleted\nRow: Animals 3\nBefore:\n  ID: 3\n  AnimalName: "))
      << show.Out.toStdString();
  EXPECT_TRUE(show.Out.endsWith("After:\n  (none)\n"));

  const ToolRun restore = History({root, "restore", "1"});
  ASSERT_TRUE(Succeeded(restore));
  EXPECT_EQ(restore.Out, "Restored Animals ID 3 (entry 1)\n");
  // Restoring the same entry again fails, because ID 3 is in use once more; restore does not
  // overwrite an existing row.
  EXPECT_TRUE(Failed(History({root, "restore", "1"}), 1, "ID 3 of Animals is taken"));
  EXPECT_TRUE(Failed(History({root, "show", "9"}), 1, "no entry 9"));
  // The restore is itself recorded as a new entry with the action restored, attributed to
  // vorns-history followed by a parenthesised part.
  const ToolRun after = History({root, "list", "1"});
  EXPECT_TRUE(after.Out.contains("restored  Animals 3")) << after.Out.toStdString();
  EXPECT_TRUE(after.Out.contains("vorns-history (")) << after.Out.toStdString();
}

TEST(HistoryTool, WrongArgumentsGetTheUsageAndStatusTwo) {
  // Each list is a usage mistake: nothing, a directory alone, an unknown command, a zero count,
  // show without an entry, and a non-numeric entry; all get status 2 and the usage.
  for (const QStringList& args : {QStringList{}, QStringList{"dir"}, QStringList{"dir", "frob"},
                                  QStringList{"dir", "list", "0"}, QStringList{"dir", "show"},
                                  QStringList{"dir", "restore", "x"}}) {
    const ToolRun r = History(args);
    EXPECT_TRUE(Failed(r, 2, "Usage: vorns-history")) << args.join(' ').toStdString();
  }
  EXPECT_TRUE(Failed(Install({"--upgrade"}), 2, "Usage: vorns-install"));
  // A missing directory is a run-time failure, status 1, with the message prefixed by the program
  // name.
  EXPECT_TRUE(Failed(History({"/nonexistent/shelter", "list"}), 1, "vorns-history: "));
}

TEST(HistoryTool, TheUpgradeTakesAServerAddress) {
  TPostgresServer& server = TPostgresServer::Instance();
  ASSERT_TRUE(server.Ensure()) << server.Reason().toStdString();
  {
    auto connection = TStoreConnection::OpenServer("QPSQL", server.Params());
    QSqlDatabase db = connection->Database();
    // Lowers the notices from the cascading drop; dropping and recreating public empties the
    // database, then CreateShelterSchema makes the current tables, so the upgrade should find
    // schema 2.
    QSqlQuery(db).exec("SET client_min_messages TO WARNING");
    QSqlQuery(db).exec("DROP SCHEMA public CASCADE");
    QSqlQuery(db).exec("CREATE SCHEMA public");
    CreateShelterSchema(db);
  }
  // The server address stands where a working directory would go, for both vorns-install and
  // vorns-history.
  const ToolRun upgrade = Install({"--upgrade", server.Uri()});
  ASSERT_TRUE(Succeeded(upgrade));
  EXPECT_EQ(upgrade.Out, "Database already up to date (schema 2)\n");
  EXPECT_TRUE(Succeeded(History({server.Uri(), "list"})));
}

} // namespace
