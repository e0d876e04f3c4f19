#include "app/admin_page.h"

#include "app/app_fonts.h"
#include "app/detail_text.h"
#include "app/error_codes.h"
#include "app/form_builder.h"
#include "app/image_control.h"
#include "app/list_selection.h"
#include "app/page_shell.h"
#include "app/picture_loading.h"
#include "skin/controls/button.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/db_grid.h"
#include "skin/controls/label.h"
#include "skin/controls/panel.h"
#include "skin/controls/scroll_bar.h"
#include "store/data_source.h"
#include "store/field_text.h"
#include "store/history.h"
#include "store/store_sql.h"
#include "store/table_cursor.h"

#include <QDate>
#include <QEvent>
#include <QLocale>
#include <functional>

namespace {
const QString kUsers = QStringLiteral("Users");
const QString kAnimals = QStringLiteral("Animals");
const QString kUsername = QStringLiteral("Username");
const QString kAdmin = QStringLiteral("Admin");
const QString kEmployee = QStringLiteral("Employee");

// The left column: the picture, the details and the two buttons under them. Delete takes
// the whole column while Promote/Demote is hidden.
constexpr int kLeft = 8;
constexpr int kLeftWidth = 129;
constexpr int kButtonTop = 288;
constexpr int kButtonHeight = 25;
constexpr int kDeleteWidth = 65;
constexpr int kPromoteLeft = kLeft + kLeftWidth - 57;
constexpr int kPromoteWidth = 57;

// The right panel: the chooser, the sort row, the grid with its bars.
constexpr int kGridTop = 66;
constexpr int kGridWidth = 209;
constexpr int kGridHeight = 215;
constexpr int kBarThickness = 16;

// The text of a date column: the date alone, in the platform's short format.
QString DateText(const QVariant& value) {
  const int type = value.typeId();
  if (type == QMetaType::QDate || type == QMetaType::QDateTime)
    return QLocale::system().toString(value.toDate(), QLocale::ShortFormat);
  return FieldAsString(value);
}

// The details line of one column's value; none for a null. The names are the stored ones,
// compared exactly.
QString DetailLine(const QString& column, const QVariant& value) {
  QString text;
  if (column == QLatin1String("ID"))
    text = QString::number(FieldAsInteger(value));
  else if (column == QLatin1String("CheckIn") || column == QLatin1String("CheckOut"))
    text = DateText(value);
  else if (column == QLatin1String("Adopt") || column == kAdmin || column == kEmployee)
    text = FieldAsBoolean(value) ? QStringLiteral("-1") : QStringLiteral("0");
  else
    text = DetailValueText(FieldAsString(value));
  return column + QStringLiteral(": ") + text;
}

// Following the cursor's moves stays quiet about a picture that cannot be read, as about a
// missing one: only the user's own click or key hears of it.
TPictureErrors ReportsFor(TAdminPage::TMissingPicture missing) {
  return missing == TAdminPage::TMissingPicture::Report ? TPictureErrors::Report
                                                        : TPictureErrors::Quiet;
}

TspSkinComboBox* NewList(QWidget* parent, const char* name, const QRect& bounds,
                         TspSkinData* skin) {
  auto* list = NewControl<TspSkinComboBox>(parent, name, bounds, skin);
  list->SetStyle(TspComboBoxStyle::spcbFixedStyle);
  return list;
}

TspSkinScrollBar* NewBar(QWidget* parent, const char* name, TspScrollBarKind kind,
                         const QRect& bounds, TspSkinData* skin) {
  auto* bar = new TspSkinScrollBar(parent);
  bar->SetKind(kind);
  PlaceControl(bar, name, bounds, skin);
  bar->setVisible(false);
  return bar;
}
} // namespace

namespace {
// Tells a function when a widget is shown and hidden.
class TVisibilityWatcher : public QObject {
public:
  TVisibilityWatcher(QWidget* widget, std::function<void(bool)> changed)
      : QObject(widget), FChanged(std::move(changed)) {
    widget->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) FChanged(true);
    if (event->type() == QEvent::Hide) FChanged(false);
    return false;
  }

private:
  std::function<void(bool)> FChanged;
};
} // namespace

TAdminPage::TAdminPage(TPageShell& shell, TspSkinTabSheet* sheet) : FShell(shell) {
  TspSkinData* skin = shell.SkinData();
  lblAdminHeader = AddPageHeader(sheet, "lblAdminHeader", QStringLiteral("Administration"), skin);
  pnlAdminAlign = NewControl<TspSkinPanel>(sheet, "pnlAdminAlign", {0, 0, 393, 321}, skin);
  KeepCentred(pnlAdminAlign);
  QWidget* panel = pnlAdminAlign;

  imgAdminDB = NewControl<TImage>(panel, "imgAdminDB", {kLeft, 8, kLeftWidth, 97}, skin);
  imgAdminDB->SetCenter(true);
  imgAdminDB->SetProportional(true);
  imgAdminDB->SetStretch(true);
  lblAdminDB = new TspSkinTextLabel(panel);
  lblAdminDB->SetAutoSize(false);
  lblAdminDB->SetWordWrap(true);
  PlaceControl(lblAdminDB, "lblAdminDB", {kLeft, 111, kLeftWidth, 171}, skin);
  btnAdminDelete = NewControl<TspSkinButton>(
      panel, "btnAdminDelete", {kLeft, kButtonTop, kDeleteWidth, kButtonHeight}, skin);
  btnAdminDelete->SetCaption(QStringLiteral("Delete"));
  btnAdminPromote = NewControl<TspSkinButton>(
      panel, "btnAdminPromote", {kPromoteLeft, kButtonTop, kPromoteWidth, kButtonHeight}, skin);
  btnAdminPromote->SetCaption(QStringLiteral("Promote"));

  pnlAdminDB = NewControl<TspSkinPanel>(panel, "pnlAdminDB", {144, 8, 241, 305}, skin);
  QWidget* right = pnlAdminDB;
  cbxAdminDB = NewList(right, "cbxAdminDB", {8, 8, 225, 21}, skin);
  cbxAdminDB->SetItems({kUsers, kAnimals});
  cbxAdminDB->SetItemIndex(0);
  lblAdminDBSort = NewLabel(right, "lblAdminDBSort", {8, 36, 30, 21}, skin, QStringLiteral("Sort"));
  lblAdminDBSort->SetLayout(TspTextLayout::tlCenter);
  cbxAdminDBField = NewList(right, "cbxAdminDBField", {40, 36, 110, 21}, skin);
  cbxAdminDBType = NewList(right, "cbxAdminDBType", {154, 36, 79, 21}, skin);
  cbxAdminDBType->SetItems({QStringLiteral("ASC"), QStringLiteral("DESC")});
  cbxAdminDBType->SetItemIndex(0);
  scbAdminDB = NewBar(right, "scbAdminDB", TspScrollBarKind::sbVertical,
                      {8 + kGridWidth, kGridTop, kBarThickness, kGridHeight}, skin);
  scbAdminDBH = NewBar(right, "scbAdminDBH", TspScrollBarKind::sbHorizontal,
                       {8, kGridTop + kGridHeight, kGridWidth, kBarThickness}, skin);
  scbAdminDBH->SetBothMarkerWidth(kBarThickness);

  // The grid shows whatever table the shared cursor has open; the grid itself changes no
  // data.
  dbgAdmin =
      NewControl<TspSkinDBGrid>(right, "dbgAdmin", {8, kGridTop, kGridWidth, kGridHeight}, skin);
  dbgAdmin->SetReadOnly(true);
  dbgAdmin->SetUseSkinFont(true);
  dbgAdmin->SetUseSkinCellHeight(false);
  dbgAdmin->SetDefaultRowHeight(17);
  dbgAdmin->SetGridLineColor(clBtnFace);
  dbgAdmin->SetTitleFont(AppFont(kTahoma, 13), clBtnText);
  dbgAdmin->SetMouseWheelSupport(false);
  dbgAdmin->SetDrawGraphicFields(false);
  dbgAdmin->SetUseColumnsFont(false);
  dbgAdmin->SetColSizingwithLine(false);
  dbgAdmin->SetPickListBoxSkinDataName(QStringLiteral("listbox"));
  dbgAdmin->SetHScrollBar(scbAdminDBH);
  dbgAdmin->SetVScrollBar(scbAdminDB);
  dbgAdmin->SetDataSource(&shell.CursorSource());
  // The grid follows the cursor only while its page shows: every other screen reopens the
  // shared cursor, and a hidden grid would read the whole key list of the table each time
  // (on a server with a million animals, most of a Browse search).
  shell.CursorSource().SetEnabled(sheet->isVisible());
  new TVisibilityWatcher(sheet, [&shell](bool shown) { shell.CursorSource().SetEnabled(shown); });

  // The details follow the current record through every move: the grid's keys, clicks,
  // wheel and bars, sorts, re-reads, and the moves other pages made while this one was
  // hidden (heard when the data source is enabled again).
  shell.CursorSource().OnDataChange = [this](TDataSource*, const QString&) { FollowCurrentRow(); };
  shell.CursorSource().OnStateChange = [this](TDataSource*) { FollowCurrentRow(); };
  // The window's controls go before the cursor closes for the last time.
  QObject::connect(pnlAdminAlign, &QObject::destroyed, [&shell] {
    shell.CursorSource().OnDataChange = nullptr;
    shell.CursorSource().OnStateChange = nullptr;
  });

  // No row is shown yet.
  EnableRowActions(false);
  // Wired after the lists hold their first selections: building the page sorts nothing.
  cbxAdminDB->OnChange = [this](QObject*) { cbxAdminDBChange(); };
  cbxAdminDBField->OnChange = [this](QObject*) { cbxAdminDBFieldChange(); };
  cbxAdminDBType->OnChange = [this](QObject*) { cbxAdminDBFieldChange(); };
  btnAdminDelete->OnClick = [this](QObject*) { btnAdminDeleteClick(); };
  btnAdminPromote->OnClick = [this](QObject*) { btnAdminPromoteClick(); };
  dbgAdmin->OnCellClick = [this](TspColumn*) { dbgAdminCellClick(); };
  dbgAdmin->OnKeyUp = [this](QObject*, int&, Qt::KeyboardModifiers) { dbgAdminKeyUp(); };
}

void TAdminPage::SortDropped() {
  cbxAdminDBType->SetText(QStringLiteral("ASC"));
}

void TAdminPage::FollowCursorTable(bool adminShown) {
  const TTableCursor& cursor = FShell.Cursor();
  FShell.FillFieldList(*cbxAdminDBField, cursor);
  if (adminShown) SelectListItem(*cbxAdminDB, cursor.TableName() == kUsers ? 0 : 1);
}

void TAdminPage::cbxAdminDBChange() {
  TTableCursor& cursor = FShell.Cursor();
  // 1. and 2.
  FShell.OpenTable(cursor, cbxAdminDB->Text());
  FShell.FillFieldList(*cbxAdminDBField, cursor);
  // 3.
  ClearDetails();
  // 4. Promote/Demote is for accounts only.
  const bool users = cursor.TableName() == kUsers;
  btnAdminPromote->setVisible(users);
  btnAdminDelete->resize(users ? kDeleteWidth : kLeftWidth, btnAdminDelete->height());
}

void TAdminPage::cbxAdminDBFieldChange() {
  FShell.Cursor().SetSort(cbxAdminDBField->Text() + QLatin1Char(' ') + cbxAdminDBType->Text());
}

void TAdminPage::dbgAdminCellClick() {
  ShowCurrentRow();
}

void TAdminPage::dbgAdminKeyUp() {
  ShowCurrentRow();
}

bool TAdminPage::HasCurrentRow() const {
  const TTableCursor& cursor = FShell.Cursor();
  return cursor.Active() && !cursor.IsEmpty();
}

bool TAdminPage::ShowsCurrentRow() const {
  if (!FShownRow.isValid() || !HasCurrentRow()) return false;
  const TTableCursor& cursor = FShell.Cursor();
  return cursor.TableName() == FShownTable && cursor.Bookmark() == FShownRow;
}

void TAdminPage::ClearDetails() {
  lblAdminDB->SetLines({});
  imgAdminDB->setVisible(false);
  FShownRow = QVariant();
  FShownTable.clear();
  EnableRowActions(false);
}

void TAdminPage::EnableRowActions(bool enabled) {
  // The buttons act on the row the details show: with none shown they say so by looking
  // disabled, rather than taking a click that does nothing.
  btnAdminDelete->setEnabled(enabled);
  btnAdminPromote->setEnabled(enabled);
}

void TAdminPage::FollowCurrentRow() {
  // Empty details stay empty; a hidden page hears nothing until it shows again.
  if (!FShownRow.isValid() || !FShell.CursorSource().Enabled()) return;
  if (HasCurrentRow())
    ShowCurrentRow(TMissingPicture::Hide);
  else
    ClearDetails();
}

void TAdminPage::ShowCurrentRow(TMissingPicture missing) {
  // An empty table has no row to show: reading its null flags would only raise.
  if (!HasCurrentRow()) return;
  const TTableCursor& cursor = FShell.Cursor();
  FShownTable = cursor.TableName();
  FShownRow = cursor.Bookmark();
  EnableRowActions(true);
  // 1.
  imgAdminDB->setVisible(true);
  lblAdminDB->SetLines({});
  // 2.
  QStringList lines;
  const QStringList columns = cursor.FieldNames();
  for (int i = 0; i < columns.size(); ++i) {
    const QVariant value = cursor.Field(i);
    if (!value.isNull()) lines << DetailLine(columns.at(i), value);
  }
  lblAdminDB->SetLines(lines);
  // 3.
  if (cursor.TableName() == kAnimals)
    ShowAnimalPicture(cursor, missing);
  else
    ShowAccountPicture(cursor, missing);
}

void TAdminPage::ShowAccountPicture(const TTableCursor& users, TMissingPicture missing) {
  // A missing or unreadable file leaves the picture shown before.
  QString picture;
  if (FieldAsBoolean(users.FieldByName(kAdmin))) {
    picture = kAdmin;
    btnAdminPromote->SetCaption(QStringLiteral("Demote"));
  } else if (FieldAsBoolean(users.FieldByName(kEmployee))) {
    picture = kEmployee;
  } else {
    picture = QStringLiteral("Member");
  }
  LoadPicture(FShell, picture, {imgAdminDB}, ReportsFor(missing));
}

void TAdminPage::ShowAnimalPicture(const TTableCursor& animals, TMissingPicture missing) {
  // A row without a kind has no picture: a missing one, reported after the lines show.
  const QString type = FieldTextOrEmpty(animals.FieldByName(QStringLiteral("Type")));
  const TPictureLoad result = LoadPicture(FShell, type, {imgAdminDB}, ReportsFor(missing));
  if (result == TPictureLoad::Shown) return;
  // The picture shown before is another row's.
  imgAdminDB->setVisible(false);
  if (result == TPictureLoad::Missing && missing == TMissingPicture::Report)
    FShell.ShowError(ErrorCodes::ImageNotFound);
}

void TAdminPage::btnAdminDeleteClick() {
  // Only the row the details show is deleted; with none shown (an empty table, a row just
  // deleted, another table chosen) there is nothing the user has looked at to delete.
  if (!ShowsCurrentRow()) return;
  TTableCursor& cursor = FShell.Cursor();
  RunRecordedWrite(cursor.ConnectionName(), cursor.TableName(), Actor(), THistoryAction::Deleted,
                   [&](THistoryRecorder& history) {
                     const qint64 id = FieldAsInteger(cursor.FieldByName(QStringLiteral("ID")));
                     history.Before(id);
                     cursor.Delete();
                     history.Written(id);
                   });
  cursor.Refresh();
  ClearDetails();
}

void TAdminPage::btnAdminPromoteClick() {
  if (!ShowsCurrentRow()) return;
  TTableCursor& cursor = FShell.Cursor();
  // 1. The login finds accounts without regard to the case of A to Z, so the administrator's
  // own row is the one whose name matches theirs in any such capitals.
  const QString name = FieldTextOrEmpty(cursor.FieldByName(kUsername));
  if (FoldAToZ(name) == FoldAToZ(FShell.CurrentAccount())) {
    FShell.ShowError(ErrorCodes::CantDemoteSelf);
  } else {
    // 2. and 3.
    const bool employee = FieldAsBoolean(cursor.FieldByName(kEmployee));
    // An employee becomes an administrator and a member an employee; an administrator steps
    // down to employee.
    const bool promoted = employee || !FieldAsBoolean(cursor.FieldByName(kAdmin));
    RunRecordedWrite(cursor.ConnectionName(), cursor.TableName(), Actor(),
                     promoted ? THistoryAction::Promoted : THistoryAction::Demoted,
                     [&](THistoryRecorder& history) {
                       const qint64 id = FieldAsInteger(cursor.FieldByName(QStringLiteral("ID")));
                       history.Before(id);
                       cursor.Edit();
                       cursor.SetField(kAdmin, employee);
                       cursor.SetField(kEmployee, !employee);
                       cursor.Post();
                       history.Written(id);
                     });
    cursor.Refresh();
    btnAdminPromote->SetCaption(employee ? QStringLiteral("Demote") : QStringLiteral("Promote"));
  }
  // 4.
  ShowCurrentRow();
}

THistoryActor TAdminPage::Actor() const {
  return THistoryActor::OnThisWorkstation(FShell.CurrentAccount());
}
