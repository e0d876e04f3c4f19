// What moves the data grid's view or answers input: the attached bars kept in step with the
// data set, the scroll commands, scrolling by records, the keyboard, the mouse and the delete
// confirmation.
#include "skin/controls/db_grid.h"
#include "skin/controls/focus_on_press.h"

#include "skin/controls/inplace_edit.h"
#include "skin/controls/scroll_bar.h"
#include "skin/data/skin_data.h"
#include "store/table_cursor.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

// --- Bars -----------------------------------------------------------------------------------

void TspSkinCustomDBGrid::SetVScrollBar(TspSkinScrollBar* value) {
  // The base class attaches the bar first, so that SyncVerticalBar finds it through VScrollBar()
  // and sets its range from the data set rather than from the cell rows.
  TspSkinCustomGrid::SetVScrollBar(value);
  SyncVerticalBar();
}

void TspSkinCustomDBGrid::SetHScrollBar(TspSkinScrollBar* value) {
  // The horizontal bar gets a page size of zero before it is attached, and the vertical bar is
  // synced afterwards because the horizontal bar's SetBoth depends on whether the vertical one is
  // wanted.
  if (value) value->SetPageSize(0);
  TspSkinCustomGrid::SetHScrollBar(value);
  SyncVerticalBar();
}

void TspSkinCustomDBGrid::SyncScrollRanges() {
  // Only the horizontal bar follows the cells; the vertical one follows the data set.
  TspSkinCustomGrid::SyncScrollRanges();
}

void TspSkinCustomDBGrid::SyncVerticalBar() {
  // During destruction the bars and the data link may already be going, so nothing is touched.
  if (FDestroying) return;
  TspSkinScrollBar* bar = VScrollBar();
  bool wanted = false;
  if (bar && FDataLink.Active()) {
    const TTableCursor* cursor = FDataLink.DataSet();
    const int visible = VisibleRowCount();
    const int count = cursor->RecordCount();
    const int recNo = cursor->RecNo();
    // The bar is wanted once the grid's rows reach the visible row count; with no bar or an
    // inactive link it stays unwanted and is hidden below.
    wanted = RowCount() >= visible;
    if (!FDataLink.Sequenced()) {
      // Without sequence numbers the bar has five positions only: 0 at or before the first record,
      // 4 at or past the last, 2 anywhere between. For example record 1 gives 0, record 7 of 7
      // gives 4, record 3 of 7 gives 2; VScroll reads 1 and 3 back as page moves.
      const int position = recNo <= 1 ? 0 : recNo >= count ? 4 : 2;
      bar->SetScrollParams(0, 4, 0, position);
    } else if (recNo != -1) {
      // The range runs from 1 to count + visible - 1 with a page of visible, so the thumb's
      // position is the record number: 100 records and 10 visible rows give a range of 1 to 109
      // with a page of 10. A record number of -1 leaves the bar's previous parameters.
      bar->SetScrollParams(1, count + visible - 1, visible, recNo);
    }
  }
  FVBarWanted = wanted;
  ApplyBarVisibility(bar, wanted);
  // SetBoth tells the horizontal bar whether the vertical one shows beside it; a hidden grid
  // counts as not showing it.
  if (bar && HScrollBar()) HScrollBar()->SetBoth(wanted && !isHidden());
}

void TspSkinCustomDBGrid::VScroll(int code, int position) {
  // Commands are dropped when the grid cannot take focus or has no active data; otherwise the grid
  // takes focus and posts the editor's text before the record moves.
  if (!isEnabled() || focusPolicy() == Qt::NoFocus || !FDataLink.Active()) return;
  if (isVisible()) setFocus();
  UpdateData();
  TTableCursor* cursor = FDataLink.DataSet();
  const int visible = VisibleRowCount();
  switch (code) {
  case SB_LINEUP:
    // Moving back by the active record's index plus one lands on the record just above the first
    // row shown: active record 3 gives MoveBy(-4).
    MoveBy(-(FDataLink.ActiveRecord() + 1));
    break;
  case SB_LINEDOWN:
    // With 10 buffered records and the active one at 3 this moves 7, to the record just below the
    // last row shown.
    MoveBy(FDataLink.RecordCount() - FDataLink.ActiveRecord());
    break;
  case SB_PAGEUP:
    MoveBy(-visible);
    break;
  case SB_PAGEDOWN:
    MoveBy(visible);
    break;
  case SB_THUMBPOSITION:
    // A sequenced thumb position is a record number: at or below 1 goes to the first record, at or
    // past the record count to the last, anything between to that record.
    if (FDataLink.Sequenced()) {
      if (position <= 1)
        cursor->First();
      else if (position < cursor->RecordCount())
        cursor->SetRecNo(position);
      else
        cursor->Last();
    } else {
      // The five-step scale set by SyncVerticalBar: 0 and 4 are the ends, 1 and 3 a page back or
      // forward, and 2 leaves the record where it is.
      switch (position) {
      case 0:
        cursor->First();
        break;
      case 1:
        MoveBy(-visible);
        break;
      case 3:
        MoveBy(visible);
        break;
      case 4:
        cursor->Last();
        break;
      default:
        break;
      }
    }
    break;
  case SB_TOP:
    cursor->First();
    break;
  case SB_BOTTOM:
    cursor->Last();
    break;
  default:
    break;
  }
  // A command that moved nothing still puts the thumb back where the data set is.
  SyncVerticalBar();
}

// --- Scrolling by records -------------------------------------------------------------------

void TspSkinCustomDBGrid::Scroll(int distance) {
  if (FDestroying) return;
  // The row and row count from before the sync decide below whether pixels can be moved instead of
  // repainting everything.
  const int oldRow = Row(), oldRowCount = RowCount();
  // The grid needs a row past the active record: with a title offset of 1 and the active record at
  // 9, fewer than 11 rows triggers a resync.
  if (FDataLink.ActiveRecord() + FTitleOffset >= RowCount()) SyncRowCount();
  SyncVerticalBar();
  SyncCurrentRow();
  // A real move hides the editor so it does not stay over another record, and reopens it when the
  // editor is always shown.
  if (distance != 0) {
    HideEditor();
    if (FOptions & dgAlwaysShowEditor) ShowEditor();
  }
  // Nothing moved, a jump beyond one screen, or a changed row count leaves no old pixels to reuse,
  // so the whole grid is repainted.
  if (distance == 0 || std::abs(distance) > VisibleRowCount() || RowCount() != oldRowCount) {
    update();
    return;
  }
  // The records on screen moved by `distance` rows: move their pixels and repaint only the
  // rows whose look changed with the current record, and the indicator.
  const int rowHeight = DefaultRowHeight() + ((FOptions & dgRowLines) ? GridLineWidth() : 0);
  // Only the area below the title rows is moved, from the first data row's top down.
  const int top = RowTop(FTitleOffset);
  // A distance of 2 with 20-pixel rows shifts the contents 40 pixels up.
  MoveArea(QRect(0, top, width(), height() - top), 0, -distance * rowHeight);
  // The row that held the current record, now shifted by distance, and the new current row are
  // repainted; title rows and rows above the top are skipped.
  for (const int row : {oldRow - distance, Row()})
    if (row >= FTitleOffset && RowTop(row) >= 0) update(QRect(0, RowTop(row), width(), rowHeight));
  // The indicator column is repainted in full because its glyph follows the active record.
  if (FIndicatorOffset > 0) update(QRect(0, top, ColWidths(0) + ColLineWidth(), height() - top));
}

void TspSkinCustomDBGrid::MoveBy(int distance) {
  TTableCursor* cursor = DataSet();
  // A missing data set or a zero distance returns before the editor's text is posted.
  if (!cursor || distance == 0) return;
  UpdateData();
  cursor->MoveBy(distance);
}

void TspSkinCustomDBGrid::MoveColumn(int col) {
  // The column is clamped to the data columns; std::max keeps the upper bound at least
  // FIndicatorOffset, so with an indicator offset of 1 and a single column the range is 1 to 1.
  col = std::clamp(col, FIndicatorOffset, std::max(ColCount() - 1, FIndicatorOffset));
  if (col == Col()) return;
  UpdateData();
  // OnColExit fires before the editor hides and OnColEnter after the move; a column that is
  // already current fires neither.
  if (OnColExit) OnColExit(this);
  HideEditor();
  MoveCurrent(col, Row(), true);
  if (OnColEnter) OnColEnter(this);
}

void TspSkinCustomDBGrid::ClearSelection() {
  // An empty selection returns early and costs no repaint.
  if (!(FOptions & dgMultiSelect) || FSelectedRows.Count() == 0) return;
  FSelectedRows.Clear();
  update();
}

// --- Keyboard -------------------------------------------------------------------------------

bool TspSkinCustomDBGrid::event(QEvent* e) {
  // Tab moves between columns instead of leaving the grid.
  if (e->type() == QEvent::KeyPress && (FOptions & dgTabs) && FDataLink.Active()) {
    // Tab and Backtab are handed to keyPressEvent before the base event handling, which would use
    // them to move focus to the next widget.
    auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & Qt::AltModifier)) {
      keyPressEvent(key);
      return true;
    }
  }
  return TspSkinCustomGrid::event(e);
}

void TspSkinCustomDBGrid::keyReleaseEvent(QKeyEvent* e) {
  int key = e->key();
  // A held key repeats its press only: the release is reported once, when it is let go.
  if (OnKeyUp && !e->isAutoRepeat()) OnKeyUp(this, key, e->modifiers());
  // A key code of 0 still reaches OnKeyUp but is not passed on.
  if (key != 0) TspSkinCustomGrid::keyReleaseEvent(e);
}

void TspSkinCustomDBGrid::keyPressEvent(QKeyEvent* e) {
  int key = e->key();
  if (OnKeyDown) OnKeyDown(this, key, e->modifiers());
  // When the key code is 0 after OnKeyDown, the press is not handled further.
  if (key == 0) return;
  TTableCursor* cursor = DataSet();
  // Without a data set every key goes to the plain grid.
  if (!cursor) {
    TspSkinCustomGrid::keyPressEvent(e);
    return;
  }
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  // What was typed goes into the field before any key moves away from it.
  if (key != Qt::Key_Escape && key != Qt::Key_F2) UpdateData();
  // With right-to-left layout Left and Right are swapped so the arrows move in the direction seen
  // on screen.
  if (layoutDirection() == Qt::RightToLeft) {
    if (key == Qt::Key_Left)
      key = Qt::Key_Right;
    else if (key == Qt::Key_Right)
      key = Qt::Key_Left;
  }
  const bool multi = FOptions & dgMultiSelect;
  const bool rowSelect = FOptions & dgRowSelect;
  // insertedUnchanged is a new record nothing was typed into; atEnd is the cursor on or past its
  // last record.
  const bool insertedUnchanged = cursor->State() == TDataSetState::dsInsert && !cursor->Modified();
  const bool atEnd = cursor->RecNo() >= cursor->RecordCount();
  // Shift with a multi-selection marks the rows passed over.
  const auto markCurrent = [&] {
    if (!multi || !shift) return;
    const QVariant mark = cursor->Bookmark();
    // Marking only what is not yet selected keeps a row passed twice marked instead of toggling it
    // off.
    if (mark.isValid() && !FSelectedRows.Contains(mark)) FSelectedRows.Toggle(mark);
  };
  const auto step = [&](int by) {
    // Without Shift the selection is dropped; with Shift both the record left and the one reached
    // are marked.
    if (!shift) ClearSelection();
    markCurrent();
    MoveBy(by);
    markCurrent();
  };
  const auto firstDataCol = [&] { return FIndicatorOffset; };
  const auto lastDataCol = [&] { return ColCount() - 1; };
  // Zero-width columns are skipped, and the result may fall outside the data columns, which the
  // caller checks: from column 2, with column 3 at width 0, the next column is 4.
  const auto nextCol = [&](int from, int by) {
    int c = from + by;
    while (c >= FIndicatorOffset && c < ColCount() && ColWidths(c) == 0) c += by;
    return c;
  };

  switch (key) {
  case Qt::Key_Up:
    if (ctrl) {
      ClearSelection();
      // Moving back by the active record's index reaches the top row shown.
      MoveBy(-FDataLink.ActiveRecord());
    } else if (insertedUnchanged && atEnd) {
      cursor->Cancel();
    } else {
      step(-1);
    }
    break;
  case Qt::Key_Down:
    if (ctrl) {
      ClearSelection();
      // With 10 buffered records and the active one at 3 this moves 6, to the last row shown.
      MoveBy(FDataLink.RecordCount() - 1 - FDataLink.ActiveRecord());
    } else if (insertedUnchanged) {
      // An untouched inserted record at the end stays as it is, so holding Down appends no further
      // records.
      if (!atEnd) cursor->Cancel();
    } else {
      step(1);
      // Stepping past the last record appends a new one when the grid can edit.
      if (cursor->Eof() && CanEdit()) cursor->Append();
    }
    break;
  case Qt::Key_PageUp:
    ClearSelection();
    if (ctrl)
      MoveBy(-FDataLink.ActiveRecord());
    else
      MoveBy(-VisibleRowCount());
    break;
  case Qt::Key_PageDown:
    ClearSelection();
    if (ctrl)
      MoveBy(FDataLink.RecordCount() - 1 - FDataLink.ActiveRecord());
    else
      MoveBy(VisibleRowCount());
    break;
  case Qt::Key_Home:
  case Qt::Key_End: {
    const bool home = key == Qt::Key_Home;
    // Home and End move between records with Ctrl, with a single column or with row select;
    // otherwise between the first and last data columns.
    if (ctrl || FColumns.Count() == 1 || rowSelect) {
      ClearSelection();
      home ? cursor->First() : cursor->Last();
    } else {
      MoveColumn(home ? firstDataCol() : lastDataCol());
    }
    break;
  }
  case Qt::Key_Left:
  case Qt::Key_Right: {
    const bool left = key == Qt::Key_Left;
    if (ctrl)
      MoveColumn(left ? firstDataCol() : lastDataCol());
    else if (rowSelect)
      step(left ? -1 : 1);
    else {
      const int c = nextCol(Col(), left ? -1 : 1);
      // Past either end there is no wrap and no move.
      if (c >= FIndicatorOffset && c < ColCount()) MoveColumn(c);
    }
    break;
  }
  case Qt::Key_Delete:
    // Only Ctrl+Delete deletes, and only on a writable grid over a non-empty data set.
    if (ctrl && !FReadOnly && !cursor->IsEmpty()) {
      const int selected = FSelectedRows.Count();
      if (!(FOptions & dgConfirmDelete)) {
        DeleteRecords();
        break;
      }
      // Fewer than two selected rows take the single-record question; the skin's string resources
      // are tried first, and the built-in text is used when they give an empty string.
      const char* name = selected < 2 ? "DB_DELETE_QUESTION" : "DB_MULTIPLEDELETE_QUESTION";
      QString question;
      if (SkinData() && SkinData()->ResourceStrData())
        question = SkinData()->ResourceStrData()->GetResString(QLatin1String(name));
      if (question.isEmpty())
        question = selected < 2 ? QStringLiteral("Delete record?")
                                : QStringLiteral("Delete all selected records?");
      if (ConfirmDelete(question)) DeleteRecords();
    }
    break;
  case Qt::Key_Tab:
  case Qt::Key_Backtab: {
    if (e->modifiers() & Qt::AltModifier) break;
    // Shift with Tab also goes back.
    const bool back = key == Qt::Key_Backtab || shift;
    int c = Col();
    // The next tab stop, wrapping onto the next or previous record.
    for (int guard = 0; guard < ColCount(); ++guard) {
      c += back ? -1 : 1;
      if (c >= ColCount()) {
        // Forward from the last record, or back from the first, returns without moving and without
        // accepting the event.
        if (cursor->RecNo() >= cursor->RecordCount()) return;
        MoveBy(1);
        c = FIndicatorOffset;
      } else if (c < FIndicatorOffset) {
        if (cursor->RecNo() <= 1) return;
        MoveBy(-1);
        c = ColCount() - 1;
      }
      if (TabStops(c) && ColWidths(c) > 0) break;
    }
    MoveColumn(c);
    break;
  }
  case Qt::Key_Escape:
    // Escape first reverts changed editor text; only when nothing was typed is the record's edit
    // or insert cancelled.
    if (FEditor->isVisible() && FEditor->Changed())
      FEditor->Revert();
    else
      cursor->Cancel();
    ClearSelection();
    if (!(FOptions & dgAlwaysShowEditor)) HideEditor();
    break;
  case Qt::Key_Insert:
    if (CanEdit()) {
      ClearSelection();
      cursor->Insert();
    }
    break;
  case Qt::Key_F2:
    ShowEditor();
    break;
  default:
    TspSkinCustomGrid::keyPressEvent(e);
    return;
  }
  // Keys handled here are accepted; the others already returned through the base class.
  e->accept();
}

bool TspSkinCustomDBGrid::ConfirmDelete(const QString& question) {
  // Only Ok confirms; Cancel or closing the box returns false.
  return QMessageBox::question(this, QString(), question, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void TspSkinCustomDBGrid::DeleteRecords() {
  TTableCursor* cursor = DataSet();
  if (!cursor) return;
  if (FSelectedRows.Count() > 0) {
    // The bookmarks are copied and the selection cleared before deleting; a bookmark the cursor
    // cannot go to is skipped.
    const std::vector<QVariant> marks = FSelectedRows.Items();
    FSelectedRows.Clear();
    for (const QVariant& mark : marks)
      if (cursor->GotoBookmark(mark)) cursor->Delete();
  } else {
    // With no selected rows only the current record is deleted.
    cursor->Delete();
  }
}

// --- Mouse ----------------------------------------------------------------------------------

void TspSkinCustomDBGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  // A left double click raises OnDblClick only; any other button is handled as another press.
  if (e->button() == Qt::LeftButton) {
    if (OnDblClick) OnDblClick(this);
    return;
  }
  mousePressEvent(e);
}

void TspSkinCustomDBGrid::mousePressEvent(QMouseEvent* e) {
  FTitlePress = false;
  FPressInEditor = false;
  // A right click over a multi-selection of more than one row, when the selection is to be kept
  // for a custom context menu, leaves selection and record as they are.
  if (e->button() == Qt::RightButton && FSaveMultiSelection && (FOptions & dgMultiSelect) &&
      contextMenuPolicy() != Qt::DefaultContextMenu && FSelectedRows.Count() > 1)
    return;
  // When the grid cannot take the focus the press is dropped.
  if (!isEnabled() || focusPolicy() == Qt::NoFocus || !TakeFocusOnPress(this)) return;
  const QPoint p = e->position().toPoint();
  // Column and row sizing is left to the base grid.
  if (InSizingZone(p.x(), p.y(), nullptr)) {
    TspSkinCustomGrid::mousePressEvent(e);
    return;
  }
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  // Presses outside any cell go to the base grid.
  if (cell.X < 0 || cell.Y < 0) {
    TspSkinCustomGrid::mousePressEvent(e);
    return;
  }
  if (cell.Y < FTitleOffset) {
    // Flagged so that the release raises OnTitleClick only when the press also started on a title.
    FTitlePress = true;
    TspSkinCustomGrid::mousePressEvent(e);
    return;
  }
  TTableCursor* cursor = DataSet();
  if (!cursor) return;
  // Read before the move: a second click on the current cell toggles a boolean or opens the
  // editor.
  const bool wasCurrent = cell.X == Col() && cell.Y == Row();
  UpdateData();
  HideEditor();
  // Clicking grid row 5 while row 2 is current moves three records forward.
  if (cell.Y >= FTitleOffset) MoveBy(cell.Y - Row());
  if (cell.X >= FIndicatorOffset) MoveColumn(cell.X);
  // Ctrl toggles the clicked record; a plain click leaves it as the only selected one.
  if (FOptions & dgMultiSelect) {
    const QVariant mark = cursor->Bookmark();
    if (e->modifiers() & Qt::ControlModifier) {
      if (mark.isValid()) FSelectedRows.Toggle(mark);
    } else {
      FSelectedRows.Clear();
      if (mark.isValid()) FSelectedRows.Toggle(mark);
    }
    update();
  }
  const TspColumn* column = SelectedColumn();
  if (cell.X < FIndicatorOffset || !column) return;
  const int field = column->FieldIndex();
  // A boolean field is toggled by a left click on the cell that was already current, and never
  // opens the editor; an invalid value counts as false, so it becomes true.
  if (field >= 0 && cursor->FieldKind(field) == TFieldKind::Boolean) {
    if (wasCurrent && !FReadOnly && !column->ReadOnly() && e->button() == Qt::LeftButton &&
        !cursor->IsEmpty()) {
      const QVariant value = cursor->Field(field);
      cursor->Edit();
      cursor->SetField(column->FieldName(), !(value.isValid() && value.toBool()));
    }
    return;
  }
  // The editor opens on a second left click on the current cell, or on the first when it is always
  // shown.
  if (e->button() == Qt::LeftButton && (wasCurrent || (FOptions & dgAlwaysShowEditor)))
    ShowEditor();
}

void TspSkinCustomDBGrid::mouseReleaseEvent(QMouseEvent* e) {
  TspSkinCustomGrid::mouseReleaseEvent(e);
  // Both flags are read and reset before any early return, so neither carries over to the next
  // release.
  const bool sized = FSizingJustEnded;
  FSizingJustEnded = false;
  const bool titlePress = FTitlePress;
  FTitlePress = false;
  if (sized || e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  // A release over the open editor belongs to the editor.
  if (EditorShowing() && FEditor->geometry().contains(p)) return;
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  if (cell.X < FIndicatorOffset || cell.Y < 0) return;
  // k is the column index; cells past the last column raise nothing.
  const int k = cell.X - FIndicatorOffset;
  if (k >= FColumns.Count()) return;
  if (cell.Y < FTitleOffset) {
    if (titlePress && OnTitleClick) OnTitleClick(FColumns[k]);
  } else if (OnCellClick) {
    OnCellClick(SelectedColumn());
  }
}

void TspSkinCustomDBGrid::wheelEvent(QWheelEvent* e) {
  TTableCursor* cursor = DataSet();
  if (!cursor) {
    TspSkinCustomGrid::wheelEvent(e);
    return;
  }
  // Only vertical wheel movement moves records; a zero delta is passed on to the parent.
  const int delta = e->angleDelta().y();
  if (delta == 0) {
    e->ignore();
    return;
  }
  if (FMouseWheelSupport) {
    // With wheel support each wheel event moves one record, up to the prior one and down to the
    // next.
    delta > 0 ? cursor->Prior() : cursor->Next();
  } else if (!WheelHandledByEvents(*e)) {
    // The generic step within the rows shown; a data row is a record, so the record moves
    // and the grid follows it, instead of a highlight apart from the current record.
    const int row = std::clamp(Row() + (delta < 0 ? 1 : -1), FTitleOffset, RowCount() - 1);
    // Going down from row 3 asks for row 4, clamped between the first data row and the last row,
    // and the record moves by that difference.
    MoveBy(row - Row());
  }
  e->accept();
}

void TspSkinCustomDBGrid::focusInEvent(QFocusEvent* e) {
  TspSkinCustomGrid::focusInEvent(e);
  // Focus changes the look of the selection and of the focused cell.
  update();
}

void TspSkinCustomDBGrid::focusOutEvent(QFocusEvent* e) {
  TspSkinCustomGrid::focusOutEvent(e);
  // Leaving for the editor is not leaving the grid.
  if (!GridFocused()) UpdateData();
  // With dgCancelOnExit an inserted record nothing was typed into is dropped when the focus leaves
  // the grid.
  if (!GridFocused() && (FOptions & dgCancelOnExit)) {
    TTableCursor* cursor = DataSet();
    if (cursor && cursor->State() == TDataSetState::dsInsert && !cursor->Modified())
      cursor->Cancel();
  }
  update();
}
