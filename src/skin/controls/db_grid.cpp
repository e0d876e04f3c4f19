// The data grid's columns and layout, and what it does when its data link reports.
#include "skin/controls/db_grid.h"

#include "skin/controls/inplace_edit.h"
#include "skin/controls/scroll_bar.h"
#include "store/field_text.h"
#include "store/table_cursor.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QStyle>
#include <algorithm>

namespace {

// Characters a field of each kind is shown with; the store keeps no text sizes, so text
// fields take a width that shows a name or a short phrase.
int DisplayWidth(TFieldKind kind) {
  // Other, and any kind not listed, leaves the switch and takes the 10-character width below.
  switch (kind) {
  case TFieldKind::Integer:
  case TFieldKind::Float:
  case TFieldKind::Date:
    return 10;
  case TFieldKind::DateTime:
    return 18;
  case TFieldKind::Boolean:
    return 5;
  case TFieldKind::Text:
    return 15;
  case TFieldKind::Other:
    break;
  }
  return 10;
}

} // namespace

// Linear search by QVariant equality; the list is unordered and small, one entry per marked row.
bool TspBookmarkList::Contains(const QVariant& bookmark) const {
  return std::find(FItems.begin(), FItems.end(), bookmark) != FItems.end();
}

// Adds the bookmark when absent and removes its first match when present, so a list filled only
// through Toggle holds each bookmark once.
void TspBookmarkList::Toggle(const QVariant& bookmark) {
  const auto at = std::find(FItems.begin(), FItems.end(), bookmark);
  if (at == FItems.end())
    FItems.push_back(bookmark);
  else
    FItems.erase(at);
}

TspSkinCustomDBGrid::TspSkinCustomDBGrid(QWidget* parent) : TspSkinCustomGrid(parent) {
  FTitleFont = font();
  // The editor exists before the first layout, because LayoutColumns and the sync steps it calls
  // read FEditor.
  FEditor = new TspSkinInplaceEdit(this);
  // Korean input edits in place at once.
  if (QLocale::system().language() == QLocale::Korean) FOptions |= dgAlwaysShowEditor;
  // Maps the options, the Korean default included, onto the base grid's options before the first
  // layout; with no data source that layout leaves no columns and one grid column.
  SetInternalOptions();
  LayoutColumns();
}

TspSkinCustomDBGrid::~TspSkinCustomDBGrid() {
  // Set first so that LayoutColumns and the link notifications raised while the editor and data
  // source are torn down return at once.
  FDestroying = true;
  // The editor goes first: losing the focus as the grid's children are destroyed, it would
  // call back into a grid that is half gone.
  delete FEditor;
  FEditor = nullptr;
  // Detaching runs after the editor is gone; any LinkActive it raises returns early on
  // FDestroying.
  FDataLink.SetDataSource(nullptr);
}

// --- Properties -----------------------------------------------------------------------------

void TspSkinCustomDBGrid::SetDataSource(TDataSource* value) {
  if (value == FDataLink.DataSource()) return;
  FDataLink.SetDataSource(value);
}

void TspSkinCustomDBGrid::SetInternalOptions() {
  TspDBGridOptions o = FOptions;
  // Row selection excludes editing: with dgRowSelect, neither goEditing nor goAlwaysShowEditor
  // reaches the base grid.
  if (o & dgRowSelect) o &= ~(dgEditing | dgAlwaysShowEditor);
  // The data grid never sets thumb tracking: the bar moves the data set on release.
  TspGridOptions g = 0;
  if (o & dgEditing) g |= goEditing;
  if (o & dgAlwaysShowEditor) g |= goAlwaysShowEditor;
  if (o & dgColLines) g |= goFixedVertLine | goVertLine;
  if (o & dgRowLines) g |= goFixedHorzLine | goHorzLine;
  // Column resizing also allows dragging columns by their titles.
  if (o & dgColumnResize) g |= goColSizing | goColMoving;
  if (o & dgTabs) g |= goTabs;
  if (o & dgRowSelect) g |= goRowSelect;
  SetGridOptions(g);
}

void TspSkinCustomDBGrid::SetOptions(TspDBGridOptions value) {
  // Masked before comparing, so FOptions never holds editing together with row selection. Example:
  // FOptions has dgRowSelect; setting dgRowSelect | dgEditing masks to dgRowSelect, changed is 0,
  // nothing happens.
  if (value & dgRowSelect) value &= ~(dgEditing | dgAlwaysShowEditor);
  const TspDBGridOptions changed = value ^ FOptions;
  if (!changed) return;
  FOptions = value;
  // Only turning multi-select off drops the marked rows; turning it on starts from whatever was
  // kept.
  if ((changed & dgMultiSelect) && !(value & dgMultiSelect)) FSelectedRows.Clear();
  SetInternalOptions();
  // Options that change row heights, fixed cells or cell drawing need a full layout; the rest
  // (dgTabs, dgMultiSelect, dgConfirmDelete and others) only repaint.
  if (changed & (dgEditing | dgAlwaysShowEditor | dgTitles | dgIndicator | dgColLines | dgRowLines |
                 dgRowSelect | dgAlwaysShowSelection))
    LayoutColumns();
  else
    update();
}

void TspSkinCustomDBGrid::SetReadOnly(bool value) {
  FReadOnly = value;
  // A hidden editor picks up the read-only state the next time ShowEditor opens it.
  if (FEditor && FEditor->isVisible()) FEditor->setReadOnly(value);
}

void TspSkinCustomDBGrid::SetDefaultRowHeight(int value) {
  // The layout that follows may replace this height with the skin's or the font's when
  // UseSkinCellHeight holds.
  TspSkinCustomGrid::SetDefaultRowHeight(value);
  LayoutColumns();
}

void TspSkinCustomDBGrid::SetTitleFont(const QFont& value, TColor color) {
  FTitleFont = value;
  FTitleFontColor = color;
  // The title font sets the title row's height, so a new layout is only needed while titles are
  // shown.
  if (FOptions & dgTitles) LayoutColumns();
  update();
}

void TspSkinCustomDBGrid::SetDrawGraphicFields(bool value) {
  FDrawGraphicFields = value;
  update();
}

void TspSkinCustomDBGrid::SetUseColumnsFont(bool value) {
  FUseColumnsFont = value;
  update();
}

void TspSkinCustomDBGrid::SetIndicatorImageList(TspImageList* value) {
  FIndicatorImageList = value;
  LayoutColumns();
}

void TspSkinCustomDBGrid::SetFont(const QFont& value) {
  TspSkinCustomGrid::SetFont(value);
  LayoutColumns();
}

void TspSkinCustomDBGrid::SetSelectedIndex(int value) {
  // Column indexes count from the first data column, grid columns from the indicator: index 0 with
  // the indicator shown is grid column 1.
  MoveColumn(value + FIndicatorOffset);
}

TspColumn* TspSkinCustomDBGrid::SelectedColumn() const {
  // On the indicator column SelectedIndex is -1, which yields no column.
  const int k = SelectedIndex();
  return k >= 0 && k < FColumns.Count() ? FColumns[k] : nullptr;
}

bool TspSkinCustomDBGrid::CanEdit() const {
  return !FReadOnly && (FOptions & dgEditing) && DataSet();
}

QString TspSkinCustomDBGrid::CellText(int record, const TspColumn& column) const {
  // `record` is a slot in the link's window of buffered records, not a position in the whole data
  // set.
  const QVariant value = FDataLink.Value(record, column.FieldIndex());
  // A null value (an empty date, a field never set) shows as an empty cell.
  if (value.isNull()) return {};
  return FieldAsString(value);
}

// --- Fonts ----------------------------------------------------------------------------------

QFont TspSkinCustomDBGrid::DataFont(const TspColumn* column) const {
  const TspDataSkinGridControl* rec = GridRecord();
  // A column's own font applies only when UseColumnsFont is on; otherwise, and for null, the grid
  // font is used.
  const QFont base = FUseColumnsFont && column ? column->Font() : Font();
  if (rec && UseSkinFont())
    return ::SkinFont(true, rec->fontname, rec->fontheight, rec->fontstyle, base);
  return base;
}

QFont TspSkinCustomDBGrid::HeaderFont(const TspColumn* column) const {
  const TspDataSkinGridControl* rec = GridRecord();
  // Title fonts come from each column's title, whatever UseColumnsFont says; with no column, the
  // grid's title font.
  const QFont base = column ? column->Title().Font() : FTitleFont;
  if (rec && UseSkinFont())
    return ::SkinFont(true, rec->fixedfontname, rec->fixedfontheight, rec->fixedfontstyle, base);
  return base;
}

int TspSkinCustomDBGrid::DefaultColumnWidth(const TspColumn& column) const {
  const TTableCursor* cursor = DataSet();
  // Unbound columns, or no active data set, take the grid's default width.
  if (!cursor || column.FieldIndex() < 0) return DefaultColWidth();
  const QFontMetrics data(DataFont(&column));
  const TFieldKind kind = cursor->FieldKind(column.FieldIndex());
  // Example: '0' 7 pixels wide, an Integer field: 7 * 10 + 4 = 74 pixels.
  int w = data.horizontalAdvance(QLatin1Char('0')) * DisplayWidth(kind) + 4;
  // Dates take the locale's short format, which may spell the month out.
  if (kind == TFieldKind::Date || kind == TFieldKind::DateTime) {
    // Day, month and each time part have two digits, so no part of the formatted sample is
    // shortened.
    const QDateTime sample(QDate(2000, 12, 28), QTime(23, 59, 59));
    const QVariant value = kind == TFieldKind::Date ? QVariant(sample.date()) : QVariant(sample);
    w = std::max(w, data.horizontalAdvance(FieldAsString(value)) + 8);
  }
  if (FOptions & dgTitles) {
    // A skin's title text rectangle insets the caption further.
    const TspDataSkinGridControl* rec = GridRecord();
    // Example: text rect Left 3, fixed cell 80 wide, text rect Right 75: 3 + 2 + max(80 - 75, 0) =
    // 10 pixels.
    const int inset =
        rec ? rec->fixedcelltextrect.Left + 2 +
                  std::max(rec->fixedcellrect.Width() - rec->fixedcelltextrect.Right, 0)
            : 0;
    w = std::max(w, QFontMetrics(HeaderFont(&column)).horizontalAdvance(column.Title().Caption()) +
                        4 + inset);
  }
  return w;
}

// --- Layout ---------------------------------------------------------------------------------

void TspSkinCustomDBGrid::LayoutColumns() {
  // FLayingOut stops nested layouts raised by the setters called below.
  if (FLayingOut || FDestroying) return;
  if (FLayoutLock > 0) {
    // While locked, the request is only noted; ColumnSized clears the note after its own lock.
    FLayoutPending = true;
    return;
  }
  FLayingOut = true;
  FLayoutPending = false;
  FIndicatorOffset = FOptions & dgIndicator ? 1 : 0;
  const TTableCursor* cursor = DataSet();
  // Only default columns are rebuilt from the fields; other column states keep their columns and
  // are just rebound below.
  if (FColumns.State() == TspDBGridColumnsState::csDefault) {
    const QStringList names = cursor ? cursor->FieldNames() : QStringList();
    // One column per field. Columns whose field is still there keep their place and width (a
    // column moved by its title stays where the user put it); the other fields' columns are
    // added after them in field order.
    auto& items = FColumns.FItems;
    std::vector<std::unique_ptr<TspColumn>> next;
    // Each kept column is moved out and leaves a null slot; columns whose field is gone are
    // destroyed when items is replaced. Example: columns [B, A], fields [A, B, C] gives [B, A, C].
    for (auto& column : items)
      if (column && names.contains(column->FieldName())) next.push_back(std::move(column));
    for (const QString& name : names) {
      const bool shown = std::any_of(next.begin(), next.end(),
                                     [&](const auto& c) { return c->FieldName() == name; });
      if (shown) continue;
      next.push_back(std::make_unique<TspColumn>(this));
      next.back()->SetFieldName(name);
    }
    items = std::move(next);
  }
  // Rebinds every column by name; with no active cursor each index becomes -1, which drawing and
  // editing treat as unbound.
  for (int i = 0; i < FColumns.Count(); ++i)
    FColumns[i]->SetFieldIndex(cursor ? cursor->FieldIndex(FColumns[i]->FieldName()) : -1);

  // The grid keeps at least one column even when no columns exist.
  SetColCount(std::max(FColumns.Count() + FIndicatorOffset, 1));
  SetFixedCols(FIndicatorOffset);
  FTitleOffset = FOptions & dgTitles ? 1 : 0;
  // Cleared around SyncRowCount because it returns while FLayingOut is set, then set again to keep
  // the remaining steps from nesting.
  FLayingOut = false;
  SyncRowCount();
  FLayingOut = true;

  const TspDataSkinGridControl* rec = GridRecord();
  const int lines = FOptions & dgRowLines ? GridLineWidth() : 0;
  if (UseSkinCellHeight()) {
    // Without a skin record: font height + 3 + line width, e.g. 16 + 3 + 1 = 20 pixels.
    const int h =
        rec ? rec->selectcellrect.Height() : QFontMetrics(DataFont(nullptr)).height() + 3 + lines;
    TspSkinCustomGrid::SetDefaultRowHeight(h);
  }
  if (FTitleOffset > 0) {
    int h = 0;
    // The title row takes the tallest title; an expanded column's title is at least a scroll bar
    // thick; with no columns, the title font's height is used.
    const auto titleHeight = [&](const TspColumn* column) {
      if (rec && UseSkinFont()) return rec->fixedcellrect.Height();
      int th = QFontMetrics(HeaderFont(column)).height() + 4;
      if (column && column->Expanded())
        th = std::max(th, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
      return th;
    };
    for (int i = 0; i < FColumns.Count(); ++i) h = std::max(h, titleHeight(FColumns[i]));
    if (FColumns.Count() == 0) h = titleHeight(nullptr);
    SetRowHeights(0, h);
  }

  for (int i = 0; i < FColumns.Count(); ++i) {
    const TspColumn* column = FColumns[i];
    const int col = i + FIndicatorOffset;
    // Hidden columns stay in the grid with zero width, so grid columns and column indexes stay
    // aligned.
    SetColWidths(col, column->Showing() ? column->Width() : 0);
    // The store assigns the shelter tables' key, ID: nobody types it.
    const bool fieldEditable = cursor && column->FieldIndex() >= 0 &&
                               column->FieldIndex() != cursor->FieldIndex(QStringLiteral("ID"));
    // ShowEditor reads these tab stops, so a column without one opens its editor read-only.
    SetTabStops(col, column->Showing() && !column->ReadOnly() && fieldEditable);
  }
  if (FIndicatorOffset > 0) {
    // An image list sets the width from its first image (0 when empty); without one, the built-in
    // 11 pixels; the skin's fixed-cell offsets can only widen it.
    int w =
        FIndicatorImageList
            ? FIndicatorImageList->Images.empty() ? 0 : FIndicatorImageList->Images.front().width()
            : kIndicatorWidth;
    if (rec) w = std::max(w, rec->fixedcellleftoffset + rec->fixedcellrightoffset);
    SetColWidths(0, w);
  }
  FLayingOut = false;
  // Runs after the flag is cleared, because SyncCurrentRow returns during a layout.
  SyncCurrentRow();
  SyncScrollRanges();
  update();
}

void TspSkinCustomDBGrid::SyncRowCount() {
  if (FLayingOut) return;
  // Leaves at least one row below the titles before the title rows are made fixed.
  if (FTitleOffset >= RowCount()) SetRowCount(FTitleOffset + 1);
  SetFixedRows(FTitleOffset);
  const int old = RowCount();
  // An inserting data set gets data rows even with no records yet.
  if (FDataLink.Active() && (FDataLink.DataSet()->RecordCount() > 0 ||
                             FDataLink.DataSet()->State() == TDataSetState::dsInsert)) {
    // With 1000 rows set first, VisibleRowCount is taken over a filled grid; the link then buffers
    // that many records (at least 1), and the rows shrink to the buffered records plus the title.
    SetRowCount(1000);
    FDataLink.SetBufferCount(std::max(VisibleRowCount(), 1));
    SetRowCount(FDataLink.RecordCount() + FTitleOffset);
    if (FOptions & dgRowSelect) SetTopRow(FTitleOffset);
    SyncCurrentRow();
  } else {
    // Empty or inactive: a single blank data row below the titles.
    SetRowCount(FTitleOffset + 1);
  }
  // Data rows never scroll as cells: the window of records moves instead.
  SetTopRow(FTitleOffset);
  if (RowCount() != old) update();
}

void TspSkinCustomDBGrid::SyncCurrentRow() {
  if (!FDataLink.Active() || FLayingOut) return;
  // Window slot to grid row: active record 2 with a title row is row 3.
  const int row = FDataLink.ActiveRecord() + FTitleOffset;
  // The row is checked against RowCount because the window can hold more records than rows.
  if (row != Row() && row < RowCount()) {
    if (!(FOptions & dgAlwaysShowEditor)) HideEditor();
    // Keeps the current column but never lands on the indicator.
    MoveCurrent(std::max(Col(), FIndicatorOffset), row, false);
  }
  // Runs even when the row is unchanged, so the editor follows edits to the current record.
  RefreshEditor();
}

// --- Link notifications ---------------------------------------------------------------------

void TspSkinCustomDBGrid::LinkActive(bool active) {
  if (FDestroying) return;
  // Both ways the marked rows are dropped: their bookmarks belong to the data set that was there
  // before.
  if (!active) HideEditor();
  FSelectedRows.Clear();
  LayoutColumns();
  SyncVerticalBar();
  if (active && (FOptions & dgAlwaysShowEditor)) ShowEditor();
}

void TspSkinCustomDBGrid::DataChanged() {
  if (FDestroying) return;
  // Rows are resized first so the current row computed next fits inside them.
  SyncRowCount();
  SyncVerticalBar();
  SyncCurrentRow();
  RefreshEditor();
  update();
}

void TspSkinCustomDBGrid::RecordChanged(const QString&) {
  // The field name is not used: the editor is refreshed whichever field changed.
  RefreshEditor();
  update();
}

void TspSkinCustomDBGrid::EditingChanged() {
  update();
}

void TspSkinCustomDBGrid::RefreshEditor() {
  if (!FEditor || !FEditor->isVisible()) return;
  const TspColumn* column = SelectedColumn();
  const QString text = column ? CellText(FDataLink.ActiveRecord(), *column) : QString();
  // A user's pending change is never overwritten; only an unchanged editor showing stale text is
  // reset over the current cell.
  if (!FEditor->Changed() && FEditor->text() != text)
    FEditor->ShowOver(VisibleCellRect(Col(), Row()), text, DataFont(column), FEditor->isReadOnly());
}

bool TspSkinCustomDBGrid::EditorShowing() const {
  return FEditor && FEditor->isVisible();
}

void TspSkinCustomDBGrid::ShowEditor() {
  const TspColumn* column = SelectedColumn();
  // Nothing to edit without an active link, a bound current column and at least one buffered
  // record.
  if (!FDataLink.Active() || !column || FDataLink.RecordCount() == 0) return;
  if (!(FOptions & dgEditing) || (FOptions & dgRowSelect)) return;
  const QRect cell = VisibleCellRect(Col(), Row());
  // A cell scrolled out of view gets no editor.
  if (cell.isEmpty()) return;
  const TTableCursor* cursor = FDataLink.DataSet();
  // Boolean cells toggle with a click instead.
  if (column->FieldIndex() < 0 || cursor->FieldKind(column->FieldIndex()) == TFieldKind::Boolean)
    return;
  const bool readOnly = FReadOnly || column->ReadOnly() || !TabStops(Col());
  TspEditButton button = TspEditButton::None;
  // An explicit ellipsis wins; auto style shows a drop-down only when the column has a pick list.
  if (column->ButtonStyle() == TspColumnButtonStyle::cbsEllipsis)
    button = TspEditButton::Ellipsis;
  else if (column->ButtonStyle() == TspColumnButtonStyle::cbsAuto && !column->PickList().isEmpty())
    button = TspEditButton::DropDown;
  FEditor->SetButton(button);
  FEditor->ShowOver(cell, CellText(FDataLink.ActiveRecord(), *column), DataFont(column), readOnly);
  // The grid gets the focus back from HideEditor, if the editor had it.
  FEditor->setFocus();
  if (OnShowEditor) OnShowEditor(this);
  update();
}

void TspSkinCustomDBGrid::UpdateData() {
  // Writes only a visible, writable editor holding a change, and only while CanEdit holds.
  if (!FEditor || !FEditor->isVisible() || FEditor->isReadOnly() || !FEditor->Changed() ||
      !CanEdit())
    return;
  const TspColumn* column = SelectedColumn();
  if (!column || column->FieldIndex() < 0) return;
  TTableCursor* cursor = DataSet();
  // Puts the data set into editing before the field is set by name from the editor's text.
  cursor->Edit();
  cursor->SetField(column->FieldName(), FEditor->text());
  FEditor->Accept();
}

void TspSkinCustomDBGrid::HideEditor() {
  if (!FEditor || !FEditor->isVisible()) return;
  // Read before hiding, because hiding a focused widget moves Qt's focus elsewhere.
  const bool hadFocus = FEditor->hasFocus();
  FEditor->hide();
  if (hadFocus) setFocus();
  if (OnHideEditor) OnHideEditor(this);
  update();
}

void TspSkinCustomDBGrid::ApplySkin() {
  // The base grid applies the skin first, so GridRecord below reads the new skin.
  TspSkinCustomGrid::ApplySkin();
  const TspDataSkinGridControl* rec = GridRecord();
  if (rec && UseSkinCellHeight() && rec->selectcellrect.Height() != DefaultRowHeight())
    TspSkinCustomGrid::SetDefaultRowHeight(rec->selectcellrect.Height());
  LayoutColumns();
}

void TspSkinCustomDBGrid::ColumnSized(int col) {
  const int k = col - FIndicatorOffset;
  if (k >= 0 && k < FColumns.Count()) {
    // A layout raised while the new width is stored is deferred by the lock, and its pending flag
    // is then dropped, so the grid's own sizing is not redone.
    ++FLayoutLock;
    FColumns[k]->SetWidth(ColWidths(col));
    --FLayoutLock;
    FLayoutPending = false;
  }
  SyncScrollRanges();
}

void TspSkinCustomDBGrid::ColumnMoved(int from, int to) {
  const int a = from - FIndicatorOffset, b = to - FIndicatorOffset;
  // Moves involving the indicator column or beyond the columns are ignored.
  if (a < 0 || b < 0 || a >= FColumns.Count() || b >= FColumns.Count()) return;
  // Taken before the move, while Col still names the old place.
  const bool followed = Col() == from;
  auto& items = FColumns.FItems;
  // Example: a = 1, b = 3 turns [A, B, C, D] into [A, C, D, B]; a = 3, b = 1 turns it into [A, D,
  // B, C].
  if (a < b)
    std::rotate(items.begin() + a, items.begin() + a + 1, items.begin() + b + 1);
  else
    std::rotate(items.begin() + b, items.begin() + a, items.begin() + a + 1);
  // Default columns stay default: they keep the user's order while they still follow the
  // data set's fields, another table included.
  LayoutColumns();
  if (followed) MoveCurrent(to, Row(), true);
  // Handlers get column indexes, not grid columns.
  if (OnColumnMoved) OnColumnMoved(this, a, b);
}

void TspSkinCustomDBGrid::SizeChanged() {
  // While locked, the row count is left as it is.
  if (FLayoutLock == 0) SyncRowCount();
  SyncVerticalBar();
  update();
}

void TspSkinCustomDBGrid::TopLeftChanged() {
  if (FEditor && FEditor->isVisible()) {
    const QRect cell = VisibleCellRect(Col(), Row());
    // The editor follows its cell after scrolling, or hides when the cell leaves the view.
    if (cell.isEmpty())
      HideEditor();
    else
      FEditor->setGeometry(cell);
  }
}

void TspSkinCustomDBGrid::Invalidate() {
  update();
}
