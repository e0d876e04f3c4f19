/*
 * A frameless line editor that the database grid places over a cell, with an optional drop-down or
 * ellipsis button drawn inside its right end and a pop-up pick list. The constructor wires the
 * list's callbacks back into the editor, so keys, picks and outside hides all end in CloseUp or in
 * the editor. FListVisible is the shared state: DropDown sets it, CloseUp clears it before hiding,
 * and the focus, mouse and hide handlers check it. The button's face comes from the grid's
 * title-cell look through the skin cache, or is drawn plainly without a skin.
 */
#include "skin/controls/inplace_edit.h"

#include "skin/controls/db_grid.h"
#include "skin/controls/db_popup_listbox.h"
#include "skin/controls/edit_menu_hook.h"
#include "skin/controls/grid_cell_painter.h"
#include "skin/controls/plain_look.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace {

// Keys that move the open pick list's selection.
bool ListKey(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
         key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

TspSkinInplaceEdit::TspSkinInplaceEdit(TspSkinCustomDBGrid* grid)
    : QLineEdit(grid), FGrid(grid), FList(new TspDBPopupListbox(this)) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  FList->KeyPress = [this](QKeyEvent* e) {
    const int key = e->key();
    // A modifier alone only starts a combination.
    if (key == Qt::Key_Alt || key == Qt::Key_Control || key == Qt::Key_Shift ||
        key == Qt::Key_Meta || key == Qt::Key_AltGr)
      return;
    const bool alt = e->modifiers() & Qt::AltModifier;
    e->accept();
    if (key == Qt::Key_Escape || key == Qt::Key_F4 ||
        (alt && (key == Qt::Key_Up || key == Qt::Key_Down))) {
      CloseUp(false);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CloseUp(true);
    } else if (ListKey(key)) {
      // Navigation keys go straight to the list box, so its selection moves while the editor keeps
      // the focus.
      QApplication::sendEvent(FList->ListBox(), e);
    } else {
      // Anything else is typing: the list gives way to the editor.
      CloseUp(false);
      QApplication::sendEvent(this, e);
    }
  };
  FList->Hidden = [this] {
    // Hidden behind our back: a press outside, the application losing the activation.
    if (FListVisible) CloseUp(false);
  };
  // Tells the pop-up whether a press outside it lands on this editor's button, with the button
  // mapped to global coordinates.
  FList->SwallowPress = [this](QPoint global) {
    const QRect button = ButtonRect();
    return !button.isEmpty() &&
           QRect(mapToGlobal(button.topLeft()), button.size()).contains(global);
  };
  FList->ListBox()->Pick = [this](int index) {
    FList->SetItemIndex(index);
    CloseUp(true);
  };
  hide();
}

TspSkinInplaceEdit::~TspSkinInplaceEdit() {
  // The list is a child deleted after this body runs, and these callbacks capture this; they are
  // cleared in case the list fires one, such as Hidden, while it is torn down.
  FList->KeyPress = nullptr;
  FList->Hidden = nullptr;
  FList->SwallowPress = nullptr;
  FList->ListBox()->Pick = nullptr;
}

void TspSkinInplaceEdit::ShowOver(const QRect& cell, const QString& text, const QFont& font,
                                  bool readOnly) {
  setFont(font);
  setReadOnly(readOnly);
  // FOriginal keeps the value as it was shown, before any editing.
  FOriginal = text;
  setText(text);
  setGeometry(cell);
  selectAll();
  show();
  raise();
}

// --- The button -----------------------------------------------------------------------------

void TspSkinInplaceEdit::SetButton(TspEditButton value) {
  if (value == FButton) return;
  // An open list belongs to the drop-down button, so it closes before the button changes.
  if (FListVisible) CloseUp(false);
  FButton = value;
  FButtonDown = FButtonPress = false;
  // The right margin reserves the button's width so text never runs under it; resizeEvent renews
  // it because the width is capped at the editor's width.
  setTextMargins(0, 0, ButtonRect().width(), 0);
  update();
}

QRect TspSkinInplaceEdit::ButtonRect() const {
  if (FButton == TspEditButton::None) return {};
  // As wide as a scroll bar, as the platform draws its own drop-down buttons.
  const int w = std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent), width());
  return QRect(width() - w, 0, w, height());
}

QImage TspSkinInplaceEdit::ButtonImage() const {
  const QRect r = ButtonRect();
  const QImage* picture = FGrid->GridPicture();
  const TspDataSkinGridControl* rec = picture ? FGrid->GridRecord() : nullptr;
  // Without both a grid picture and a record, the button gets a plain face with the standard
  // button-text glyph.
  if (!rec) return ButtonFace(PlainButton(r.size()), ColorToRGB(clBtnText), 0);
  // The title cells' image: the button belongs to the grid's look.
  const TspGridCellLook look = GridCellLookOf(*rec, true, false);
  const TspGridCellLayout layout{FGrid->UseSkinCellHeight(),
                                 FGrid->layoutDirection() == Qt::RightToLeft};
  const TspRect& t = look.TextRect;
  const TColor glyph = rec->fixedfontcolor;
  const TspSkinImages images(FGrid->SkinData());
  return images.Image(
      *picture,
      {TspSkinImages::kInplaceButtonKind, int(FButton), FButtonDown, look.LeftOffset,
       look.RightOffset, look.Stretch, layout.SkinCellHeight, layout.Mirrored, t.Left, t.Top,
       t.Right, t.Bottom, int(glyph)},
      look.Source, r.size(), [&] {
        const QImage cell =
            TspGridCellPainter::Image(images, *picture, look, r.size(), layout).Image;
        // A pressed skinned button shows its glyph one pixel down and right.
        return ButtonFace(ScaledPiece(cell, r.size()).copy(), glyph, FButtonDown ? 1 : 0);
      });
}

QImage TspSkinInplaceEdit::PlainButton(QSize size) const {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(SkinColor(FButtonDown ? kPlainDownFill : clBtnFace));
  QPainter p(&image);
  p.setPen(SkinColor(FButtonDown ? kPlainFrame : DarkenColor(ColorToRGB(clBtnFace), 40)));
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return image;
}

QImage TspSkinInplaceEdit::ButtonFace(QImage image, TColor glyph, int shift) const {
  if (image.isNull()) return image;
  QPainter p(&image);
  // For the ellipsis, three 2-by-2 dots three pixels apart are centred on the face: with a centre
  // x of 10 they start at 6, 9 and 12.
  const QRect face = image.rect().translated(shift, shift);
  if (FButton == TspEditButton::DropDown) {
    DrawArrow(p, TspRect::FromQRect(face), glyph, 4);
  } else {
    const QPoint c = face.center();
    for (int i = -1; i <= 1; ++i)
      p.fillRect(QRect(c.x() + i * 3 - 1, c.y(), 2, 2), ColorToQColor(ColorToRGB(glyph)));
  }
  p.end();
  return image;
}

void TspSkinInplaceEdit::ButtonClicked() {
  // The drop-down button toggles the list; the ellipsis only calls the grid's handler, when one is
  // set.
  if (FButton == TspEditButton::DropDown) {
    if (FListVisible)
      CloseUp(false);
    else
      DropDown();
  } else if (FButton == TspEditButton::Ellipsis) {
    if (FGrid->OnEditButtonClick) FGrid->OnEditButtonClick(FGrid);
  }
}

// --- The pick list --------------------------------------------------------------------------

void TspSkinInplaceEdit::DropDown() {
  const TspColumn* column = FGrid->SelectedColumn();
  // Nothing opens while the list is already open or the editor is hidden, or without a selected
  // column that has a pick list.
  if (FListVisible || !column || column->PickList().isEmpty() || !isVisible()) return;
  const QStringList& items = column->PickList();
  FList->SetSkinDataName(FGrid->PickListBoxSkinDataName());
  FList->SetCaptionMode(FGrid->PickListBoxCaptionMode() ? TspListBoxCaptionMode::On
                                                        : TspListBoxCaptionMode::Off);
  FList->SetCaption(column->Title().Caption());
  FList->SetSkinData(FGrid->SkinData());
  FList->SetItems(items);
  // The list shows between one row and DropDownRows rows: 3 items with DropDownRows 7 give 3 rows,
  // 20 items give 7, and a DropDownRows below 1 counts as 1.
  const int rows = std::clamp(int(items.size()), 1, std::max(column->DropDownRows(), 1));
  FList->resize(width(), FList->height());
  FList->resize(width(), FList->HeightForRows(rows));
  FList->UpdateLayout();
  // The current text selects its item; text that is not in the list gives index -1.
  FList->SetItemIndex(int(items.indexOf(text())));
  const int h = FList->height();
  QPoint at = mapToGlobal(QPoint(0, height()));
  const QScreen* s = screen();
  // Above the editor when the list would pass the bottom of the work area.
  if (s && at.y() + h > s->availableGeometry().bottom() + 1) at.setY(mapToGlobal(QPoint()).y() - h);
  FList->move(at);
  FListVisible = true;
  FList->show();
  update();
}

void TspSkinInplaceEdit::CloseUp(bool accept) {
  if (!FListVisible) return;
  // Cleared first: hiding the pop-up reports back here.
  FListVisible = false;
  FButtonDown = FButtonPress = false;
  FList->hide();
  const int index = FList->ItemIndex();
  // The text changes only on an accepted close, in a writable editor, with an index inside the
  // items.
  if (accept && !isReadOnly() && index >= 0 && index < FList->Items().size()) {
    setText(FList->Items()[index]);
    selectAll();
  }
  update();
}

// --- Input ----------------------------------------------------------------------------------

void TspSkinInplaceEdit::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool alt = e->modifiers() & Qt::AltModifier;
  // F4, or Alt with Up or Down, opens or closes the list when the button is a drop-down.
  if (FButton == TspEditButton::DropDown &&
      (e->key() == Qt::Key_F4 || (alt && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)))) {
    FListVisible ? CloseUp(false) : DropDown();
    e->accept();
    return;
  }
  switch (e->key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Escape:
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    // Row movement, Escape and tabbing are passed to the grid instead of moving inside the text.
    QApplication::sendEvent(FGrid, e);
    return;
  case Qt::Key_Delete:
    if (ctrl) {
      // Ctrl+Delete goes to the grid; a plain Delete edits the text.
      QApplication::sendEvent(FGrid, e);
      return;
    }
    break;
  case Qt::Key_Left:
    // At the text's start the key moves to the previous column.
    if (cursorPosition() == 0 && !hasSelectedText()) {
      QApplication::sendEvent(FGrid, e);
      return;
    }
    break;
  case Qt::Key_Right:
    // At the text's end, Right moves on to the next column.
    if (cursorPosition() == text().size() && !hasSelectedText()) {
      QApplication::sendEvent(FGrid, e);
      return;
    }
    break;
  default:
    break;
  }
  QLineEdit::keyPressEvent(e);
}

void TspSkinInplaceEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && ButtonRect().contains(e->position().toPoint())) {
    // FButtonPress marks a press that began on the button, so the following move and release
    // belong to it; FButtonDown draws the button pressed.
    FButtonPress = FButtonDown = true;
    setFocus(Qt::MouseFocusReason);
    update();
    // The list opens on the press, so that a drag onto an item can pick it.
    if (FButton == TspEditButton::DropDown) ButtonClicked();
    e->accept();
    return;
  }
  QLineEdit::mousePressEvent(e);
}

void TspSkinInplaceEdit::mouseMoveEvent(QMouseEvent* e) {
  // Only the ellipsis tracks the pointer during a press, drawing itself pressed only while the
  // pointer stays over the button; a drop-down press passes moves on to the line edit.
  if (FButtonPress && FButton == TspEditButton::Ellipsis) {
    const bool down = ButtonRect().contains(e->position().toPoint());
    if (down != FButtonDown) {
      FButtonDown = down;
      update();
    }
    return;
  }
  QLineEdit::mouseMoveEvent(e);
}

void TspSkinInplaceEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (FButtonPress) {
    const bool over = ButtonRect().contains(e->position().toPoint());
    FButtonPress = false;
    // The ellipsis fires on a left release over the button. A drop-down whose list is open stays
    // drawn pressed until CloseUp releases it.
    if (FButton == TspEditButton::Ellipsis) {
      FButtonDown = false;
      update();
      if (over && e->button() == Qt::LeftButton) ButtonClicked();
    } else if (!FListVisible) {
      FButtonDown = false;
      update();
    }
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void TspSkinInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  // A quick second press on the button is a second press, not a word selection.
  if (ButtonRect().contains(e->position().toPoint())) {
    mousePressEvent(e);
    return;
  }
  QLineEdit::mouseDoubleClickEvent(e);
}

void TspSkinInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // The open list keeps the keys with the editor: the focus only seems to leave.
  if (FListVisible) return;
  // When the focus leaves the grid entirely while the editor still shows, the grid's UpdateData is
  // called to take the edit.
  if (isVisible() && !FGrid->GridFocused()) FGrid->UpdateData();
}

void TspSkinInplaceEdit::contextMenuEvent(QContextMenuEvent* e) {
  // The skin's edit menu is used when ShowEditMenu handles the event; otherwise the standard menu
  // appears.
  if (ShowEditMenu(this, this, FGrid->SkinData(), e)) {
    e->accept();
    return;
  }
  QLineEdit::contextMenuEvent(e);
}

void TspSkinInplaceEdit::paintEvent(QPaintEvent* e) {
  // The button is painted over the line edit's own drawing, in the margin kept free for it.
  QLineEdit::paintEvent(e);
  const QRect r = ButtonRect();
  if (r.isEmpty()) return;
  QPainter p(this);
  p.drawImage(r.topLeft(), ButtonImage());
}

void TspSkinInplaceEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  setTextMargins(0, 0, ButtonRect().width(), 0);
}

void TspSkinInplaceEdit::hideEvent(QHideEvent* e) {
  // Hiding the editor closes any open list without taking its item.
  CloseUp(false);
  QLineEdit::hideEvent(e);
}
