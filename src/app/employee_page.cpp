/*
 * Builds the Employee page's "Add A Pet" form and inserts one row into Animals when Add is
 * clicked. The constructor lays out six field rows, the sex group, the adoption box and the button
 * on a panel kept centred on the sheet, and binds the button to btnEmployeeAddClick. That handler
 * reads the controls at click time. It first checks for a database, then that every field holds
 * text and the date is valid. Only then does it open Animals and append the row inside a recorded
 * write, so a refused click leaves the table unopened.
 */
#include "app/employee_page.h"

#include "app/error_codes.h"
#include "app/field_rows.h"
#include "app/form_builder.h"
#include "app/page_shell.h"
#include "skin/controls/button.h"
#include "skin/controls/check_radio_box.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/date_edit.h"
#include "skin/controls/edit.h"
#include "skin/controls/label.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"
#include "skin/controls/radio_group.h"
#include "store/field_text.h"
#include "store/history.h"
#include "store/table_cursor.h"

namespace {
// The panel's size. The Add button's bottom edge, 272 + 25 = 297, falls inside the 305 height.
constexpr int kPanelWidth = 377;
constexpr int kPanelHeight = 305;
// The rows below the panel's caption "Add A Pet", then the sex, the check box and "Add".
constexpr int kFirstRow = 34;
// Rows are 27 apart, six pixels more than a field's 21-pixel height.
constexpr int kRowStep = 27;
// The sex group starts below the sixth row: Row(5) = 169, that field ends at 190, and 196 leaves a
// six-pixel gap. The group ends at 240, the check box runs from 244 to 266, and the button starts
// at 272.
constexpr int kSexTop = 196;
constexpr int kSexHeight = 44;
constexpr int kAdoptTop = 244;
constexpr int kAddTop = 272;

// Top of the field row numbered from zero, for example Row(4) = 34 + 4 × 27 = 142 for the check-in
// date.
constexpr int Row(int index) {
  return kFirstRow + index * kRowStep;
}
} // namespace

TEmployeePage::TEmployeePage(TPageShell& shell, TspSkinTabSheet* sheet) : FShell(shell) {
  TspSkinData* skin = shell.SkinData();
  lblEmployeeHeader =
      AddPageHeader(sheet, "lblEmployeeHeader", QStringLiteral("Employee Functions"), skin);
  pnlEmployeeAdd =
      NewControl<TspSkinPanel>(sheet, "pnlEmployeeAdd", {0, 0, kPanelWidth, kPanelHeight}, skin);
  pnlEmployeeAdd->SetCaptionMode(true);
  pnlEmployeeAdd->SetCaption(QStringLiteral("Add A Pet"));
  KeepCentred(pnlEmployeeAdd);
  QWidget* panel = pnlEmployeeAdd;

  edtAddName = NewFieldRow<TspSkinEdit>(panel, "lblAddName", QStringLiteral("Name"), "edtAddName",
                                        Row(0), skin, QStringLiteral("Pet Name"));
  cbxAddType = NewFieldRow<TspSkinComboBox>(panel, "lblAddType", QStringLiteral("Type"),
                                            "cbxAddType", Row(1), skin, QStringLiteral("Pet Type"));
  cbxAddType->SetStyle(TspComboBoxStyle::spcbFixedStyle);
  cbxAddType->SetItems({QStringLiteral("Cat"), QStringLiteral("Dog"), QStringLiteral("Rabbit"),
                        QStringLiteral("Snake"), QStringLiteral("Scorpion")});
  edtAddColour = NewFieldRow<TspSkinEdit>(panel, "lblAddColour", QStringLiteral("Colour"),
                                          "edtAddColour", Row(2), skin);
  edtAddBreed = NewFieldRow<TspSkinEdit>(panel, "lblAddBreed", QStringLiteral("Breed"),
                                         "edtAddBreed", Row(3), skin);
  // The date edit brings the mask "!9999/99/99;1; " (year, month, day) and 10 characters.
  edtAddCheckIn = NewFieldRow<TspSkinDateEdit>(
      panel, "lblAddCheckIn", QStringLiteral("Check In Date"), "edtAddCheckIn", Row(4), skin);
  // Its calendar: a plain month on the panel record, weeks starting on Sunday.
  edtAddCheckIn->SetCalendarWidth(200);
  edtAddCheckIn->SetCalendarHeight(150);
  edtAddCheckIn->SetCalendarSkinDataName(QStringLiteral("panel"));
  edtAddCheckIn->SetFirstDayOfWeek(TspDaysOfWeek::Sun);
  edtAddCheckIn->SetWeekNumbers(false);
  edtAddCheckIn->SetShowToday(false);
  edtAddCheckIn->SetCalendarBoldDays(false);
  edtAddCheckIn->SetCalendarAlphaBlend(false);
  edtAddKennel = NewFieldRow<TspSkinEdit>(panel, "lblAddKennel", QStringLiteral("Kennel ID"),
                                          "edtAddKennel", Row(5), skin);

  rgpAddSex = NewControl<TspSkinRadioGroup>(
      panel, "rgpAddSex", {kRowFieldLeft, kSexTop, kRowFieldWidth, kSexHeight}, skin);
  rgpAddSex->SetCaption(QStringLiteral("Sex"));
  rgpAddSex->SetColumns(2);
  rgpAddSex->SetItems({QStringLiteral("Male"), QStringLiteral("Female")});
  // Male is selected from the start, so Add stores "Male" unless the user picks "Female"; an index
  // of -1 would store empty text.
  rgpAddSex->SetItemIndex(0);
  cbxEmployeeAdopt = NewControl<TspSkinCheckRadioBox>(
      panel, "cbxEmployeeAdopt", {kRowFieldLeft, kAdoptTop, kRowFieldWidth, 22}, skin);
  cbxEmployeeAdopt->SetCaption(QStringLiteral("Up For Adoption"));

  btnEmployeeAdd = NewControl<TspSkinButton>(panel, "btnEmployeeAdd",
                                             {kRowFieldLeft, kAddTop, kRowFieldWidth, 25}, skin);
  btnEmployeeAdd->SetCaption(QStringLiteral("Add"));
  btnEmployeeAdd->setToolTip(QStringLiteral("Add Pet To Database"));
  btnEmployeeAdd->OnClick = [this](QObject*) { btnEmployeeAddClick(); };
}

void TEmployeePage::btnEmployeeAddClick() {
  // 1.
  if (!FShell.HasDatabase()) {
    FShell.ShowError(ErrorCodes::DatabaseNotFound);
    return;
  }
  // 2. In the form's order; a check-in text that forms no date (empty, month 13...) counts
  // as missing.
  const bool filled = !edtAddName->Text().isEmpty() && !cbxAddType->Text().isEmpty() &&
                      !edtAddColour->Text().isEmpty() && !edtAddBreed->Text().isEmpty() &&
                      edtAddCheckIn->IsValidDate() && !edtAddKennel->Text().isEmpty();
  // Focus goes back to the name field whichever field was empty.
  if (!filled) {
    FShell.ShowError(ErrorCodes::NoTextInAddFields);
    edtAddName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // 3. The kennel ID is text: leading zeros stay.
  TTableCursor& animals = FShell.Cursor();
  // The table is opened on the shell's cursor only after both checks pass, so refused input never
  // touches the cursor.
  FShell.OpenTable(animals, QStringLiteral("Animals"));
  RunRecordedWrite(animals.ConnectionName(), QStringLiteral("Animals"),
                   THistoryActor::OnThisWorkstation(FShell.CurrentAccount()),
                   THistoryAction::AnimalAdded, [&](THistoryRecorder& history) {
                     // Each value is read from its control again here, inside the write, not from
                     // copies made during the check.
                     animals.Append();
                     animals.SetField(QStringLiteral("AnimalName"), edtAddName->Text());
                     animals.SetField(QStringLiteral("Type"), cbxAddType->Text());
                     animals.SetField(QStringLiteral("Colour"), edtAddColour->Text());
                     animals.SetField(QStringLiteral("Breed"), edtAddBreed->Text());
                     // Sex is stored as the chosen item's caption, not as its index.
                     const int sex = rgpAddSex->ItemIndex();
                     animals.SetField(QStringLiteral("Sex"),
                                      sex >= 0 ? rgpAddSex->Items().at(sex) : QString());
                     animals.SetField(QStringLiteral("CheckIn"), edtAddCheckIn->Date());
                     animals.SetField(QStringLiteral("Adopt"), cbxEmployeeAdopt->Checked());
                     animals.SetField(QStringLiteral("KennelID"), edtAddKennel->Text());
                     animals.Post();
                     // The ID is read after Post, from the row just posted, so the history entry
                     // names the new animal.
                     history.Written(FieldAsInteger(animals.FieldByName(QStringLiteral("ID"))));
                   });
  // 4. and 5.
  FShell.LogMessage(QStringLiteral("Added successfully!"));
  // Reached only when RunRecordedWrite returns normally. The fields keep their contents for the
  // next animal.
  FShell.ShowPage(TAppPage::Profile);
}
