// Start-up and the writing screens on storage that refuses writes: a full disk (a limit on
// the size of the files this process writes), a read-only database file or folder. Start-up
// still reaches a working Log In page; a write that fails says what failed and stores its
// row whole or not at all; the page stays usable.
#include "account_steps.h"

#include "file_size_limit.h"
#include "unprivileged.h"

#include "app/admin_page.h"
#include "app/edit_page.h"
#include "app/employee_page.h"
#include "app/profile_page.h"
#include "app/register_page.h"
#include "platform/password_hash.h"
#include "skin/controls/button.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/date_edit.h"
#include "skin/controls/edit.h"
#include "skin/controls/mask_edit.h"

#include <QFileInfo>

namespace {

class UnwritableStorageTest : public TAccountTest {
protected:
  void MakeShelter() {
    static const QString hash = HashPassword(QStringLiteral("Secret12"));
    MakeDatabase({{"sam", hash, "Sam Paws", "sam@vorns.org", "(012)111-2222", "1 Paw Rd", "Default",
                   false, false},
                  {"boss", hash, "Bo Ss", "boss@vorns.org", "(012)111-3333", "2 High St", "Default",
                   true, true}},
                 {Animal("Rex", "Dog")});
  }

  // The four writes of the pages, each as a user starts it on its page.
  struct TWrite {
    const char* What;
    const char* Table;
    std::function<void(TfrmMain&)> Start;
  };
  static std::vector<TWrite> Writes() {
    return {
        {"register", "Users",
         [](TfrmMain& form) {
           TRegisterPage& page = form.RegisterPage();
           page.edtRegisterUsername->SetText(QStringLiteral("newbie"));
           page.edtRegisterPassword->SetText(QStringLiteral("Abc12345"));
           page.edtRegisterVerify->SetText(QStringLiteral("Abc12345"));
           page.edtRegisterName->SetText(QStringLiteral("New Bie"));
           page.edtRegisterEmail->SetText(QStringLiteral("n@vorns.org"));
           page.edtRegisterAddress->SetText(QStringLiteral("4 New St"));
           page.btnRegFinalClick();
         }},
        {"add an animal", "Animals",
         [](TfrmMain& form) {
           TEmployeePage& page = form.EmployeePage();
           page.edtAddName->SetText(QStringLiteral("Tom"));
           page.cbxAddType->SetItemIndex(0);
           page.edtAddColour->SetText(QStringLiteral("Grey"));
           page.edtAddBreed->SetText(QStringLiteral("Mixed"));
           page.edtAddCheckIn->SetDate(QDate(2024, 5, 1));
           page.edtAddKennel->SetText(QStringLiteral("K7"));
           page.btnEmployeeAddClick();
         }},
        {"apply a profile", "Users",
         [](TfrmMain& form) {
           form.ProfilePage().btnProfileEditClick();
           form.EditPage().edtEditFullName->SetText(QStringLiteral("Bo Ss the Second"));
           form.EditPage().btnEditApplyClick();
         }},
        {"promote", "Users",
         [](TfrmMain& form) {
           form.pctMain->SetActivePage(form.tbsAdmin);
           TAdminPage& admin = form.AdminPage();
           admin.cbxAdminDB->SetItemIndex(int(admin.cbxAdminDB->Items().indexOf("Users")));
           admin.cbxAdminDBChange();
           if (!form.ADOUsers.Locate(QStringLiteral("Username"), QStringLiteral("sam"))) return;
           admin.dbgAdminCellClick();
           admin.btnAdminPromoteClick();
         }},
    };
  }

  void ExpectWorkingLogIn() {
    EXPECT_EQ(VisibleTabs(), QStringList({"tbsLogIn", "tbsConfig", "tbsConsole"}));
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
    EXPECT_TRUE(Form->DatabaseFound);
    EXPECT_EQ(Form->ErrorAnimationMs, 200);
    LogIn(QStringLiteral("sam"), QStringLiteral("Secret12"));
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
  }
};

TEST_F(UnwritableStorageTest, AFullDiskAtFirstStartStillOpensTheDatabaseAndTheLogIn) {
  MakeShelter();
  // On the server the settings already name it: this start writes nothing.
  if (OnServer()) {
    TFileSizeLimit full(0);
    ASSERT_TRUE(full.Active());
    StartForm();
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
    ExpectWorkingLogIn();
    return;
  }
  const QString settings = Path(QStringLiteral("cfg/config.ini"));
  {
    TFileSizeLimit full(0);
    ASSERT_TRUE(full.Active());
    StartForm();
    ASSERT_EQ(Reports.size(), 1) << Reports.join('|').toStdString();
    // What failed, where, and what it means.
    EXPECT_TRUE(Reports[0].contains(QLatin1String("cfg/config.ini"))) << Reports[0].toStdString();
    EXPECT_TRUE(Reports[0].contains(QLatin1String("Settings will not be saved")))
        << Reports[0].toStdString();
    EXPECT_TRUE(ConsoleLines().contains(Reports[0]));
    EXPECT_FALSE(QFileInfo::exists(settings));
    ExpectWorkingLogIn();
    // The window keeps the size it was made with, as a new settings file would give it.
    EXPECT_GT(Form->width(), 0);
    EXPECT_GT(Form->height(), 0);
  }
  // With room again, the next start makes the file.
  Form.reset();
  Reports.clear();
  StartForm();
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
  EXPECT_TRUE(QFileInfo::exists(settings));
}

// A full disk in the middle of each write: a clear report, nothing of the row stored, the
// page still usable: the same write succeeds once there is room again.
TEST_F(UnwritableStorageTest, AFullDiskDuringAWriteStoresNothingAndThePageStaysUsable) {
  MakeShelter();
  for (const TWrite& write : Writes()) {
    SCOPED_TRACE(write.What);
    StartForm();
    LogIn(QStringLiteral("boss"), QStringLiteral("Secret12"));
    ASSERT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
    const QStringList before = TableText(QString::fromLatin1(write.Table));
    {
      TFileSizeLimit full(0);
      ASSERT_TRUE(full.Active());
      RunReported([&] { write.Start(*Form); });
    }
    // On the server the client's disk does not matter.
    if (!OnServer()) {
      ASSERT_EQ(Reports.size(), 1);
      EXPECT_TRUE(Reports[0].contains(QLatin1String("disk"))) << Reports[0].toStdString();
      EXPECT_EQ(TableText(QString::fromLatin1(write.Table)), before);
      Reports.clear();
      RunReported([&] { write.Start(*Form); });
    }
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
    EXPECT_NE(TableText(QString::fromLatin1(write.Table)), before);
    CloseForm();
    RemoveDatabase();
    MakeShelter();
  }
}

// The database file or its folder read-only (a restore by hand as another user, a share
// mounted read-only): start-up reaches a working Log In page, and each write says what
// failed and stores nothing, leaving the page usable.
TEST_F(UnwritableStorageTest, AReadOnlyDatabaseFileOrFolderRefusesWritesClearly) {
  // On the server the database's files are the server's own.
  if (OnServer()) return;
  const auto all = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner |
                   QFile::ExeGroup | QFile::ExeOther;
  const auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  const struct {
    const char* What;
    QFile::Permissions Folder;
    QFile::Permissions File;
  } cases[] = {{"read-only file", all | writable, all}, {"read-only folder", all, all | writable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    MakeShelter();
    // The settings made beforehand, as an earlier start would have.
    StartForm();
    CloseForm();
    ASSERT_TRUE(QFile::setPermissions(Path("."), all | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(Path("cfg/config.ini"), all | writable));
    ASSERT_TRUE(QFile::setPermissions(Path("cfg/Data.mdb"), c.File));
    ASSERT_TRUE(QFile::setPermissions(Path("cfg"), c.Folder));
    {
      TUnprivileged guard;
      StartForm();
      EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
      LogIn(QStringLiteral("boss"), QStringLiteral("Secret12"));
      ASSERT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
      for (const TWrite& write : Writes()) {
        SCOPED_TRACE(write.What);
        const QStringList before = TableText(QString::fromLatin1(write.Table));
        Reports.clear();
        RunReported([&] { write.Start(*Form); });
        ASSERT_EQ(Reports.size(), 1);
        EXPECT_TRUE(Reports[0].contains(QLatin1String("readonly")) ||
                    Reports[0].contains(QLatin1String("read-only")))
            << Reports[0].toStdString();
        EXPECT_EQ(TableText(QString::fromLatin1(write.Table)), before);
      }
      // Still usable: the Browse page searches.
      Reports.clear();
      Form->pctMain->SetActivePage(Form->tbsAdopt);
      EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
      Form.reset();
      Reports.clear();
    }
    ASSERT_TRUE(QFile::setPermissions(Path("cfg"), all | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(Path("cfg/Data.mdb"), all | QFile::WriteOwner));
    RemoveDatabase();
  }
}

} // namespace
