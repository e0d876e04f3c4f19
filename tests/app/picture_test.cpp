// Pictures as a shelter's img folder really holds them: names in any letter case, links,
// pipes and devices, and files that are damaged, mislabelled, huge or of kinds this libjpeg
// cannot decode. Whatever the file, the page stays usable, nothing hangs, the memory taken
// follows the shown size, and a file that cannot be read is named in the report.
#include "browse_fixture.h"
#include "jpeg_samples.h"
#include "peak_memory.h"

#include "app/admin_page.h"
#include "app/animal_page.h"
#include "app/edit_page.h"
#include "app/error_banner.h"
#include "app/login_page.h"
#include "app/picture_files.h"
#include "app/profile_page.h"
#include "platform/password_hash.h"
#include "skin/controls/password_edit.h"

#include <QBuffer>
#include <QSqlQuery>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PictureTest : public TBrowseFixture {
protected:
  QString BannerCode() const { return Form->ErrorBanner().lblErrorCode->Caption(); }
  QString LastLine() const { return ConsoleLines().value(ConsoleLines().size() - 1); }

  void Link(const QString& target, const QString& relative) {
    ASSERT_TRUE(QFile::link(target, Path(relative))) << relative.toStdString();
  }
  void Fifo(const QString& relative) {
    ASSERT_EQ(mkfifo(Path(relative).toLocal8Bit().constData(), 0600), 0);
  }
  void Write(const QString& relative, const QByteArray& bytes) {
    ASSERT_TRUE(WriteFileBytes(Path(relative), bytes)) << relative.toStdString();
  }
};

TEST_F(PictureTest, NamesAreFoundInAnyLetterCaseButNeverOutsideImg) {
  MakeFolder("img/USR");
  MakeFolder("img/Dir.jpg");
  MakeFolder("cfg");
  for (const char* file : {"img/dog.JPG", "img/Cat.jpg", "img/cat.jpg", "img/CAT.jpg",
                           "img/USR/Ella.jpg", "cfg/Data.jpg"})
    MakePicture(QString::fromLatin1(file));
  Link(Path("cfg/Data.jpg"), "img/Out.jpg");
  Link(QStringLiteral("dog.JPG"), "img/Alias.jpg");
  Link(QStringLiteral("/dev/zero"), "img/Zero.jpg");
  Fifo("img/Pipe.jpg");
  const std::pair<const char*, const char*> cases[] = {
      {"Dog", "img/dog.JPG"},
      {"DOG", "img/dog.JPG"},
      // Several spellings: the exact one, else the first in code-point order.
      {"Cat", "img/Cat.jpg"},
      {"cat", "img/cat.jpg"},
      {"cAt", "img/CAT.jpg"},
      {"usr/ella", "img/USR/Ella.jpg"},
      {"alias", "img/Alias.jpg"},
      {"Horse", ""},
      {"Dir", ""},
      {"../cfg/Data", ""},
      {"usr/../../cfg/Data", ""},
      {"Out", ""},
      {"Zero", ""},
      {"Pipe", ""},
      {"", ""},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    const QString found = PictureFile(QString::fromLatin1(name));
    EXPECT_EQ(found.isEmpty() ? QString() : QDir::current().relativeFilePath(found),
              QString::fromLatin1(expected));
  }
  EXPECT_EQ(PictureFile(Path("img/Cat")), QString()) << "an absolute path";
}

// Every kind of hostile file as the picture of an animal's kind on the Browse page: the
// details and the Adopt button are shown whatever happens to the picture.
TEST_F(PictureTest, HostilePicturesLeaveTheBrowsePageUsable) {
  const QByteArray small = GeneratedJpeg(64, 48, 80);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
  }
  struct Case {
    const char* Kind;
    // Empty: the picture is shown; else the text the report must hold.
    const char* Report;
  };
  const Case cases[] = {
      {"Claims60000", "Could not read img/Claims60000.jpg: JPEG: the picture is larger than"},
      {"Truncated", "Could not read img/Truncated.jpg: JPEG: Premature end"},
      {"Png", "Could not read img/Png.jpg: JPEG: Not a JPEG file"},
      {"Text", "Could not read img/Text.jpg: JPEG: Not a JPEG file"},
      {"Empty", "Could not read img/Empty.jpg: JPEG: empty file"},
      {"TwelveBit", "Could not read img/TwelveBit.jpg: JPEG: Unsupported JPEG data precision 12"},
      {"Huge", ""},
      {"Cmyk", ""},
      {"Progressive", ""},
      // Not plain files inside img: not pictures at all.
      {"Fifo", "Image not found"},
      {"Device", "Image not found"},
      {"Outside", "Image not found"},
  };
  std::vector<TAnimalRow> animals;
  for (const Case& c : cases) animals.push_back(Animal(c.Kind, c.Kind));
  MakeDatabase({}, animals);
  MakeFolder("img");
  MakeFolder("private");
  Write("img/Claims60000.jpg", JpegClaimingSize(small, 60000, 60000));
  Write("img/Truncated.jpg", small.left(small.size() / 2));
  Write("img/Png.jpg", png);
  Write("img/Text.jpg", "This is not a picture.\n");
  Write("img/Empty.jpg", {});
  Write("img/TwelveBit.jpg", JpegWithPrecision(small, 12));
  Write("img/Cmyk.jpg", GeneratedJpeg(64, 48, 80, TSampleJpeg::Cmyk));
  Write("img/Progressive.jpg", GeneratedJpeg(640, 480, 80, TSampleJpeg::Progressive));
  Fifo("img/Fifo.jpg");
  Link(QStringLiteral("/dev/zero"), "img/Device.jpg");
  Write("private/Secret.jpg", small);
  Link(Path("private/Secret.jpg"), "img/Outside.jpg");
  // 20,000 x 20,000: about 1.6 GB decoded whole; shown in its box it is decoded at an eighth
  // (2,500 x 2,500, 25 MB) and scaled, so the peak may rise by no more than this bound.
  Write("img/Huge.jpg", GeneratedJpeg(20000, 20000, 10));
  constexpr double kHugeBoundMB = 128;

  StartOnBrowse();
  ASSERT_EQ(Names().size(), qsizetype(std::size(cases)));
  TImage* image = Browse().imgBrowseResults;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.Kind);
    Form->ErrorBanner().lblErrorCode->SetCaption({});
    const TPeakMemoryRise memory;
    ASSERT_TRUE(memory.Valid());
    ClickResult(i);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
    Reports.clear();
    EXPECT_TRUE(Browse().lblBrowseResults->Lines().contains(QStringLiteral("Type: \t") + c.Kind));
    EXPECT_TRUE(Browse().btnBrowseAdopt->isVisibleTo(Browse().pnlBrowseResults));
    if (*c.Report == '\0') {
      EXPECT_TRUE(image->isVisibleTo(Browse().pnlBrowseResults));
      EXPECT_EQ(BannerCode(), "");
      // Decoded for its box: no larger than what is shown.
      EXPECT_LE(image->Picture().width(), image->width());
      EXPECT_LE(image->Picture().height(), image->height());
      EXPECT_FALSE(image->Picture().isNull());
    } else {
      EXPECT_FALSE(image->isVisibleTo(Browse().pnlBrowseResults));
      EXPECT_EQ(BannerCode(), "492");
      EXPECT_TRUE(LastLine().contains(QString::fromLatin1(c.Report))) << LastLine().toStdString();
    }
    if (QByteArray(c.Kind) == "Huge") {
      EXPECT_LT(memory.MB(), kHugeBoundMB);
    }
  }
}

// A damaged role or own picture at login: reported by its name, left out, and the rest of the
// login (the log line, the password's hash) goes on.
TEST_F(PictureTest, ADamagedPictureDoesNotStopTheLogin) {
  MakeDatabase({{"boss", "Boss#2024", "Bo Ss", "boss@vorns.org", "(012) 345-6789", "1 High St",
                 "bo", true, false}},
               {Animal("Rex", "Dog")});
  MakeFolder("img/usr");
  Write("img/Admin.jpg", "damaged");
  Write("img/usr/bo.jpg", GeneratedJpeg(64, 48, 80).left(300));
  StartForm();
  const QImage builtIn = Form->ProfilePage().imgProfilePic->Picture();
  Form->LoginPage().edtLLogin->SetText("boss");
  Form->LoginPage().edtLPassword->SetText("Boss#2024");
  Form->LoginPage().btnLLoginClick();

  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
  EXPECT_TRUE(VisibleTabs().contains("tbsAdmin"));
  const QStringList lines = ConsoleLines();
  EXPECT_EQ(lines.filter("ERROR(492):Image Not Found:Could not read img/Admin.jpg: JPEG:").size(),
            1);
  // One action, one report: the damaged own picture is left out quietly.
  EXPECT_EQ(lines.filter("ERROR(").size(), 1);
  EXPECT_EQ(LastLine(), "User boss logged in");
  EXPECT_EQ(Form->ProfilePage().imgProfilePic->Picture(), builtIn);
  auto connection = OpenDatabase();
  QSqlQuery query(connection->Database());
  ASSERT_TRUE(query.exec("SELECT \"Password\" FROM \"Users\""));
  ASSERT_TRUE(query.next());
  EXPECT_TRUE(VerifyPassword(query.value(0).toString(), "Boss#2024"));
}

// A database that refuses the hash of a clear-text password: the proven login stands (the
// user is logged in), and the refusal is said on the console instead of ending the handler.
TEST_F(PictureTest, ADatabaseThatRefusesThePasswordsHashStillLetsTheUserIn) {
  MakeDatabase({{"milo", "Member123", "Milo Member", "milo@vorns.org", "(012) 333-4444", "3 Mid St",
                 "Default", false, false}},
               {Animal("Rex", "Dog")});
  {
    auto connection = OpenDatabase();
    QSqlQuery query(connection->Database());
    const QStringList refuse =
        OnServer() ? QStringList{"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN RAISE EXCEPTION 'read-only database'; END $$",
                                 "CREATE TRIGGER refuse BEFORE UPDATE ON \"Users\" FOR EACH ROW "
                                 "EXECUTE FUNCTION refuse()"}
                   : QStringList{"CREATE TRIGGER refuse BEFORE UPDATE ON \"Users\" BEGIN "
                                 "SELECT RAISE(ABORT, 'read-only database'); END"};
    for (const QString& sql : refuse) ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
  }
  StartForm();
  Form->LoginPage().edtLLogin->SetText("milo");
  Form->LoginPage().edtLPassword->SetText("Member123");
  Form->LoginPage().btnLLoginClick();

  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
  const QStringList lines = ConsoleLines();
  const qsizetype loggedIn = lines.indexOf("User milo logged in");
  ASSERT_GE(loggedIn, 0);
  ASSERT_GT(lines.size(), loggedIn + 1);
  EXPECT_TRUE(lines.at(loggedIn + 1).startsWith("Password not upgraded to a hash:"));
  EXPECT_TRUE(lines.at(loggedIn + 1).contains("read-only database"));
  EXPECT_EQ(Form->ADOUsers.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Form->ADOUsers.FieldByName("Username").toString(), "milo");
}

// The animal's own picture damaged: reported, and its kind's picture shown instead.
TEST_F(PictureTest, TheAnimalPageFallsBackToTheKindWhenItsOwnPictureIsDamaged) {
  MakeDatabase({}, {Animal("Rex", "Dog")});
  MakeFolder("img");
  Write("img/Rex1.jpg", "damaged");
  MakePicture("img/dog.jpg", Qt::red);
  StartOnBrowse();
  ClickResult(0);
  QTest::mouseClick(Browse().btnBrowseAdopt, Qt::LeftButton);
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
  const TImage* image = Form->AnimalPage().imgAnimalsAdopt;
  ASSERT_FALSE(image->Picture().isNull());
  EXPECT_EQ(image->Picture().pixelColor(image->Picture().rect().center()).red() > 200, true);
  EXPECT_EQ(BannerCode(), "492");
  EXPECT_EQ(ConsoleLines().filter("Could not read img/Rex1.jpg").size(), 1);
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsAnimal);
}

// The Admin page's account and animal pictures go through the same loading.
TEST_F(PictureTest, TheAdminPageReportsADamagedPictureAndShowsTheRowsValues) {
  MakeDatabase({{"boss", "x", "Bo Ss", "boss@vorns.org", "0", "1 High St", "Default", true, false}},
               {Animal("Rex", "Dog")});
  MakeFolder("img");
  Write("img/ADMIN.jpg", "damaged");
  Write("img/Dog.jpg", GeneratedJpeg(64, 48, 80).left(400));
  StartForm();
  Form->ShowTabs("Admin");
  TAdminPage& admin = Form->AdminPage();
  const std::pair<const char*, const char*> tables[] = {{"Users", "img/ADMIN.jpg"},
                                                        {"Animals", "img/Dog.jpg"}};
  for (const auto& [table, file] : tables) {
    SCOPED_TRACE(table);
    Form->OpenTable(Form->ADOUsers, table);
    Form->ErrorBanner().lblErrorCode->SetCaption({});
    admin.dbgAdminCellClick();
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
    EXPECT_EQ(BannerCode(), "492");
    EXPECT_TRUE(LastLine().contains(QStringLiteral("Could not read ") + file))
        << LastLine().toStdString();
    EXPECT_EQ(admin.lblAdminDB->Lines().value(1),
              QString::fromLatin1(table) == "Users" ? "Username: boss" : "AnimalName: Rex");
  }
  // A damaged animal picture is hidden like a missing one.
  EXPECT_FALSE(admin.imgAdminDB->isVisibleTo(admin.pnlAdminAlign));
}

// Moving through rows of one kind keeps the decoded picture; a file changed since is read
// again, so an edited picture shows at the next row.
TEST_F(PictureTest, APictureIsDecodedOncePerFileUntilTheFileChanges) {
  MakeDatabase({}, {Animal("Rex", "Dog"), Animal("Fido", "Dog")});
  MakeFolder("img");
  MakePicture("img/Dog.jpg", Qt::red);
  StartForm();
  Form->ShowTabs("Admin");
  TAdminPage& admin = Form->AdminPage();
  Form->OpenTable(Form->ADOUsers, "Animals");
  admin.dbgAdminCellClick();
  const qint64 first = admin.imgAdminDB->Picture().cacheKey();
  ASSERT_FALSE(admin.imgAdminDB->Picture().isNull());
  Form->ADOUsers.Next();
  admin.dbgAdminCellClick();
  EXPECT_EQ(admin.imgAdminDB->Picture().cacheKey(), first) << "the same file decoded again";

  MakePicture("img/Dog.jpg", Qt::blue);
  QFile file(Path("img/Dog.jpg"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                               QFileDevice::FileModificationTime));
  file.close();
  Form->ADOUsers.First();
  admin.dbgAdminCellClick();
  const QImage& picture = admin.imgAdminDB->Picture();
  EXPECT_NE(picture.cacheKey(), first);
  EXPECT_GT(picture.pixelColor(picture.rect().center()).blue(), 200);
}

} // namespace
