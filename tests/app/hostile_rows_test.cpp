// Rows written by other means than the application, generated here: very long names, names
// holding line breaks, tabs, NUL, right-to-left overrides, combining marks and emoji, nulls
// in every column, dates that do not parse or lie far out of range, negative and huge IDs,
// yes/no columns holding other values, and one name shared by 200,000 animals. Driven
// through the real pages, none of them may lock an account out, stop a page or crash.
#include "account_steps.h"

#include "app/admin_page.h"
#include "app/animal_page.h"
#include "app/browse_page.h"
#include "app/edit_page.h"
#include "app/profile_page.h"
#include "app/register_page.h"
#include "platform/password_hash.h"
#include "skin/controls/button.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/edit.h"
#include "skin/controls/list_box.h"
#include "skin/controls/mask_edit.h"
#include "skin/controls/wave_label.h"

#include <QFileInfo>

namespace {

const QString& Hash() {
  static const QString hash = HashPassword(QStringLiteral("Secret12"));
  return hash;
}

// Names no form would let through, each with what makes it hostile.
struct THostileName {
  const char* What;
  QString Text;
};
// PostgreSQL keeps no NUL in a text at all: such a name cannot reach its tables.
std::vector<THostileName> HostileNames(bool onServer) {
  std::vector<THostileName> names = {
      {"100,000 characters", QString(100000, QLatin1Char('w'))},
      {"a line break", QStringLiteral("two\nlines")},
      {"a tab", QStringLiteral("tab\there")},
      {"a NUL", QStringLiteral("nu") + QChar(0) + QStringLiteral("ll")},
      {"a right-to-left override", QString::fromUtf8("\u202Egnp.exe")},
      {"combining marks", QString::fromUtf8("Zo\u0308e\u0301\u0301\u0301")},
      {"emoji", QString::fromUtf8("Paw \U0001F43E\U0001F408")},
  };
  if (onServer)
    std::erase_if(names, [](const THostileName& name) { return name.Text.contains(QChar(0)); });
  return names;
}

// No edit takes 100,000 characters, and no index entry holds them: the indexed columns
// (user name, animal name and kind) get a short stand-in for a very long text.
QString Indexable(const QString& text) {
  return text.size() > 1000 ? QStringLiteral("long") : text;
}

class HostileRowsTest : public TAccountTest {
protected:
  // Sets a column past the window, as another program would.
  void SetColumn(const char* table, const char* column, const QVariant& value,
                 const char* whereName) {
    const QString key = QString::fromLatin1(table) == QLatin1String("Users")
                            ? QStringLiteral("Username")
                            : QStringLiteral("AnimalName");
    Execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = ?")
                .arg(QString::fromLatin1(table), QString::fromLatin1(column), key),
            {value, QString::fromLatin1(whereName)});
  }

  void ExpectPaints() {
    const QImage shot = Form->grab().toImage();
    EXPECT_FALSE(shot.isNull());
  }

  void LogInAs(const QString& name) {
    Form->LoginPage().edtLLogin->SetText(name);
    Form->LoginPage().edtLPassword->SetText(QStringLiteral("Secret12"));
    Click(Form->LoginPage().btnLLogin);
  }
};

TEST_F(HostileRowsTest, AccountsWithHostileValuesLogInAndShowTheirProfileAndEditPage) {
  std::vector<TUserRow> users;
  for (const THostileName& name : HostileNames(OnServer()))
    users.push_back({Indexable(name.Text), Hash(), name.Text, name.Text, name.Text, name.Text,
                     name.Text, false, false});
  // Every column but the name and the password null.
  users.push_back({"ghost", Hash(), {}, {}, {}, {}, {}, false, false});
  MakeDatabase(users, {});
  // Yes/no columns holding what no yes/no is: none of them makes an administrator of anyone.
  if (!OnServer()) {
    Execute("UPDATE \"Users\" SET \"Employee\" = 2 WHERE \"Username\" = 'ghost'");
    Execute("UPDATE \"Users\" SET \"Admin\" = 'maybe' WHERE \"Username\" = ?",
            {QStringLiteral("tab\there")});
    Execute("UPDATE \"Users\" SET \"Admin\" = '' WHERE \"Username\" = ?",
            {QStringLiteral("two\nlines")});
  }
  const QString ghost = QStringLiteral("ghost");
  std::vector<QString> names;
  for (const THostileName& name : HostileNames(OnServer())) names.push_back(name.Text);
  names.push_back(ghost);
  for (const QString& name : names) {
    SCOPED_TRACE(name.left(20).toStdString());
    const QString login = Indexable(name);
    StartForm();
    LogInAs(login);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').left(200).toStdString();
    ASSERT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile) << BannerCode().toStdString();
    const bool isGhost = name == ghost;
    EXPECT_EQ(Form->ProfilePage().lblProfileName->Caption(), isGhost ? QString() : name);
    // An Employee flag of 2 is true; Admin flags of '' and 'maybe' grant nothing.
    if (isGhost && !OnServer()) {
      EXPECT_TRUE(Form->tbsEmployee->TabVisible());
    }
    EXPECT_FALSE(Form->tbsAdmin->TabVisible());
    ExpectPaints();

    Click(Form->ProfilePage().btnProfileEdit);
    ASSERT_EQ(Form->pctMain->ActivePage(), Form->tbsEdit);
    TEditPage& edit = Form->EditPage();
    EXPECT_EQ(edit.edtEditUsername->Text(), login);
    ExpectPaints();
    if (isGhost) {
      // The missing values are asked for, not stored as nulls.
      const QStringList before = TableText("Users");
      Click(edit.btnEditApply);
      EXPECT_EQ(BannerCode(), "426");
      EXPECT_EQ(TableText("Users"), before);
    }
    Click(edit.btnEditBack);
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').left(200).toStdString();
    Reports.clear();
    CloseForm();
  }
}

TEST_F(HostileRowsTest, AnimalsWithHostileValuesAreListedPickedShownAndAdopted) {
  std::vector<TAnimalRow> animals;
  for (const THostileName& name : HostileNames(OnServer()))
    animals.push_back({Indexable(name.Text), Indexable(name.Text), name.Text, name.Text, name.Text,
                       "2024-01-01", true, name.Text});
  // A name, and every other column null.
  animals.push_back({"Blank", {}, {}, {}, {}, {}, false, {}});
  // The adopter has no phone: the receipt goes without it.
  MakeDatabase(
      {{"boss", Hash(), "Bo Ss", "b@vorns.org", QVariant(), "1 High St", "Default", true, false}},
      animals);
  // Dates that do not parse or lie far out, IDs far out, yes/no that is none.
  if (!OnServer()) {
    SetColumn("Animals", "CheckIn", "not a date", "two\nlines");
    SetColumn("Animals", "CheckIn", "99999-12-31", "tab\there");
    SetColumn("Animals", "CheckOut", "0001-01-01", "Blank");
    SetColumn("Animals", "Adopt", "yes", "Blank");
    SetColumn("Animals", "Adopt", "", "tab\there");
    SetColumn("Animals", "Adopt", 2, "two\nlines");
    SetColumn("Animals", "ID", -7, "Blank");
    SetColumn("Animals", "ID", Q_INT64_C(9223372036854775807), "tab\there");
  } else {
    SetColumn("Animals", "CheckIn", QDate(9999, 12, 31), "tab\there");
    SetColumn("Animals", "CheckOut", QDate(1, 1, 1), "Blank");
    SetColumn("Animals", "ID", -7, "Blank");
    SetColumn("Animals", "ID", 2147483647, "tab\there");
  }
  StartForm();
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').left(200).toStdString();
  LogInAs(QStringLiteral("boss"));
  ASSERT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);

  // Browse: every animal listed by its name, each picked shows its details and picture step.
  Form->pctMain->SetActivePage(Form->tbsAdopt);
  TBrowsePage& browse = Form->BrowsePage();
  browse.btnBrowseSearchClick();
  EXPECT_EQ(browse.lbxBrowseResults->Items().size(), qsizetype(animals.size()));
  for (int i = 0; i < browse.lbxBrowseResults->Items().size(); ++i) {
    SCOPED_TRACE(browse.lbxBrowseResults->Items().at(i).left(20).toStdString());
    browse.lbxBrowseResults->SetItemIndex(i);
    browse.lbxBrowseResultsListBoxClick();
    EXPECT_EQ(browse.lblBrowseResults->Lines().size(), 6);
    ExpectPaints();
    // The animal page, and an adoption that writes a receipt or says why not.
    Form->AnimalPage().Open();
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsAnimal);
    ExpectPaints();
    Form->AnimalPage().edtAnimalValidate->SetText(Form->AnimalPage().lblAnimalCAPTCHA->Caption());
    Form->AnimalPage().btnAnimalAdoptClick();
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').left(200).toStdString();
    Reports.clear();
    Form->pctMain->SetActivePage(Form->tbsAdopt);
  }

  // The receipt was written, without the adopter's missing phone.
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("gen/boss.html"))));

  // Admin: every row of both tables shows its details.
  Form->pctMain->SetActivePage(Form->tbsAdmin);
  TAdminPage& admin = Form->AdminPage();
  for (const char* table : {"Users", "Animals"}) {
    admin.cbxAdminDB->SetItemIndex(int(admin.cbxAdminDB->Items().indexOf(table)));
    admin.cbxAdminDBChange();
    TTableCursor& cursor = Form->ADOUsers;
    ASSERT_EQ(cursor.TableName(), table);
    for (int row = 1; row <= cursor.RecordCount(); ++row) {
      cursor.SetRecNo(row);
      admin.dbgAdminCellClick();
      EXPECT_FALSE(admin.lblAdminDB->Lines().isEmpty());
      ExpectPaints();
    }
  }
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').left(200).toStdString();
}

TEST_F(HostileRowsTest, TwoHundredThousandAnimalsOfOneNameAreSearchedAndPicked) {
  MakeDatabase({}, {Animal("Solo", "Cat")});
  const int copies = 200000;
  if (OnServer())
    Execute(QStringLiteral("INSERT INTO \"Animals\" (\"AnimalName\", \"Type\", \"Adopt\") "
                           "SELECT 'Rex', 'Dog', true FROM generate_series(1, %1)")
                .arg(copies));
  else
    Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO \"Animals\" (\"AnimalName\", \"Type\", "
                           "\"Adopt\") SELECT 'Rex', 'Dog', 1 FROM n")
                .arg(copies));
  StartForm();
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
  Form->ShowTabs(QStringLiteral("User"));
  Form->pctMain->SetActivePage(Form->tbsAdopt);
  TBrowsePage& browse = Form->BrowsePage();
  browse.cbxBrowseField->SetItemIndex(1);
  browse.edtBrowseSearch->SetText(QStringLiteral("REX"));
  browse.btnBrowseSearchClick();
  const QStringList names = browse.lbxBrowseResults->Items();
  ASSERT_FALSE(names.isEmpty());
  // Equal names are told apart by kind and key.
  EXPECT_TRUE(names.first().startsWith(QStringLiteral("Rex (Dog, ID ")))
      << names.first().toStdString();
  browse.lbxBrowseResults->SetItemIndex(int(names.size()) - 1);
  browse.lbxBrowseResultsListBoxClick();
  EXPECT_EQ(browse.lblBrowseResults->Lines().value(1), "Name: \tRex");
  ExpectPaints();
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
}

// A NUL pasted into a field cannot be stored on every store: it is refused with a message
// that says so, and nothing is stored.
TEST_F(HostileRowsTest, ATextHoldingANulIsRefusedClearlyAndNothingIsStored) {
  MakeDatabase({}, {});
  StartForm();
  Click(Form->LoginPage().btnLRegister);
  TRegisterPage& page = Form->RegisterPage();
  page.edtRegisterUsername->SetText(QStringLiteral("nu") + QChar(0) + QStringLiteral("ll"));
  page.edtRegisterPassword->SetText(QStringLiteral("Abc12345"));
  page.edtRegisterVerify->SetText(QStringLiteral("Abc12345"));
  page.edtRegisterName->SetText(QStringLiteral("New Bie"));
  page.edtRegisterEmail->SetText(QStringLiteral("n@vorns.org"));
  page.edtRegisterAddress->SetText(QStringLiteral("4 New St"));
  RunReported([&] { page.btnRegFinalClick(); });
  ASSERT_EQ(Reports.size(), 1);
  EXPECT_TRUE(Reports[0].contains(QLatin1String("NUL"))) << Reports[0].toStdString();
  EXPECT_TRUE(TableText("Users").isEmpty());
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsRegister);
  // The page stays usable.
  Reports.clear();
  page.edtRegisterUsername->SetText(QStringLiteral("null"));
  page.btnRegFinalClick();
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
  EXPECT_EQ(TableText("Users").size(), 1);
}

} // namespace
