// Registration: the e-mail rule, the page's rows, each refusal with its code and focus in
// the order of the checks, the stored row with its hashed password and untouched phone, the
// new member's login, Enter in every field, Back, and the e-mail indicator.
#include "account_steps.h"

#include "app/edit_page.h"
#include "app/email_rule.h"
#include "app/image_control.h"
#include "app/profile_page.h"
#include "app/register_page.h"
#include "app/shape.h"
#include "platform/password_hash.h"
#include "skin/controls/button.h"
#include "skin/controls/mask_edit.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"
#include "skin/frame/hint.h"

namespace {

TEST(IsValidEmail, NeedsAnAtAndADotSomewhereAfterIt) {
  const struct {
    const char* Text;
    bool Valid;
  } cases[] = {
      {"ann@vorns.org", true}, {"@.", true},  {"a@b@c.d", true},
      {"a@.b", true},          {"", false},   {"ann@vorns", false},
      {"ann.b@c", false},      {".@", false}, {"ann.vorns.org", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidEmail(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
    // The indicator has three colours. An empty text gets the empty colour whatever the rule says;
    // any other text gets the valid or invalid colour as IsValidEmail decides for the same string.
    EXPECT_EQ(EmailIndicatorColor(QString::fromLatin1(c.Text)), !*c.Text  ? kEmailIndicatorEmpty
                                                                : c.Valid ? kEmailIndicatorValid
                                                                          : kEmailIndicatorInvalid)
        << c.Text;
  }
}

// What a visitor types; an empty text leaves its field untouched.
struct TRegistration {
  // There is one text per field, in the page's order from Username to Address.
  QString Username, Password, Verify, FullName, Email, Phone, Address;
};

// This registration passes every check: the two passwords match at seven characters, the e-mail
// has a dot after its at, and the ten phone digits fill the mask.
const TRegistration kNewcomer{"newbie",        "Abc1234",    "Abc1234", "New Bie",
                              "new@vorns.org", "0123456789", "4 New St"};

// Every test here starts with a database holding one member, "sam", which the duplicate-name check
// is measured against.
class RegisterTest : public TAccountTest {
protected:
  void SetUp() override {
    TAccountTest::SetUp();
    // Because it is static, the password is hashed once for the whole test run instead of in every
    // SetUp.
    static const QString samHash = HashPassword(QStringLiteral("HappyPaws7"));
    // This gives one user row and an empty animal list.
    MakeDatabase({{"sam", samHash, "Sam Paws", "sam@vorns.org", "(012)111-2222", "1 Paw Rd",
                   "Default", false, false}},
                 {});
  }

  // The window started and the Register page reached through "Register".
  TRegisterPage& OpenRegister() {
    StartForm();
    // The Register page is reached the way a visitor reaches it, through the Log In page's
    // Register button.
    Click(Form->LoginPage().btnLRegister);
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsRegister);
    return Form->RegisterPage();
  }

  void Fill(const TRegistration& r) {
    TRegisterPage& page = Form->RegisterPage();
    const std::pair<QWidget*, QString> fields[] = {
        {page.edtRegisterUsername, r.Username}, {page.edtRegisterPassword, r.Password},
        {page.edtRegisterVerify, r.Verify},     {page.edtRegisterName, r.FullName},
        {page.edtRegisterEmail, r.Email},       {page.edtRegisterPhone, r.Phone},
        {page.edtRegisterAddress, r.Address}};
    for (const auto& [field, text] : fields) {
      // A cleared member of TRegistration is skipped, so its field keeps its starting text; for
      // the phone that text is the blank mask.
      if (text.isEmpty()) continue;
      // The mask fills from the caret: a user starts the phone number at the front.
      if (field == page.edtRegisterPhone) {
        Type(field, {});
        QTest::keyClick(Typing(field), Qt::Key_Home);
      }
      // For the phone, the digits go in from the first slot because the caret was moved to Home
      // just above.
      Type(field, text);
    }
  }

  // The fields' texts, in the page's order.
  QStringList Fields() const {
    const TRegisterPage& page = Form->RegisterPage();
    // The list follows the same order as TRegistration, so it can be compared with what was typed
    // and with expected literal lists.
    return {page.edtRegisterUsername->Text(), page.edtRegisterPassword->Text(),
            page.edtRegisterVerify->Text(),   page.edtRegisterName->Text(),
            page.edtRegisterEmail->Text(),    page.edtRegisterPhone->Text(),
            page.edtRegisterAddress->Text()};
  }

  // This reads only the fill. The outline is the pen colour, which is checked separately and stays
  // grey.
  QColor IndicatorColor() const { return Form->RegisterPage().shpRegisterEmail->BrushColor(); }
};

TEST_F(RegisterTest, ThePageHoldsItsRowsHintsAndIndicator) {
  TRegisterPage& page = OpenRegister();
  const QWidget* panel = page.pnlRegLayout;
  // The panel has a fixed size and is centred on the sheet within one pixel on each axis, which
  // allows for an odd leftover when halving.
  EXPECT_EQ(panel->size(), QSize(393, 321));
  const QRect sheet = Form->tbsRegister->rect();
  EXPECT_LE(std::abs(panel->geometry().center().x() - sheet.center().x()), 1);
  EXPECT_LE(std::abs(panel->geometry().center().y() - sheet.center().y()), 1);
  EXPECT_EQ(page.lblRegisterHeader->Caption(), "Register");
  EXPECT_FALSE(page.imgRegister->Picture().isNull());

  // Each row gives a label's name and caption, its edit, and that edit's hint. The rows must lie
  // inside the panel and below the bottom edge of the picture.
  ExpectFieldRows(
      panel, page.imgRegister->geometry().bottom(),
      {
          {"lblRegisterUsername", "Username", page.edtRegisterUsername, "Username"},
          {"lblRegisterPassword", "Password", page.edtRegisterPassword, "Password"},
          {"lblRegisterVerify", "Verify Password", page.edtRegisterVerify, "Verify Password"},
          {"lblRegisterName", "Full Name", page.edtRegisterName, "Full Name"},
          {"lblRegisterEmail", "Email Address", page.edtRegisterEmail,
           "Email Address (Must Contain At Symbol Followed By A .)"},
          {"lblRegisterPhone", "Phone Number", page.edtRegisterPhone, "Phone Number (Use a zero)"},
          {"lblRegisterAddress", "Home Address", page.edtRegisterAddress, "Your Home Address"},
      });

  // The indicator: 17 by 19, just right of the e-mail edit, grey inside and out.
  const TShape* indicator = page.shpRegisterEmail;
  EXPECT_EQ(indicator->size(), QSize(17, 19));
  // The indicator starts right of the e-mail edit, with a gap of under eight pixels.
  EXPECT_GT(indicator->x(), page.edtRegisterEmail->geometry().right());
  EXPECT_LT(indicator->x() - page.edtRegisterEmail->geometry().right(), 8);
  EXPECT_LE(
      std::abs(indicator->geometry().center().y() - page.edtRegisterEmail->geometry().center().y()),
      2);
  // The panel's own rectangle contains it, so the indicator is never clipped.
  EXPECT_TRUE(panel->rect().contains(indicator->geometry()));
  EXPECT_EQ(indicator->BrushColor(), kEmailIndicatorEmpty);
  EXPECT_EQ(indicator->PenColor(), kEmailIndicatorEmpty);

  EXPECT_EQ(page.edtRegisterPhone->EditMask(), "(999\\)000-0000;1;_");
  EXPECT_EQ(page.edtRegisterPhone->MaxLength(), 13);
  // The blank text is 13 characters, equal to MaxLength: the literals "(", ")" and "-" stay, and
  // each digit slot shows as a space.
  EXPECT_EQ(page.edtRegisterPhone->Text(), "(   )   -    ");

  // Back at the left, Register at the right, both below the rows.
  EXPECT_EQ(page.btnRegBack->Caption(), "Back");
  EXPECT_EQ(page.btnRegBack->toolTip(), "Back To Login");
  EXPECT_EQ(page.btnRegFinal->Caption(), "Register");
  EXPECT_EQ(page.btnRegFinal->toolTip(), "Register Account");
  EXPECT_EQ(page.btnRegBack->y(), page.btnRegFinal->y());
  EXPECT_LT(page.btnRegBack->geometry().right(), page.btnRegFinal->x());
  EXPECT_GT(page.btnRegBack->y(), page.edtRegisterAddress->geometry().bottom());
  EXPECT_TRUE(panel->rect().contains(page.btnRegFinal->geometry()));
}

TEST_F(RegisterTest, EachRefusalReportsItsCodeAndFocusAndKeepsEverything) {
  // with copies kNewcomer and applies one change to it, so each case differs from a passing
  // registration in exactly what its name says.
  const auto with = [](auto change) {
    TRegistration r = kNewcomer;
    change(r);
    return r;
  };
  const struct {
    const char* Name;
    TRegistration Input;
    int Code;
    // Focus is the object name of the field expected to hold the focus after the refusal.
    const char* Focus;
  } cases[] = {
      // The focus stays where Enter was pressed for the empty fields and the e-mail.
      {"all empty", {}, 426, "edtRegisterAddress"},
      {"address empty", with([](auto& r) { r.Address.clear(); }), 426, "edtRegisterAddress"},
      {"verify empty", with([](auto& r) { r.Verify.clear(); }), 426, "edtRegisterAddress"},
      {"no dot after the at", with([](auto& r) { r.Email = "new.bie@vorns"; }), 425,
       "edtRegisterAddress"},
      // The e-mail is tested before the passwords.
      {"bad e-mail and passwords differing", with([](auto& r) {
         r.Email = "new@vorns";
         r.Verify = "Xyz9876";
       }),
       425, "edtRegisterAddress"},
      {"passwords differing in case", with([](auto& r) { r.Verify = "abc1234"; }), 498,
       "edtRegisterPassword"},
      // Differing is tested before the length.
      {"short and differing", with([](auto& r) {
         r.Password = "abc";
         r.Verify = "abd";
       }),
       498, "edtRegisterPassword"},
      {"six characters", with([](auto& r) {
         r.Password = "Abc123";
         r.Verify = "Abc123";
       }),
       499, "edtRegisterPassword"},
      {"a name differing only in case", with([](auto& r) { r.Username = "SAM"; }), 521,
       "edtRegisterUsername"},
  };
  // Each case opens a fresh window and closes it again, so no banner, focus or typed text leaks
  // into the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRegisterPage& page = OpenRegister();
    // The Users table is captured before the attempt; comparing it afterwards proves a refusal
    // writes nothing.
    const QStringList users = TableText("Users");
    Fill(c.Input);
    // This snapshot proves a refusal leaves every field as typed; nothing is cleared.
    const QStringList typed = Fields();
    // Typing an empty text into Home Address puts the focus there before Enter. That is why the
    // cases checked before the passwords expect the focus to stay in that field.
    Type(page.edtRegisterAddress, {});
    QTest::keyClick(Typing(page.edtRegisterAddress), Qt::Key_Return);
    EXPECT_EQ(BannerCode(), QString::number(c.Code));
    // The console line carries the same code as the banner, as the prefix "ERROR(code):".
    EXPECT_TRUE(ConsoleLines().last().startsWith(QStringLiteral("ERROR(%1):").arg(c.Code)));
    // The expected focus is compared through Typing, which gives the widget inside the field that
    // actually takes the keys.
    EXPECT_EQ(QApplication::focusWidget(), Typing(Find<QWidget>(c.Focus)));
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsRegister);
    EXPECT_EQ(Fields(), typed);
    EXPECT_EQ(TableText("Users"), users);
    CloseForm();
  }
}

// With no database, 493 is the refusal, even though every field is empty and would otherwise give
// 426.
TEST_F(RegisterTest, WithoutTheDatabaseTheFirstRefusalIs493) {
  RemoveDatabase();
  OpenRegister();
  Click(Form->RegisterPage().btnRegFinal);
  EXPECT_EQ(BannerCode(), "493");
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsRegister);
}

TEST_F(RegisterTest, ARegistrationStoresTheHashAndTheNewMemberLogsIn) {
  TRegisterPage& page = OpenRegister();
  // Seven characters pass; the phone is left untouched.
  TRegistration r = kNewcomer;
  // Fill skips the cleared phone, so the stored value is the blank mask text.
  r.Phone.clear();
  Fill(r);
  Click(page.btnRegFinal);
  // An empty banner code means no refusal was shown; if one was, its code is printed.
  EXPECT_TRUE(BannerCode().isEmpty()) << BannerCode().toStdString();
  const QStringList lines = ConsoleLines();
  ASSERT_GE(lines.size(), 2);
  // The last two console lines must be the start and the success of the insert, in that order.
  EXPECT_EQ(lines.mid(lines.size() - 2),
            QStringList({"Began Inserting Data into Users table",
                         "newbie Successfully Inserted Into Users table"}));

  const auto rows = Query(QStringLiteral("SELECT * FROM \"Users\" WHERE \"Username\" = 'newbie'"));
  ASSERT_EQ(rows.size(), 1u);
  const QSqlRecord& row = rows[0];
  const QString stored = row.value("Password").toString();
  // What is stored is a hash, not the typed text. VerifyPassword confirms the hash matches the
  // seven-character password.
  EXPECT_TRUE(IsPasswordHash(stored)) << stored.toStdString();
  EXPECT_TRUE(VerifyPassword(stored, QStringLiteral("Abc1234")));
  EXPECT_EQ(row.value("FullName").toString(), "New Bie");
  EXPECT_EQ(row.value("Email").toString(), "new@vorns.org");
  // The untouched phone is stored as the blank mask text, not as an empty string.
  EXPECT_EQ(row.value("Phone").toString(), "(   )   -    ");
  EXPECT_EQ(row.value("Address").toString(), "4 New St");
  // A self-registration gets "Default" as its picture and is neither an admin nor an employee.
  EXPECT_EQ(row.value("Picture").toString(), "Default");
  EXPECT_FALSE(row.value("Admin").toBool());
  EXPECT_FALSE(row.value("Employee").toBool());
  // The users cursor is left on the new row.
  EXPECT_EQ(Form->ADOUsers.FieldByName("Username").toString(), "newbie");
  // The newcomer registered themselves; the history holds no password.
  EXPECT_EQ(HistoryLines(), QStringList("registered|newbie|Users|" + row.value("ID").toString()));
  EXPECT_TRUE(Query("SELECT * FROM \"History\" WHERE \"After\" LIKE '%Password%'").empty());

  // Back on Log In with the name filled in, the focus in the password edit, which keeps its
  // text; the Register page is empty again.
  TLoginPage& login = Form->LoginPage();
  // Only Log In, Configuration and Console are shown, because the new member is not yet logged in.
  EXPECT_EQ(VisibleTabs(), QStringList({"tbsLogIn", "tbsConfig", "tbsConsole"}));
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
  EXPECT_EQ(login.edtLLogin->Text(), "newbie");
  EXPECT_TRUE(login.edtLPassword->hasFocus());
  // The four characters already in the edit are removed below before the real password is typed.
  EXPECT_EQ(login.edtLPassword->Text(), "8150");
  EXPECT_EQ(Fields(), QStringList({"", "", "", "", "", "(   )   -    ", ""}));

  // End followed by four Backspaces deletes those four characters, which leaves the edit empty.
  QTest::keyClick(login.edtLPassword, Qt::Key_End);
  for (int i = 0; i < 4; ++i) QTest::keyClick(login.edtLPassword, Qt::Key_Backspace);
  QTest::keyClicks(login.edtLPassword, QStringLiteral("Abc1234"));
  QTest::keyClick(login.edtLPassword, Qt::Key_Return);
  // The login succeeds with the typed password, so the stored hash also works through the login
  // path.
  EXPECT_EQ(Form->CurrentUser, "newbie");
  EXPECT_EQ(VisibleTabs(), QStringList({"tbsProfile", "tbsAdopt", "tbsConfig", "tbsConsole"}));
  // The profile shows the blank mask phone exactly as it was stored.
  EXPECT_EQ(Form->ProfilePage().lblProfileTelephone->Caption(), "(   )   -    ");
}

TEST_F(RegisterTest, EnterInEveryFieldRegisters) {
  TRegisterPage& page = OpenRegister();
  QWidget* const fields[] = {page.edtRegisterUsername, page.edtRegisterPassword,
                             page.edtRegisterVerify,   page.edtRegisterName,
                             page.edtRegisterEmail,    page.edtRegisterPhone,
                             page.edtRegisterAddress};
  // With nothing typed each Enter is one refusal of the empty fields; other keys are none.
  for (QWidget* field : fields) {
    SCOPED_TRACE(field->objectName().toStdString());
    // The count of 426 lines is taken before each field, so each Enter must add exactly one line.
    // A Shift press before it, which produces no text, must add none.
    const int before = ConsoleLines().filter(QStringLiteral("ERROR(426)")).size();
    Typing(field)->setFocus();
    QTest::keyClick(Typing(field), Qt::Key_Shift);
    QTest::keyClick(Typing(field), Qt::Key_Return);
    EXPECT_EQ(ConsoleLines().filter(QStringLiteral("ERROR(426)")).size(), before + 1);
  }
  // Filled in, Enter in Home Address registers.
  Fill(kNewcomer);
  QTest::keyClick(Typing(page.edtRegisterAddress), Qt::Key_Return);
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
  EXPECT_EQ(Form->LoginPage().edtLLogin->Text(), "newbie");
  const auto rows =
      Query(QStringLiteral("SELECT \"Phone\" FROM \"Users\" WHERE \"Username\" = 'newbie'"));
  ASSERT_EQ(rows.size(), 1u);
  // The ten digits are stored with the mask's literals: "0123456789" becomes "(012)345-6789".
  EXPECT_EQ(rows[0].value(0).toString(), "(012)345-6789");
}

TEST_F(RegisterTest, TheIndicatorFollowsEveryKeyRelease) {
  TRegisterPage& page = OpenRegister();
  QWidget* email = Typing(page.edtRegisterEmail);
  email->setFocus();
  const struct {
    Qt::Key Key;
    char Char;
    QColor Color;
  } steps[] = {
      {Qt::Key_A, 'a', kEmailIndicatorInvalid},
      {Qt::Key_At, '@', kEmailIndicatorInvalid},
      {Qt::Key_B, 'b', kEmailIndicatorInvalid},
      {Qt::Key_Period, '.', kEmailIndicatorValid},
      {Qt::Key_C, 'c', kEmailIndicatorValid},
      {Qt::Key_Backspace, 0, kEmailIndicatorValid},
      {Qt::Key_Backspace, 0, kEmailIndicatorInvalid},
      {Qt::Key_Backspace, 0, kEmailIndicatorInvalid},
      {Qt::Key_Backspace, 0, kEmailIndicatorInvalid},
      {Qt::Key_Backspace, 0, kEmailIndicatorEmpty},
  };
  for (const auto& step : steps) {
    // Printable steps send their character; Backspace steps have Char 0 and send the key.
    if (step.Char)
      QTest::keyClick(email, step.Char);
    else
      QTest::keyClick(email, step.Key);
    SCOPED_TRACE(page.edtRegisterEmail->Text().toStdString());
    EXPECT_EQ(IndicatorColor(), step.Color);
    // The indicator paints its colour.
    const QImage shown = page.shpRegisterEmail->grab().toImage();
    // The centre pixel of a grab of the shape shows that the colour is actually painted, not only
    // held as a property.
    EXPECT_EQ(QColor(shown.pixel(shown.rect().center())), step.Color);
  }
  // The outline stays grey.
  EXPECT_EQ(page.shpRegisterEmail->PenColor(), kEmailIndicatorEmpty);

  // Back leaves the colour; a key in any other field recolours from the e-mail field.
  Type(page.edtRegisterEmail, QStringLiteral("x@y"));
  // "x@y" has no dot after its at, so it is invalid.
  EXPECT_EQ(IndicatorColor(), kEmailIndicatorInvalid);
  Click(page.btnRegBack);
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
  // Back clears every field, with the phone returning to its blank mask. The colour is left as it
  // was, because only a key release recolours the indicator.
  EXPECT_EQ(Fields(), QStringList({"", "", "", "", "", "(   )   -    ", ""}));
  EXPECT_EQ(IndicatorColor(), kEmailIndicatorInvalid);
  Click(Form->LoginPage().btnLRegister);
  Type(page.edtRegisterVerify, QStringLiteral("z"));
  // A key released in Verify recolours from the e-mail field, which is now empty, so the indicator
  // shows the empty colour.
  EXPECT_EQ(IndicatorColor(), kEmailIndicatorEmpty);
}

// Both account forms: a half-typed phone keeps the focus and says why, below the field, and
// how to get out; Esc abandons the change and lets the focus go.
TEST_F(RegisterTest, LeavingAHalfTypedPhoneExplainsTheRefusalOnBothForms) {
  // OpenRegister starts the window. The Edit sheet is made visible by hand below, without any
  // login.
  OpenRegister();
  struct {
    TspSkinTabSheet* Sheet;
    TspSkinMaskEdit* Phone;
    // Next is the field that follows the phone in Tab order; the focus should reach it once the
    // change is abandoned.
    QWidget* Next;
  } forms[] = {
      {Form->tbsRegister, Form->RegisterPage().edtRegisterPhone,
       Form->RegisterPage().edtRegisterAddress},
      {Form->tbsEdit, Form->EditPage().edtEditPhone, Form->EditPage().edtEditAddress},
  };
  TspSkinHint* hint = Form->spSkinHint;
  for (const auto& form : forms) {
    SCOPED_TRACE(form.Sheet->objectName().toStdString());
    form.Sheet->SetTabVisible(true);
    Form->pctMain->SetActivePage(form.Sheet);
    Type(form.Phone, {});
    QTest::keyClick(Typing(form.Phone), Qt::Key_Home);
    // Six of the ten digits leave the mask incomplete, so Tab is refused.
    QTest::keyClicks(Typing(form.Phone), "012345");
    QTest::keyClick(Typing(form.Phone), Qt::Key_Tab);
    // The hint appears asynchronously, so the test waits up to two seconds for it to settle on
    // this phone edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->HintControl() == form.Phone; }, 2000));
    EXPECT_TRUE(Typing(form.Phone)->hasFocus());
    ASSERT_NE(hint->HintWindow(), nullptr);
    EXPECT_TRUE(hint->HintWindow()->isVisible());
    // What the mask expects, then the way out.
    const QStringList lines = hint->HintWindow()->Text().split("\n\r");
    ASSERT_EQ(lines.size(), 2);
    // The first line shows a fully filled example of the mask.
    EXPECT_TRUE(lines[0].contains("(012)345-6789"));
    EXPECT_EQ(lines[1], "Press Esc to abandon the change.");
    // Under the field, where the user is typing.
    EXPECT_EQ(hint->HintWindow()->pos().y(),
              form.Phone->mapToGlobal(QPoint(0, form.Phone->height())).y());

    // Esc: the hint goes, the text is what it was, and the focus may leave.
    QTest::keyClick(Typing(form.Phone), Qt::Key_Escape);
    EXPECT_EQ(hint->HintControl(), nullptr);
    // Esc restores the blank mask text that was there before the six digits.
    EXPECT_EQ(form.Phone->Text(), "(   )   -    ");
    QTest::keyClick(Typing(form.Phone), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Typing(form.Next)->hasFocus(); }, 2000));
    EXPECT_EQ(hint->HintControl(), nullptr);
  }
  // No unexpected reports came in from either form.
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
}

} // namespace
