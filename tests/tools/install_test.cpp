// vorns-install run as a separate program on temporary folders: the database it makes, the
// pictures, the receipt assets, and its refusal to replace a database unasked.

#include "platform/password_hash.h"
#include "postgres_server.h"
#include "skin/render/jpeg_codec.h"
#include "store/shelter_schema.h"
#include "store/store_connection.h"
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

// 180000 as the limit, three times the history tests' 60000.
ToolRun RunInstall(const QStringList& args) {
  return RunProgram(QStringLiteral(VORNS_INSTALL), args, 180000);
}

// A refusal: the given status and one line on stderr that mentions `about`.
::testing::AssertionResult Refused(const ToolRun& r, int status, const QString& about) {
  // Exactly one newline, and it ends the text: the refusal must be a single line, not a usage
  // text. Err holds bytes, so it is read with fromLocal8Bit before comparing with `about`.
  const bool oneLine = r.Err.endsWith('\n') && r.Err.count('\n') == 1;
  if (r.Exited && r.Status == status && oneLine && QString::fromLocal8Bit(r.Err).contains(about))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exited " << r.Exited << " status " << r.Status
                                       << " stderr: \"" << r.Err.toStdString() << "\"";
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  // Creates the parent folders first; ASSERT works here because the function returns void, and a
  // short write fails the test.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Known contents for the two scripts, so the installed copies can be compared byte for byte.
const QByteArray kJquery = "/*! jQuery stand-in for the installer tests */ window.jQuery = {};\n";
const QByteArray kQrcode = "/* qrcodejs stand-in */ var QRCode = function () {};\n";

// A node_modules folder with the two receipt scripts.
QString MakeAssets(const QTemporaryDir& dir) {
  // Lays out the two paths the installer reads under the folder given to --assets:
  // jquery/dist/jquery.min.js and qrcodejs/qrcode.min.js.
  const QString modules = dir.filePath("node_modules");
  WriteBytes(modules + "/jquery/dist/jquery.min.js", kJquery);
  WriteBytes(modules + "/qrcodejs/qrcode.min.js", kQrcode);
  return modules;
}

// The sample accounts' passwords, as the README lists them.
const std::map<QString, QString> kPasswords = {{"admin", "VornsAdmin1"},
                                               {"staff", "VornsStaff1"},
                                               {"member", "VornsMember1"},
                                               {"sam", "HappyPaws7"}};

class Database {
public:
  // Owns its connection through a unique_ptr, so the database stays open for the object's life;
  // Db() returns that connection's QSqlDatabase.
  explicit Database(const QString& path) : FConnection(TStoreConnection::OpenSQLiteFile(path)) {}
  QSqlDatabase Db() const { return FConnection->Database(); }
  // Collects every row as a vector of column values in select order; a failed query is reported
  // and gives an empty result rather than stopping the test.
  std::vector<std::vector<QVariant>> Rows(const QString& sql) const {
    QSqlQuery q(Db());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
      std::vector<QVariant> row;
      for (int i = 0; i < q.record().count(); ++i) row.push_back(q.value(i));
      rows.push_back(std::move(row));
    }
    return rows;
  }
  // Field names in the order the table's record reports them, so tests can compare column order
  // with the schema lists.
  QStringList Columns(const QString& table) const {
    QStringList names;
    const QSqlRecord record = Db().record(table);
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
  }

private:
  std::unique_ptr<TStoreConnection> FConnection;
};

// One installation shared by the tests that only look at it: hashing makes a run slow.
class InstalledDirectory : public ::testing::Test {
protected:
  // Runs once before the fixture's first test. Scratch is on the heap so the directory lasts until
  // TearDownTestSuite, and the install result is kept in Run rather than asserted here.
  static void SetUpTestSuite() {
    Scratch = new QTemporaryDir;
    Root = Scratch->filePath("shelter");
    Run = new ToolRun(RunInstall({"--assets", MakeAssets(*Scratch), Root}));
  }
  static void TearDownTestSuite() {
    // Run goes first; deleting Scratch removes the temporary directory and the installation in it.
    delete Run;
    delete Scratch;
  }
  // Every test first asserts the shared install succeeded, so a failed install stops each test
  // before it reads a missing database.
  void SetUp() override { ASSERT_TRUE(Succeeded(*Run)); }

  static QTemporaryDir* Scratch;
  static QString Root;
  static ToolRun* Run;
};
QTemporaryDir* InstalledDirectory::Scratch = nullptr;
QString InstalledDirectory::Root;
ToolRun* InstalledDirectory::Run = nullptr;

TEST_F(InstalledDirectory, TablesHaveTheirColumnsInOrder) {
  Database db(Root + "/cfg/Data.mdb");
  EXPECT_EQ(db.Columns("Users"), UsersFieldNames());
  EXPECT_EQ(db.Columns("Animals"), AnimalsFieldNames());
  // Pins the name as the second column, whatever the schema lists say.
  EXPECT_EQ(db.Columns("Animals").value(1), "AnimalName");
  // The installer's summary must report 4 accounts and 80 animals.
  EXPECT_TRUE(QString::fromLocal8Bit(Run->Out).contains("4 accounts, 80 animals"))
      << Run->Out.toStdString();
}

// One account per name in any capitals of A to Z; other letters are not folded. Tried in a
// transaction rolled back, so the shared installation keeps its rows.
TEST_F(InstalledDirectory, TheUserNameIndexFoldsOnlyAToZ) {
  Database db(Root + "/cfg/Data.mdb");
  // Inserts run inside this transaction and the rollback below undoes them.
  ASSERT_TRUE(db.Db().transaction());
  QSqlQuery insert(db.Db());
  ASSERT_TRUE(insert.prepare("INSERT INTO \"Users\" (\"Username\") VALUES (?)"));
  // Each pair differs only outside A to Z: Ö against ö, and the dotless ı against I; all four
  // inserts must succeed, which a fold beyond A to Z would prevent.
  for (const char* name : {"\u00d6laf", "\u00f6laf", "\u0131rma", "Irma"}) {
    insert.addBindValue(QString::fromUtf8(name));
    EXPECT_TRUE(insert.exec()) << name << ": " << insert.lastError().text().toStdString();
  }
  // Each collides once A to Z are folded: ADMIN with admin, ÖLAF becomes Ölaf (L, A, F lowered, Ö
  // kept), irma with Irma.
  for (const char* taken : {"ADMIN", "\u00d6LAF", "irma"}) {
    insert.addBindValue(QString::fromUtf8(taken));
    EXPECT_FALSE(insert.exec()) << taken;
  }
  db.Db().rollback();
}

TEST_F(InstalledDirectory, AccountsOfEveryRoleLogInWithHashedPasswords) {
  Database db(Root + "/cfg/Data.mdb");
  std::map<QString, int> roles;
  std::set<qlonglong> ids;
  // Column indices used below: 1 name, 2 stored password, 5 phone, 7 picture, 8 Admin, 9 Employee.
  for (const auto& row : db.Rows("SELECT ID, Username, Password, FullName, Email, Phone, "
                                 "Address, Picture, Admin, Employee FROM Users")) {
    const QString name = row[1].toString();
    ids.insert(row[0].toLongLong());
    for (size_t i = 0; i < row.size(); ++i)
      EXPECT_FALSE(row[i].isNull()) << name.toStdString() << " column " << i;
    const QString stored = row[2].toString();
    // ASSERT stops at an unlisted account, which keeps kPasswords.at from throwing.
    ASSERT_TRUE(kPasswords.count(name))
        << "an account the README does not list: " << name.toStdString();
    const QString password = kPasswords.at(name);
    EXPECT_GE(password.size(), 7);
    EXPECT_TRUE(IsPasswordHash(stored)) << name.toStdString();
    EXPECT_FALSE(stored.contains(password)) << "clear text stored for " << name.toStdString();
    EXPECT_TRUE(VerifyPassword(stored, password)) << name.toStdString();
    // The lowercased password must fail, so comparison is case-sensitive.
    EXPECT_FALSE(VerifyPassword(stored, password.toLower())) << name.toStdString();
    EXPECT_EQ(row[7].toString(), "Default");
    // The pattern accepts, for example, (555)123-4567: three digits in brackets, three digits, a
    // dash, four digits.
    EXPECT_TRUE(QRegularExpression(R"(^\(\d{3}\)\d{3}-\d{4}$)").match(row[5].toString()).hasMatch())
        << "phone as the mask edit writes it: " << row[5].toString().toStdString();
    const bool admin = row[8].toBool(), employee = row[9].toBool();
    // Admin wins over Employee: an account with both flags counts as Admin, and one with neither
    // as Member.
    ++roles[admin ? "Admin" : employee ? "Employee" : "Member"];
  }
  // Four distinct IDs, one per listed account.
  EXPECT_EQ(ids.size(), kPasswords.size());
  EXPECT_GE(roles["Admin"], 1);
  EXPECT_GE(roles["Employee"], 1);
  EXPECT_GE(roles["Member"], 1);
}

TEST_F(InstalledDirectory, EveryKindHasFifteenAnimalsSomeUpForAdoption) {
  Database db(Root + "/cfg/Data.mdb");
  struct Tally {
    int Count = 0, Adoptable = 0;
  };
  std::map<QString, Tally> kinds;
  std::set<QString> names, kennels;
  for (const auto& row : db.Rows("SELECT ID, AnimalName, Type, Colour, Breed, Sex, CheckIn, "
                                 "CheckOut, Adopt, KennelID FROM Animals")) {
    const QString name = row[1].toString();
    // Index 7, CheckOut, is left out here and must be null instead.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9})
      EXPECT_FALSE(row[i].isNull()) << name.toStdString() << " column " << i;
    EXPECT_TRUE(row[7].isNull()) << "nobody has left yet";
    EXPECT_TRUE(QDate::fromString(row[6].toString(), Qt::ISODate).isValid())
        << row[6].toString().toStdString();
    EXPECT_TRUE(row[5].toString() == "Male" || row[5].toString() == "Female");
    // insert(...).second is false for a repeat, so names and kennel IDs must each be unique over
    // all animals.
    EXPECT_TRUE(names.insert(name).second) << "two animals named " << name.toStdString();
    EXPECT_TRUE(kennels.insert(row[9].toString()).second) << row[9].toString().toStdString();
    Tally& t = kinds[row[2].toString()];
    ++t.Count;
    t.Adoptable += row[8].toBool() ? 1 : 0;
  }
  // Exactly five kinds; at least 15 each needs 75 of the 80 animals.
  ASSERT_EQ(kinds.size(), 5u);
  for (const char* kind : {"Cat", "Dog", "Rabbit", "Snake", "Scorpion"}) {
    const Tally& t = kinds[kind];
    EXPECT_GE(t.Count, 15) << kind;
    EXPECT_GT(t.Adoptable, 0) << kind;
    // At least one of each kind is up for adoption and at least one is not.
    EXPECT_LT(t.Adoptable, t.Count) << kind;
  }
}

// A picture drawn on a soft background: a shape fills much of the centre.
void ExpectDrawnPicture(const QString& path) {
  SCOPED_TRACE(path.toStdString());
  const QImage image = ReadJpegFile(path);
  ASSERT_EQ(image.size(), QSize(256, 256));
  // The pixel at (2, 2) stands for the background; lightness runs 0 to 255 in Qt.
  const QColor corner = image.pixelColor(2, 2);
  EXPECT_GT(corner.lightness(), 180) << "a soft background";
  int differing = 0;
  // x and y run 64, 68, ..., 188: 32 by 32, or 1024 samples over the central 128-pixel square; a
  // sample counts when its channel differences from the corner add up to more than 60.
  for (int y = 64; y < 192; y += 4)
    for (int x = 64; x < 192; x += 4) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - corner.red()) + std::abs(c.green() - corner.green()) +
              std::abs(c.blue() - corner.blue()) >
          60)
        ++differing;
    }
  EXPECT_GT(differing, 150) << "of 1024 samples in the centre";
}

TEST_F(InstalledDirectory, PicturesOfKindsRolesAndSomeAnimalsDecode) {
  for (const char* name :
       {"Cat", "Dog", "Rabbit", "Snake", "Scorpion", "Admin", "Employee", "Member"})
    ExpectDrawnPicture(Root + "/img/" + name + ".jpg");

  // Own pictures are named by the animal's name and ID.
  Database db(Root + "/cfg/Data.mdb");
  std::set<QString> ownPictures;
  for (const auto& row : db.Rows("SELECT AnimalName, ID FROM Animals")) {
    // Own pictures join name and ID without a separator: an animal named Rex with ID 12 is
    // Rex12.jpg.
    const QString file = Root + "/img/" + row[0].toString() + row[1].toString() + ".jpg";
    if (!QFile::exists(file)) continue;
    ExpectDrawnPicture(file);
    ownPictures.insert(file);
  }
  EXPECT_GE(ownPictures.size(), 3u);
  // 8 shared pictures (five kinds, three roles) plus the own ones; any other file in img breaks
  // the count.
  EXPECT_EQ(QDir(Root + "/img").entryList(QDir::Files).size(), 8 + qsizetype(ownPictures.size()))
      << "no pictures named after animals that do not exist";

  // The user picture folder exists but starts empty.
  ASSERT_TRUE(QFileInfo(Root + "/img/usr").isDir());
  EXPECT_TRUE(QDir(Root + "/img/usr").isEmpty());
}

TEST_F(InstalledDirectory, ReceiptAssetsAreCopiedAndTheLogoDrawn) {
  // Both scripts land unchanged under gen/js.
  EXPECT_EQ(ReadBytes(Root + "/gen/js/jquery.min.js"), kJquery);
  EXPECT_EQ(ReadBytes(Root + "/gen/js/qrcode.min.js"), kQrcode);
  QImage logo(Root + "/gen/img/vorn.png");
  ASSERT_FALSE(logo.isNull());
  // A corner pixel must be fully transparent and the point at half width, two-thirds height fully
  // opaque.
  EXPECT_TRUE(logo.hasAlphaChannel());
  EXPECT_EQ(logo.pixelColor(0, 0).alpha(), 0) << "transparent around the ring";
  EXPECT_EQ(logo.pixelColor(logo.width() / 2, logo.height() * 2 / 3).alpha(), 255);
}

TEST(Install, RefusesToReplaceADatabaseUnlessForced) {
  QTemporaryDir scratch;
  const QString assets = MakeAssets(scratch);
  const QString root = scratch.filePath("shelter");
  // Uses the --assets=value spelling; the other runs pass the value as a separate argument, so
  // both forms are covered.
  ASSERT_TRUE(Succeeded(RunInstall({root, "--assets=" + assets})));

  // The shelter's own changes since.
  {
    Database db(root + "/cfg/Data.mdb");
    QSqlQuery q(db.Db());
    // Removing sam leaves a difference that only a real reinstall undoes.
    ASSERT_TRUE(q.exec("DELETE FROM Users WHERE Username = 'sam'"));
  }
  WriteBytes(root + "/img/Cat.jpg", "our own cat picture");
  // Snapshot of the file's bytes, to show the refused run left it untouched.
  const QByteArray database = ReadBytes(root + "/cfg/Data.mdb");

  EXPECT_TRUE(Refused(RunInstall({"--assets", assets, root}), 1, "--force"));
  EXPECT_EQ(ReadBytes(root + "/cfg/Data.mdb"), database);
  EXPECT_EQ(ReadBytes(root + "/img/Cat.jpg"), QByteArray("our own cat picture"));

  // The journal of a write to the old database that a crash cut short: taken while the
  // write is open, put back after it. Played into the new database it would bring the old
  // rows back.
  {
    Database db(root + "/cfg/Data.mdb");
    QSqlDatabase sql = db.Db();
    QSqlQuery q(sql);
    // In DELETE journal mode SQLite writes a -journal file beside the database while the
    // transaction is open.
    ASSERT_TRUE(q.exec("PRAGMA synchronous = OFF"));
    // As a program left it that had the file in the rollback journal.
    ASSERT_TRUE(q.exec("PRAGMA journal_mode = DELETE"));
    ASSERT_TRUE(sql.transaction());
    ASSERT_TRUE(q.exec("UPDATE Users SET FullName = 'Old'"));
    const QByteArray journal = ReadBytes(root + "/cfg/Data.mdb-journal");
    ASSERT_GT(journal.size(), 512);
    // finish releases the query so the rollback can complete; the rollback removes the journal,
    // and writing it back leaves the files as a write cut short would.
    q.finish();
    ASSERT_TRUE(sql.rollback());
    WriteBytes(root + "/cfg/Data.mdb-journal", journal);
  }
  // The forced install must replace the database without the old journal being played into the new
  // one.
  ASSERT_TRUE(Succeeded(RunInstall({"--force", "--assets", assets, root})));
  {
    Database db(root + "/cfg/Data.mdb");
    EXPECT_EQ(db.Rows("SELECT ID FROM Users WHERE Username = 'sam'").size(), 1u);
    EXPECT_EQ(db.Rows("SELECT ID FROM Animals").size(), 80u);
    // integrity_check returns a single row holding ok when the file is sound.
    EXPECT_EQ(db.Rows("PRAGMA integrity_check"), (std::vector<std::vector<QVariant>>{{"ok"}}));
  }
  ExpectDrawnPicture(root + "/img/Cat.jpg");
  // Hidden is included so dot files also count; only Data.mdb may remain.
  EXPECT_EQ(QDir(root + "/cfg").entryList(QDir::Files | QDir::Hidden), QStringList{"Data.mdb"})
      << "no building file or old journal left behind";
}

TEST(Install, StopsBeforeWritingAnythingWhenAReceiptScriptIsMissing) {
  QTemporaryDir scratch;
  const QString assets = MakeAssets(scratch);
  QFile::remove(assets + "/qrcodejs/qrcode.min.js");
  const QString root = scratch.filePath("shelter");
  // The missing script is named in the refusal, and neither cfg nor img exists afterwards, so the
  // check comes before any writing.
  EXPECT_TRUE(Refused(RunInstall({"--assets", assets, root}), 1, "qrcode.min.js"));
  EXPECT_FALSE(QFileInfo::exists(root + "/cfg"));
  EXPECT_FALSE(QFileInfo::exists(root + "/img"));
}

TEST(Install, CommandLineMistakesExitWithStatusTwo) {
  // No arguments, a misspelled option, two directories, and --assets without its value.
  for (const QStringList& args : {QStringList{}, QStringList{"--frce", "x"}, QStringList{"a", "b"},
                                  QStringList{"--assets"}}) {
    const ToolRun r = RunInstall(args);
    EXPECT_TRUE(r.Exited && r.Status == 2 && r.Err.contains("Usage:"))
        << args.join(' ').toStdString();
  }
}

} // namespace

namespace {

class TServerStopper : public testing::Environment {
public:
  void TearDown() override { TPostgresServer::Instance().Stop(); }
};
// Registered during static initialisation; gtest takes ownership and calls TearDown after all
// tests, stopping the shared server once.
testing::Environment* const kServerStopper = testing::AddGlobalTestEnvironment(new TServerStopper);

// Returns the first column of the first row as an int.
int Count(const QSqlDatabase& db, const char* sql) {
  QSqlQuery query(db);
  EXPECT_TRUE(query.exec(QString::fromLatin1(sql)) && query.next()) << sql;
  return query.value(0).toInt();
}

TEST(InstallServer, MakesTheTablesOnAServerAndReplacesThemOnlyWithForce) {
  TPostgresServer& server = TPostgresServer::Instance();
  ASSERT_TRUE(server.Ensure()) << server.Reason().toStdString();
  auto connection = TStoreConnection::OpenServer("QPSQL", server.Params());
  QSqlDatabase db = connection->Database();
  // Drops every table the install makes, so the first run starts from none.
  QSqlQuery(db).exec("DROP TABLE IF EXISTS \"Users\", \"Animals\", \"History\", "
                     "\"DeletedPasswords\", \"SchemaVersion\" CASCADE");

  const ToolRun made = RunInstall({"--server", server.Uri()});
  ASSERT_TRUE(Succeeded(made));
  EXPECT_TRUE(QString::fromLocal8Bit(made.Out).startsWith("Database: postgresql://postgres@/"))
      << made.Out.toStdString();
  const int accounts = Count(db, "SELECT count(*) FROM \"Users\"");
  const int animals = Count(db, "SELECT count(*) FROM \"Animals\"");
  EXPECT_GE(accounts, 4);
  EXPECT_GT(animals, 0);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM \"Users\" WHERE \"Username\" = 'admin' AND "
                      "\"Admin\""),
            1);
  // The name index came with the tables.
  EXPECT_FALSE(QSqlQuery(db).exec("INSERT INTO \"Users\" (\"Username\") VALUES ('ADMIN')"));
  // It folds A to Z only, whatever the server's locale would make of lower().
  EXPECT_TRUE(QSqlQuery(db).exec("INSERT INTO \"Users\" (\"Username\") VALUES ('\u00d6laf')"));
  EXPECT_TRUE(QSqlQuery(db).exec("INSERT INTO \"Users\" (\"Username\") VALUES ('\u00f6laf')"));
  // Exactly one unique index whose definition applies translate to Username; translate maps only
  // the letters it is given, unlike lower.
  EXPECT_EQ(Count(db, "SELECT count(*) FROM pg_indexes WHERE tablename = 'Users' AND indexdef "
                      "LIKE '%UNIQUE%translate%Username%'"),
            1);
  QSqlQuery(db).exec("DELETE FROM \"Users\" WHERE \"Username\" LIKE '%laf'");

  // With Animals emptied the tables still exist, so a plain install is refused and the count stays
  // 0; the forced one restores the first counts.
  QSqlQuery(db).exec("DELETE FROM \"Animals\"");
  EXPECT_TRUE(Refused(RunInstall({"--server", server.Uri()}), 1, "--force"));
  EXPECT_EQ(Count(db, "SELECT count(*) FROM \"Animals\""), 0);
  ASSERT_TRUE(Succeeded(RunInstall({"--force", "--server", server.Uri()})));
  EXPECT_EQ(Count(db, "SELECT count(*) FROM \"Animals\""), animals);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM \"Users\""), accounts);
}

TEST(InstallServer, RefusesABadAddressOrAnUnreachableServerWithoutShowingThePassword) {
  QTemporaryDir dir;
  EXPECT_TRUE(Refused(RunInstall({"--server", "mysql://clerk:s3cret@h/d"}), 1, "postgresql://"));
  const ToolRun unreachable = RunInstall(
      {"--server", "postgresql://clerk:s3cret@/vorns?host=" + dir.filePath("none") + "&port=5999"});
  EXPECT_TRUE(Refused(unreachable, 1, "vorns"));
  EXPECT_FALSE(unreachable.Err.contains("s3cret"));
  // A server address and a directory together are a usage mistake, status 2.
  const ToolRun both = RunInstall({"--server", "postgresql://h/d", dir.path()});
  EXPECT_TRUE(both.Exited && both.Status == 2 && both.Err.contains("not both"))
      << both.Err.toStdString();
}

} // namespace
