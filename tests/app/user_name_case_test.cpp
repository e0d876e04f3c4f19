// One letter-case rule for user names in the log-in, the registration check and Apply's check:
// only the capitals A to Z count as their small letters. Names that differ beyond A to Z (an
// umlaut, the Turkish dotted and dotless i) are different accounts; names that differ within
// it are one.
#include "account_steps.h"

#include "app/admin_page.h"
#include "app/edit_page.h"
#include "app/profile_page.h"
#include "app/register_page.h"
#include "platform/password_hash.h"
#include "skin/controls/button.h"
#include "skin/controls/mask_edit.h"

namespace {

class UserNameCaseTest : public TAccountTest {
protected:
  void SetUp() override {
    TAccountTest::SetUp();
    static const QString hash = HashPassword(QStringLiteral("Secret12"));
    MakeDatabase({{QString::fromUtf8("Ärger"), hash, "Anna Ärger", "a@vorns.org", "(012)111-2222",
                   "1 Paw Rd", "Default", false, false},
                  {"Irma", hash, "Irma Paws", "i@vorns.org", "(012)111-3333", "2 Paw Rd", "Default",
                   false, false}},
                 {});
    StartForm();
  }

  // QTest types only ASCII keys: the names go in as a paste would put them.
  void LogInAs(const QString& name) {
    Form->LoginPage().edtLLogin->SetText(name);
    Form->LoginPage().edtLPassword->SetText(QStringLiteral("Secret12"));
    Click(Form->LoginPage().btnLLogin);
  }

  // Fills the Register page (the phone left untouched) and registers.
  void Register(const QString& name) {
    Click(Form->LoginPage().btnLRegister);
    TRegisterPage& page = Form->RegisterPage();
    page.edtRegisterUsername->SetText(name);
    page.edtRegisterPassword->SetText(QStringLiteral("Secret12"));
    page.edtRegisterVerify->SetText(QStringLiteral("Secret12"));
    page.edtRegisterName->SetText(QStringLiteral("New One"));
    page.edtRegisterEmail->SetText(QStringLiteral("n@vorns.org"));
    page.edtRegisterAddress->SetText(QStringLiteral("3 New St"));
    page.btnRegFinalClick();
  }

  QStringList StoredNames() const {
    QStringList names;
    for (const QSqlRecord& row :
         Query(QStringLiteral("SELECT \"Username\" FROM \"Users\" ORDER BY \"ID\"")))
      names << row.value(0).toString();
    return names;
  }
};

TEST_F(UserNameCaseTest, TheLogInFoldsOnlyAToZ) {
  const struct {
    const char* Typed;
    bool Found;
    const char* FullName;
  } cases[] = {
      {"ÄRGER", true, "Anna Ärger"}, {"ärger", false, ""}, {"IRMA", true, "Irma Paws"},
      {"irma", true, "Irma Paws"},   {"ırma", false, ""},  {"İrma", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    LogInAs(QString::fromUtf8(c.Typed));
    if (c.Found) {
      EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
      EXPECT_EQ(Form->ProfilePage().lblProfileName->Caption(), QString::fromUtf8(c.FullName));
      CloseForm();
      StartForm();
    } else {
      EXPECT_EQ(BannerCode(), "491");
      EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
    }
  }
}

TEST_F(UserNameCaseTest, RegistrationRefusesANameTakenWithinAToZOnly) {
  const struct {
    const char* Name;
    bool Taken;
  } cases[] = {
      {"äRGER", false}, {"ÄRGER", true}, {"ırma", false}, {"IRMA", true}, {"İRMA", false},
  };
  QStringList expected = StoredNames();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Register(QString::fromUtf8(c.Name));
    if (c.Taken) {
      EXPECT_EQ(BannerCode(), "521");
      EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsRegister);
      Click(Form->RegisterPage().btnRegBack);
    } else {
      EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
      expected << QString::fromUtf8(c.Name);
    }
    EXPECT_EQ(StoredNames(), expected);
  }
}

TEST_F(UserNameCaseTest, ApplyRefusesANameTakenWithinAToZOnly) {
  LogInAs(QStringLiteral("irma"));
  ASSERT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
  const struct {
    const char* Name;
    bool Taken;
  } cases[] = {
      {"ÄRGER", true},
      {"äRGER", false},
      {"Ärger2", false},
      {"ärger", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Click(Form->ProfilePage().btnProfileEdit);
    TEditPage& page = Form->EditPage();
    page.edtEditUsername->SetText(QString::fromUtf8(c.Name));
    Click(page.btnEditApply);
    if (c.Taken) {
      EXPECT_EQ(BannerCode(), "521");
      EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsEdit);
      EXPECT_EQ(StoredNames()[1], "Irma");
      Click(page.btnEditBack);
    } else {
      EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
      EXPECT_EQ(StoredNames(),
                QStringList({QString::fromUtf8("Ärger"), QString::fromUtf8(c.Name)}));
    }
  }
}

// The Admin page's own-row check follows the same rule: another account whose name differs
// from the administrator's only beyond A to Z is promoted, not refused as the own row.
TEST_F(UserNameCaseTest, PromoteTellsTheOwnRowByTheSameRule) {
  Execute(QStringLiteral("UPDATE \"Users\" SET \"Admin\" = ? WHERE \"Username\" = ?"),
          {true, QString::fromUtf8("Ärger")});
  Execute(QStringLiteral("INSERT INTO \"Users\" (\"Username\", \"Password\") VALUES (?, ?)"),
          {QString::fromUtf8("ärger"), QStringLiteral("x")});
  LogInAs(QString::fromUtf8("Ärger"));
  ASSERT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
  Form->pctMain->SetActivePage(Form->tbsAdmin);
  TAdminPage& admin = Form->AdminPage();
  for (const char* name : {"ärger", "Ärger"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Form->ADOUsers.Locate(QStringLiteral("Username"), QString::fromUtf8(name)));
    admin.dbgAdminCellClick();
    admin.btnAdminPromoteClick();
  }
  const auto employee = [this](const char* name) {
    return Query(QStringLiteral("SELECT \"Employee\" FROM \"Users\" WHERE \"Username\" = ?"),
                 {QString::fromUtf8(name)})[0]
        .value(0)
        .toBool();
  };
  // The other account became an employee; the own row is refused (code 0) and unchanged.
  EXPECT_TRUE(employee("ärger"));
  EXPECT_EQ(BannerCode(), "0");
  EXPECT_FALSE(employee("Ärger"));
}

} // namespace
