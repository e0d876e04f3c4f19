// Adding animals: the Employee page's rows, each refusal (a missing field, an empty or
// invalid check-in date) in the order of the checks, and the stored rows with the date, the
// kennel ID as typed, the chosen sex and the adoption flag.
#include "account_steps.h"

#include "app/employee_page.h"
#include "skin/controls/button.h"
#include "skin/controls/check_radio_box.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/date_edit.h"
#include "skin/controls/month_calendar.h"
#include "skin/controls/panel.h"
#include "skin/controls/popup_calendar.h"
#include "skin/controls/radio_group.h"

#include <QDate>

namespace {

// What an employee types; an empty text (or no type key) leaves its field untouched.
struct TAddition {
  QString Name;
  // The key is pressed in the focused type box, and 0 skips the box. In kRex, 'D' selects "Dog".
  char TypeKey = 0;
  // CheckIn holds digits only, which fill the year, month and day of the masked field. "20240301"
  // is stored as 1 March 2024.
  QString Colour, Breed, CheckIn, Kennel;
};

// The kennel ID is "007", so the stored text must keep its leading zeros.
const TAddition kRex{"Rex", 'D', "Brown", "Boxer", "20240301", "007"};

class EmployeeTest : public TAccountTest {
protected:
  void SetUp() override {
    TAccountTest::SetUp();
    // The database holds one employee account and one animal. Rows added later therefore start at
    // index 1 of Animals().
    MakeDatabase({{"staff", "Keeper!77", "Staff Member", "staff@vorns.org", "(012)333-4444",
                   "2 Low St", "Default", false, true}},
                 {Animal("Ann", "Rabbit")});
  }

  // Logged in as an employee, on the Employee page through its tab.
  TEmployeePage& OpenEmployee() {
    StartForm();
    LogIn(QStringLiteral("staff"), QStringLiteral("Keeper!77"));
    ClickEmployeeTab();
    return Form->EmployeePage();
  }

  // The tab is clicked at its centre, as a user would. A failed check ends only this helper,
  // though gtest still records it.
  void ClickEmployeeTab() {
    TspSkinPageControl* pages = Form->pctMain;
    QTest::mouseClick(pages, Qt::LeftButton, {},
                      pages->TabRect(Form->tbsEmployee->TabIndex()).center());
    ASSERT_EQ(pages->ActivePage(), Form->tbsEmployee);
  }

  void Fill(const TAddition& a) {
    TEmployeePage& page = Form->EmployeePage();
    if (!a.Name.isEmpty()) Type(page.edtAddName, a.Name);
    if (a.TypeKey) {
      // Key presses go to the focused widget, so the type box takes focus before its key.
      page.cbxAddType->setFocus();
      QTest::keyClick(page.cbxAddType, a.TypeKey);
    }
    if (!a.Colour.isEmpty()) Type(page.edtAddColour, a.Colour);
    if (!a.Breed.isEmpty()) Type(page.edtAddBreed, a.Breed);
    if (!a.CheckIn.isEmpty()) {
      // The field is first typed as empty, then Home puts the cursor at the mask's first position,
      // so the digits fill the year, month and day in order.
      Type(page.edtAddCheckIn, {});
      QTest::keyClick(Typing(page.edtAddCheckIn), Qt::Key_Home);
      QTest::keyClicks(Typing(page.edtAddCheckIn), a.CheckIn);
    }
    if (!a.Kennel.isEmpty()) Type(page.edtAddKennel, a.Kennel);
  }

  std::vector<QSqlRecord> Animals() const {
    // Rows come back ordered by ID, so the seeded animal is first and each added row follows in
    // order.
    return Query(QStringLiteral("SELECT * FROM \"Animals\" ORDER BY \"ID\""));
  }
};

TEST_F(EmployeeTest, ThePageHoldsItsRows) {
  TEmployeePage& page = OpenEmployee();
  EXPECT_EQ(page.lblEmployeeHeader->Caption(), "Employee Functions");
  TspSkinPanel* panel = page.pnlEmployeeAdd;
  EXPECT_EQ(panel->size(), QSize(377, 305));
  EXPECT_EQ(panel->Caption(), "Add A Pet");
  const QRect sheet = Form->tbsEmployee->rect();
  // The panel is centred on the sheet within 1 pixel, which allows for odd widths.
  EXPECT_LE(std::abs(panel->geometry().center().x() - sheet.center().x()), 1);

  // ExpectFieldRows returns the bottom of its last row. The radio group, the adoption box and the
  // button must follow below it, in that order, inside the panel.
  int previousBottom =
      ExpectFieldRows(panel, panel->CaptionRect().bottom(),
                      {
                          {"lblAddName", "Name", page.edtAddName, "Pet Name"},
                          {"lblAddType", "Type", page.cbxAddType, "Pet Type"},
                          {"lblAddColour", "Colour", page.edtAddColour, ""},
                          {"lblAddBreed", "Breed", page.edtAddBreed, ""},
                          {"lblAddCheckIn", "Check In Date", page.edtAddCheckIn, ""},
                          {"lblAddKennel", "Kennel ID", page.edtAddKennel, ""},
                      });
  for (QWidget* below :
       {static_cast<QWidget*>(page.rgpAddSex), static_cast<QWidget*>(page.cbxEmployeeAdopt),
        static_cast<QWidget*>(page.btnEmployeeAdd)}) {
    SCOPED_TRACE(below->objectName().toStdString());
    EXPECT_GT(below->y(), previousBottom);
    EXPECT_TRUE(panel->rect().contains(below->geometry()));
    previousBottom = below->geometry().bottom();
  }

  EXPECT_EQ(page.cbxAddType->Items(), QStringList({"Cat", "Dog", "Rabbit", "Snake", "Scorpion"}));
  EXPECT_EQ(page.cbxAddType->Style(), TspComboBoxStyle::spcbFixedStyle);
  // No type is chosen at first, so an untouched box counts as a missing field.
  EXPECT_EQ(page.cbxAddType->ItemIndex(), -1);
  EXPECT_EQ(page.edtAddCheckIn->EditMask(), "!9999/99/99;1; ");
  // Ten characters hold the eight digits and the two slashes of the mask.
  EXPECT_EQ(page.edtAddCheckIn->MaxLength(), 10);
  EXPECT_EQ(page.rgpAddSex->Caption(), "Sex");
  EXPECT_EQ(page.rgpAddSex->Items(), QStringList({"Male", "Female"}));
  EXPECT_EQ(page.rgpAddSex->Columns(), 2);
  EXPECT_EQ(page.rgpAddSex->ItemIndex(), 0);
  EXPECT_EQ(page.cbxEmployeeAdopt->Caption(), "Up For Adoption");
  EXPECT_FALSE(page.cbxEmployeeAdopt->Checked());
  EXPECT_EQ(page.btnEmployeeAdd->Caption(), "Add");
  EXPECT_EQ(page.btnEmployeeAdd->toolTip(), "Add Pet To Database");
}

TEST_F(EmployeeTest, AMissingFieldOrABadDateIsRefusedAndNothingAdded) {
  // Each case starts from the full kRex entry and changes one field, so only that field causes the
  // refusal.
  const auto with = [](auto change) {
    TAddition a = kRex;
    change(a);
    return a;
  };
  const struct {
    const char* Name;
    TAddition Input;
  } cases[] = {
      {"nothing", {}},
      {"no name", with([](auto& a) { a.Name.clear(); })},
      {"no type", with([](auto& a) { a.TypeKey = 0; })},
      {"no colour", with([](auto& a) { a.Colour.clear(); })},
      {"no breed", with([](auto& a) { a.Breed.clear(); })},
      {"empty date", with([](auto& a) { a.CheckIn.clear(); })},
      {"year only", with([](auto& a) { a.CheckIn = "2024"; })},
      {"month 13", with([](auto& a) { a.CheckIn = "20241301"; })},
      {"29 February 2023", with([](auto& a) { a.CheckIn = "20230229"; })},
      {"no kennel", with([](auto& a) { a.Kennel.clear(); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a fresh window, so text left from one case cannot fill a field in the next.
    TEmployeePage& page = OpenEmployee();
    const QStringList before = TableText("Animals");
    Fill(c.Input);
    Click(page.btnEmployeeAdd);
    // Every refusal gives the same code 426 and message, and focus returns to the name field.
    EXPECT_EQ(BannerCode(), "426");
    EXPECT_TRUE(ConsoleLines().last().startsWith(
        QStringLiteral("ERROR(426):No text in fields:No text found in Add Fields.")));
    EXPECT_EQ(QApplication::focusWidget(), Typing(page.edtAddName));
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsEmployee);
    EXPECT_EQ(TableText("Animals"), before);
    CloseForm();
  }
}

TEST_F(EmployeeTest, EachAddStoresARowAsTypedAndShowsTheProfile) {
  TEmployeePage& page = OpenEmployee();
  Fill(kRex);
  // Female, by a click on its button; "Up For Adoption" left unchecked.
  Click(page.rgpAddSex->Button(1));
  ASSERT_EQ(page.rgpAddSex->ItemIndex(), 1);
  ASSERT_EQ(page.cbxAddType->Text(), "Dog");
  Click(page.btnEmployeeAdd);
  EXPECT_TRUE(BannerCode().isEmpty()) << BannerCode().toStdString();
  EXPECT_EQ(ConsoleLines().last(), "Added successfully!");
  EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
  // After a successful add, the shared data set points at Animals and holds the new row, which the
  // Profile page shows.
  EXPECT_EQ(Form->ADOUsers.TableName(), "Animals");
  EXPECT_EQ(Form->ADOUsers.FieldByName("AnimalName").toString(), "Rex");

  // The fields keep their contents: a second click adds the same animal again, and a third
  // one, checked, is up for adoption.
  ClickEmployeeTab();
  Click(page.btnEmployeeAdd);
  ClickEmployeeTab();
  Click(page.cbxEmployeeAdopt);
  Click(page.btnEmployeeAdd);

  const auto rows = Animals();
  // Four rows: the seeded animal plus three copies of Rex.
  ASSERT_EQ(rows.size(), 4u);
  const bool adopt[] = {false, false, true};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const QSqlRecord& row = rows[i];
    EXPECT_EQ(row.value("AnimalName").toString(), "Rex");
    EXPECT_EQ(row.value("Type").toString(), "Dog");
    EXPECT_EQ(row.value("Colour").toString(), "Brown");
    EXPECT_EQ(row.value("Breed").toString(), "Boxer");
    EXPECT_EQ(row.value("Sex").toString(), "Female");
    EXPECT_EQ(row.value("CheckIn").toDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(row.value("CheckOut").isNull());
    EXPECT_EQ(row.value("Adopt").toBool(), adopt[i - 1]);
    // Text, leading zeros kept.
    EXPECT_EQ(row.value("KennelID").toString(), "007");
    // Each added row gets a new ID.
    EXPECT_NE(row.value("ID"), rows[i - 1].value("ID"));
  }
  // The history lists the newest add first.
  EXPECT_EQ(HistoryLines(),
            QStringList({"animal added|staff|Animals|" + rows[3].value("ID").toString(),
                         "animal added|staff|Animals|" + rows[2].value("ID").toString(),
                         "animal added|staff|Animals|" + rows[1].value("ID").toString()}));
}

TEST_F(EmployeeTest, TheCheckInDateIsPickedFromTheCalendarUnderTheField) {
  TEmployeePage& page = OpenEmployee();
  // The check-in field stays empty, so the calendar opens on the current month.
  Fill({"Rex", 'D', "Brown", "Boxer", "", "12"});
  TspSkinDateEdit* date = page.edtAddCheckIn;
  // The click is sent to the window at the drop-down button's position, mapped into the window's
  // coordinates, so it opens the calendar as a real click would.
  QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {},
                    date->mapTo(Form.get(), date->ButtonRect().center()));
  TspPopupCalendar* calendar = date->Calendar();
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->size(), QSize(200, 150));
  EXPECT_EQ(calendar->SkinDataName(), "panel");
  EXPECT_EQ(calendar->FirstDayOfWeek(), TspDaysOfWeek::Sun);
  // The popup's top-left corner sits directly below the field's bottom-left corner.
  EXPECT_EQ(calendar->mapToGlobal(QPoint(0, 0)), date->mapToGlobal(QPoint(0, date->height())));
  // An empty field opens on today; the previous month's 17th is picked with a step back.
  QTest::mouseClick(calendar->PriorMonthButton(), Qt::LeftButton);
  const TspCalendarGeometry g = calendar->CalendarGeometry();
  QPoint day17;
  // The 6-by-7 grid of rows 1 to 6 is searched for the cell that DayNumber reports as 17. If more
  // than one matches, the last one found is used.
  for (int row = 1; row <= 6; ++row)
    for (int column = 0; column < 7; ++column)
      if (TspSkinMonthCalendar::DayNumber(g, row, column) == 17)
        day17 = calendar->CellRect(g, row, column).center();
  QTest::mouseClick(calendar, Qt::LeftButton, {}, day17);
  EXPECT_FALSE(calendar->isVisible());
  const QDate today = QDate::currentDate();
  // addMonths(-1) moves from January back into the previous year's December. Every month has a
  // 17th, so the expected date is always valid.
  const QDate picked(today.addMonths(-1).year(), today.addMonths(-1).month(), 17);
  EXPECT_EQ(date->Date(), picked);
  Click(page.btnEmployeeAdd);
  EXPECT_TRUE(BannerCode().isEmpty()) << BannerCode().toStdString();
  EXPECT_EQ(Animals().back().value("CheckIn").toDate(), picked);
}

TEST_F(EmployeeTest, WithoutTheDatabaseAddingIsRefusedFirst) {
  RemoveDatabase();
  StartForm();
  // The handler is called with every field empty. Code 493 rather than 426 shows that the database
  // check comes before the field checks.
  Form->EmployeePage().btnEmployeeAddClick();
  EXPECT_EQ(BannerCode(), "493");
}

} // namespace
