/*
 * Implements a skinned combo box whose item list lives in a separate pop-up list box (FPopup),
 * which owns the items and the current index while the combo box keeps the text, the drop state
 * and the painting. The fixed style draws the current item itself, and the edit style overlays a
 * TspInnerEdit whose textChanged feeds TextMayHaveChanged. Keys, the wheel and picks arrive from
 * the field, the editor and the pop-up through callbacks set in the constructor, and all of them
 * go through HandleKey, SelectItem and CloseUp. FOldItemIndex records the index when the list
 * opens so a cancel can restore it, and FShownText keeps OnChange from firing twice for the same
 * text.
 */
#include "skin/controls/combo_box.h"

#include "skin/controls/focus_dots.h"
#include "skin/controls/plain_look.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWheelEvent>

namespace {
// Width of the drop button when no skin record is present: a 145-pixel-wide box gets its button at
// x = 145 - 2 - 17 = 126.
constexpr int kPlainButtonWidth = 17;
// Duration of the fade-in when ListBoxAlphaBlendAnimation is on.
constexpr int kFadeMs = 150;
} // namespace

// --- TspSkinComboBox -------------------------------------------------------------------------

TspSkinComboBox::TspSkinComboBox(QWidget* parent)
    : TspSkinCustomControl(parent), FPopup(new TspPopupListBox(this)) {
  SetSkinDataName(QStringLiteral("combobox"));
  FDefaultColor = palette().color(QPalette::Base);
  FListBoxDefaultFont = DefaultSkinFont();
  FListBoxDefaultCaptionFont = DefaultSkinFont();
  FListBoxDefaultCaptionFont.setBold(true);
  // The monotonic clock behind the default Clock; AutoCompleteChar falls back to it directly if
  // Clock is cleared.
  FClock.start();
  Clock = [this] { return FClock.elapsed(); };
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // A press on the combo box that closes its open list must not open it again.
  setAttribute(Qt::WA_NoMouseReplay);
  FPopup->hide();
  // Keys typed while the list is open reach the pop-up, so they are routed into the same key table
  // as the field's.
  FPopup->KeyPress = [this](QKeyEvent* e) {
    if (HandleKey(e->key(), e->modifiers(), e->text())) e->accept();
  };
  FPopup->Hidden = [this] {
    // Hidden behind our back (a press outside, the application losing the activation).
    if (FDropped) CloseUp(false);
  };
  // A click in the list is an accepting pick: it sets the index and closes with accept.
  FPopup->ListBox()->Pick = [this](int index) { PickFromList(index); };
  // The wheel over the open list steps its selection, as it does over the field.
  FPopup->ListBox()->Wheel = [this](QWheelEvent* e) {
    wheelEvent(e);
    return true;
  };
  FPopup->OnDrawItem = [this](QObject*, QPainter& p, int index, TspOwnerDrawState s, const QRect& r,
                              int h, int w) {
    if (OnListBoxDrawItem) OnListBoxDrawItem(this, p, index, s, r, h, w);
  };
  resize(145, 20);
}

TspSkinComboBox::~TspSkinComboBox() {
  // FPopup is a child widget, so Qt deletes it only after this body runs; clearing the callbacks
  // stops its hide or destruction from calling back into a half-destroyed combo box.
  FPopup->KeyPress = nullptr;
  FPopup->Hidden = nullptr;
  FPopup->ListBox()->Pick = nullptr;
  FPopup->ListBox()->Wheel = nullptr;
  FPopup->OnDrawItem = nullptr;
  // The editor is also a child deleted later; its textChanged must not reach TextMayHaveChanged.
  if (FEditor) QObject::disconnect(FEditor, nullptr, this, nullptr);
}

// --- Items and text -------------------------------------------------------------------------

const QStringList& TspSkinComboBox::Items() const {
  return FPopup->Items();
}

void TspSkinComboBox::SetItems(const QStringList& value) {
  // Closed with cancel first so that no open list shows items that are being replaced.
  if (FDropped) CloseUp(false);
  FPopup->SetItems(value);
  // Forgets the remembered index, which would point into the old list on a later cancel.
  FOldItemIndex = -1;
  update();
}

int TspSkinComboBox::AddItem(const QString& item) {
  return FPopup->AddItem(item);
}

void TspSkinComboBox::ClearItems() {
  if (FDropped) CloseUp(false);
  FPopup->ClearItems();
  FOldItemIndex = -1;
  update();
}

int TspSkinComboBox::ItemIndex() const {
  return FPopup->ItemIndex();
}

void TspSkinComboBox::SetItemIndex(int value) {
  SelectItem(value, true);
}

QString TspSkinComboBox::Text() const {
  // The edit style's text lives in the field; FText is only the fixed style's copy.
  return FEditor ? FEditor->text() : FText;
}

void TspSkinComboBox::SetText(const QString& value) {
  if (FEditor) {
    // The field reports its own text changes.
    FEditor->setText(ApplyCharCase(FCharCase, value));
    return;
  }
  // FShownText is set to the new text so the next TextMayHaveChanged sees no difference; setting
  // text in the fixed style never fires OnChange.
  FText = ApplyCharCase(FCharCase, value);
  FShownText = FText;
  FPopup->SetItemIndex(int(Items().indexOf(value)));
  FOldItemIndex = FPopup->ItemIndex();
  update();
}

void TspSkinComboBox::TextMayHaveChanged() {
  const QString text = Text();
  // Deduplicates: a text already reported produces no second OnChange.
  if (text == FShownText) return;
  FShownText = text;
  if (OnChange) OnChange(this);
}

void TspSkinComboBox::ShowItemText(const QString& item) {
  const QString text = ApplyCharCase(FCharCase, item);
  if (FEditor) {
    // Text changes would reach OnChange through the field; the caller reports them once.
    const QSignalBlocker block(FEditor);
    FEditor->setText(text);
    FEditor->selectAll();
  } else {
    FText = text;
  }
}

void TspSkinComboBox::SelectItem(int index, bool remember) {
  // The pop-up decides what index it actually keeps; the text and the remembered index follow what
  // it reports back, and an index of -1 leaves the text untouched.
  FPopup->SetItemIndex(index);
  const int i = FPopup->ItemIndex();
  if (i >= 0) {
    ShowItemText(Items()[i]);
  }
  // Callers pass remember = false while the list is open, so a later cancel can still return to
  // the item shown when it opened.
  if (remember) FOldItemIndex = i;
  update();
  // OnClick and OnChange fire even when no item ended up selected.
  if (OnClick) OnClick(this);
  // A selection is a change even when the item was shown already.
  FShownText = Text();
  if (OnChange) OnChange(this);
}

void TspSkinComboBox::SetStyle(TspComboBoxStyle value) {
  if (value == FStyle) return;
  // Taken before FStyle changes so the text carries over to the new style in either direction.
  const QString text = Text();
  FStyle = value;
  if (value == TspComboBoxStyle::spcbEditStyle) {
    FEditor = new TspInnerEdit(this);
    FEditor->setText(text);
    FEditor->setMouseTracking(true);
    FEditor->KeyPress = [this](QKeyEvent* e) {
      // HandleKey gets an empty text, so typed characters are never treated as fixed-style
      // auto-complete input here.
      if (HandleKey(e->key(), e->modifiers(), QString())) return true;
      // Returning false leaves the key to the field's normal handling; only with a non-normal char
      // case is the typed text inserted already converted.
      if (FCharCase == TspEditCharCase::ecNormal || FEditor->isReadOnly()) return false;
      const QString typed = TypedText(e);
      if (typed.isEmpty()) return false;
      FEditor->insert(ApplyCharCase(FCharCase, typed));
      return true;
    };
    FEditor->FocusIn = [this](QFocusEvent*) { update(); };
    FEditor->FocusOut = [this](QFocusEvent*) { update(); };
    FEditor->Wheel = [this](QWheelEvent* e) {
      wheelEvent(e);
      return true;
    };
    QObject::connect(FEditor, &QLineEdit::textChanged, this, [this] { TextMayHaveChanged(); });
    // Focus given to the combo box is forwarded to the text field.
    setFocusProxy(FEditor);
    FEditor->show();
  } else {
    setFocusProxy(nullptr);
    delete FEditor;
    FEditor = nullptr;
    FText = text;
  }
  UpdateEditor();
  update();
}

void TspSkinComboBox::SetDropDownCount(int value) {
  // Kept at least 1 so DropDown always asks for at least one row.
  FDropDownCount = std::max(value, 1);
}

bool TspSkinComboBox::Sorted() const {
  return FPopup->Sorted();
}

void TspSkinComboBox::SetSorted(bool value) {
  FPopup->SetSorted(value);
}

void TspSkinComboBox::SetCharCase(TspEditCharCase value) {
  FCharCase = value;
  if (FEditor) {
    const QString c = ApplyCharCase(FCharCase, FEditor->text());
    if (c != FEditor->text()) FEditor->setText(c);
  } else if (ApplyCharCase(FCharCase, FText) != FText) {
    FText = ApplyCharCase(FCharCase, FText);
    update();
    TextMayHaveChanged();
  }
}

bool TspSkinComboBox::HideSelection() const {
  // The fixed style has no field and reports true.
  return FEditor ? FEditor->HideSelection : true;
}

void TspSkinComboBox::SetHideSelection(bool value) {
  if (FEditor) FEditor->HideSelection = value;
}

void TspSkinComboBox::SetDefaultColor(const QColor& value) {
  FDefaultColor = value;
  update();
}

void TspSkinComboBox::SetUseSkinSize(bool value) {
  if (value == FUseSkinSize) return;
  FUseSkinSize = value;
  ApplySkin();
}

void TspSkinComboBox::SetToolButtonStyle(bool value) {
  FToolButtonStyle = value;
  update();
}

void TspSkinComboBox::SetImages(TspImageList* value) {
  FImages = value;
  update();
}

void TspSkinComboBox::SetImageIndex(int value) {
  FImageIndex = value;
  update();
}

void TspSkinComboBox::SetTabWidths(const QList<int>& value) {
  FTabWidths = value;
  update();
}

// --- Drop-down ------------------------------------------------------------------------------

void TspSkinComboBox::SyncPopup() {
  const TspDataSkinComboBox* rec = ComboRecord();
  // Uses the record's list box name when it has one, otherwise the generic "listbox" record.
  FPopup->SetSkinDataName(rec && !rec->listboxname.isEmpty() ? rec->listboxname
                                                             : QStringLiteral("listbox"));
  FPopup->SetUseSkinFont(FListBoxUseSkinFont);
  FPopup->SetDefaultFont(FListBoxDefaultFont);
  FPopup->SetDefaultItemHeight(FListBoxDefaultItemHeight);
  FPopup->SetUseSkinItemHeight(FListBoxUseSkinItemHeight);
  FPopup->SetCaption(FListBoxCaption);
  FPopup->SetCaptionMode(FListBoxCaptionMode);
  FPopup->SetDefaultCaptionFont(FListBoxDefaultCaptionFont);
  FPopup->SetAlignment(TspTextAlignment::taLeftJustify);
  FPopup->SetTabWidths(FTabWidths);
  FPopup->SetImages(FImages);
  FPopup->SetImageIndex(FImageIndex);
  FPopup->SetHorizontalExtent(FHorizontalExtent);
  FPopup->SetSkinData(SkinData());
}

void TspSkinComboBox::DropDown() {
  // Opening is refused with no items, while disabled, or when already open.
  if (FDropped || Items().isEmpty() || !isEnabled()) return;
  if (OnDropDown) OnDropDown(this);
  // The handler may have emptied the list.
  if (Items().isEmpty()) return;
  SyncPopup();
  // ListBoxWidth of 0 means the combo box's own width.
  const int w = FListBoxWidth > 0 ? FListBoxWidth : width();
  const int rows = std::min(int(Items().size()), FDropDownCount);
  // The width is applied before HeightForRows is asked, keeping the current height for now.
  FPopup->resize(w, FPopup->height());
  FPopup->resize(w, FPopup->HeightForRows(rows));
  FPopup->UpdateLayout();
  const int h = FPopup->height();
  QPoint at = mapToGlobal(QPoint(0, height()));
  const QScreen* s = screen();
  const QRect work = s ? s->availableGeometry() : QRect();
  // Above the field when the list would pass the bottom of the work area.
  if (s && at.y() + h > work.bottom() + 1) at.setY(mapToGlobal(QPoint(0, 0)).y() - h);
  // Remembers the current item for a cancel and makes the list show it highlighted.
  FOldItemIndex = ItemIndex();
  FPopup->SetItemIndex(FOldItemIndex);
  FPopup->move(at);
  FDropped = true;
  if (FListBoxAlphaBlend) {
    // ListBoxAlphaBlendValue is 0..255; the default 200 gives an opacity of about 0.78.
    const qreal opacity = FListBoxAlphaBlendValue / 255.0;
    if (FListBoxAlphaBlendAnimation) {
      FPopup->setWindowOpacity(0);
      // The animation is parented to the pop-up and deletes itself when done, so repeated opens
      // leave nothing behind.
      auto* fade = new QPropertyAnimation(FPopup, "windowOpacity", FPopup);
      fade->setDuration(kFadeMs);
      fade->setEndValue(opacity);
      fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
      FPopup->setWindowOpacity(opacity);
    }
  } else {
    // Reset explicitly because an earlier open with blending may have left a lower opacity on the
    // window.
    FPopup->setWindowOpacity(1);
  }
  FPopup->show();
  update();
}

void TspSkinComboBox::CloseUp(bool accept) {
  if (!FDropped) return;
  // Cleared first: hiding the pop-up reports back here.
  FDropped = false;
  // The button stays drawn pressed while the list is open and is released only here.
  FPressed = false;
  FPopup->hide();
  // A list left without a selection falls back to the item remembered at opening.
  if (FPopup->ItemIndex() < 0) FPopup->SetItemIndex(FOldItemIndex);
  if (accept && FPopup->ItemIndex() >= 0) {
    // Accepting runs the full selection, so OnClick and OnChange fire even for the item already
    // shown.
    SelectItem(FPopup->ItemIndex(), true);
  } else if (!accept) {
    // Keys may have moved the selection while the list was open: the item shown when it
    // opened comes back, text and all.
    FPopup->SetItemIndex(FOldItemIndex);
    if (FOldItemIndex >= 0 && FOldItemIndex < Items().size()) {
      ShowItemText(Items()[FOldItemIndex]);
      // Only reports a change when the restored text differs from the one last reported.
      TextMayHaveChanged();
    }
  }
  update();
  // OnCloseUp fires only for an accepting close.
  if (accept && OnCloseUp) OnCloseUp(this);
}

void TspSkinComboBox::PickFromList(int index) {
  FPopup->SetItemIndex(index);
  CloseUp(true);
}

// --- Keys and the mouse ---------------------------------------------------------------------

bool TspSkinComboBox::HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  const bool alt = modifiers & Qt::AltModifier;
  // Without an editor the box is in the fixed style.
  const bool fixed = !FEditor;
  const int count = int(Items().size());
  const int index = ItemIndex();
  if (FDropped) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CloseUp(true);
      return true;
    }
    if (key == Qt::Key_Escape || (alt && (key == Qt::Key_Up || key == Qt::Key_Left))) {
      CloseUp(false);
      return true;
    }
  } else if (alt && (key == Qt::Key_Down || key == Qt::Key_Right)) {
    // Alt+Down or Alt+Right opens the list; when it is already open these keys fall through to the
    // table below.
    DropDown();
    return true;
  }
  // Other Alt combinations are left to the base class, for example for menu shortcuts.
  if (alt) return false;
  // In the edit style the sideways keys move the caret.
  const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
  if (sideways && !fixed) return false;
  switch (key) {
  case Qt::Key_Up:
  case Qt::Key_Left:
    // At the first item the key is still consumed but nothing changes.
    if (index > 0) SelectItem(index - 1, !FDropped);
    return true;
  case Qt::Key_Down:
  case Qt::Key_Right:
    if (index < count - 1) SelectItem(index + 1, !FDropped);
    return true;
  case Qt::Key_PageUp:
    if (count > 0) SelectItem(std::max(0, index - FDropDownCount - 1), !FDropped);
    return true;
  case Qt::Key_PageDown:
    if (count > 0) SelectItem(std::min(count - 1, index + FDropDownCount - 1), !FDropped);
    return true;
  default:
    break;
  }
  // Any printable character without Ctrl is consumed in the fixed style, even with auto-complete
  // off.
  if (fixed && !text.isEmpty() && text[0].isPrint() && !(modifiers & Qt::ControlModifier)) {
    if (FAutoComplete) AutoCompleteChar(text[0]);
    return true;
  }
  return false;
}

void TspSkinComboBox::AutoCompleteChar(QChar c) {
  const qint64 now = Clock ? Clock() : FClock.elapsed();
  // A gap longer than AutoCompleteDelay since the last key starts a new prefix; the first key ever
  // always does.
  if (!FHasLastKey || now - FLastKeyTime > AutoCompleteDelay) FPrefix.clear();
  FHasLastKey = true;
  FLastKeyTime = now;
  FPrefix += c;
  const QStringList& items = Items();
  const int count = int(items.size());
  if (count == 0) return;
  int found = -1;
  if (FPrefix.size() == 1) {
    // After the current item, round the end: repeating a letter walks its items.
    const int from = ItemIndex();
    for (int k = 1; k <= count && found < 0; ++k) {
      // With from = 2 and 5 items, k = 1..5 tries 3, 4, 0, 1, 2; with no current item (-1) the
      // search starts at 0.
      const int i = (std::max(from, -1) + k) % count;
      if (items[i].startsWith(FPrefix, Qt::CaseInsensitive)) found = i;
    }
  } else {
    // A prefix of two or more characters searches from the top, so typing "ab" finds the first
    // item starting with it.
    for (int i = 0; i < count && found < 0; ++i)
      if (items[i].startsWith(FPrefix, Qt::CaseInsensitive)) found = i;
  }
  if (found >= 0) SelectItem(found, !FDropped);
}

void TspSkinComboBox::keyPressEvent(QKeyEvent* e) {
  if (HandleKey(e->key(), e->modifiers(), e->text()))
    e->accept();
  else
    TspSkinCustomControl::keyPressEvent(e);
}

void TspSkinComboBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) {
    TspSkinCustomControl::mousePressEvent(e);
    return;
  }
  // Uses the position before focusing, since the edit style treats presses on the button and on
  // the text differently.
  const bool onButton = ButtonRect().contains(e->position().toPoint());
  if (FEditor) {
    FEditor->setFocus(Qt::MouseFocusReason);
    // In the edit style a press on the text only focuses the field and leaves the caret to it.
    if (!onButton) return;
  } else {
    setFocus(Qt::MouseFocusReason);
  }
  if (FDropped) {
    CloseUp(false);
  } else {
    // Set before DropDown so the button is drawn down while the list opens.
    FPressed = true;
    DropDown();
  }
  update();
}

void TspSkinComboBox::mouseMoveEvent(QMouseEvent* e) {
  // In the fixed style the whole control acts as the button, so it is hot whenever the pointer is
  // inside.
  const bool hot = FEditor ? ButtonRect().contains(e->position().toPoint()) : FMouseIn;
  if (hot != FButtonHot) {
    FButtonHot = hot;
    update();
  }
  TspSkinCustomControl::mouseMoveEvent(e);
}

void TspSkinComboBox::mouseReleaseEvent(QMouseEvent* e) {
  // While the list is open the button stays pressed until CloseUp.
  if (FPressed && !FDropped) {
    FPressed = false;
    update();
  }
  TspSkinCustomControl::mouseReleaseEvent(e);
}

void TspSkinComboBox::wheelEvent(QWheelEvent* e) {
  const int delta = e->angleDelta().y();
  // Ignored events reach the parent, for example a scroll area; the edit style never steps by the
  // wheel.
  if (delta == 0 || FEditor || !isEnabled()) {
    e->ignore();
    return;
  }
  // A negative delta (wheel turned toward the user) moves to the next item.
  const int next = delta < 0 ? ItemIndex() + 1 : ItemIndex() - 1;
  if (next >= 0 && next < int(Items().size())) {
    // While open only the list's highlight moves, with no events; an accepting close selects it
    // later.
    if (FDropped)
      FPopup->SetItemIndex(next);
    else
      SelectItem(next, true);
  }
  e->accept();
}

void TspSkinComboBox::enterEvent(QEnterEvent* e) {
  FMouseIn = true;
  FButtonHot = FEditor ? ButtonRect().contains(e->position().toPoint()) : true;
  update();
  TspSkinCustomControl::enterEvent(e);
}

void TspSkinComboBox::leaveEvent(QEvent* e) {
  FMouseIn = false;
  FButtonHot = false;
  update();
  TspSkinCustomControl::leaveEvent(e);
}

void TspSkinComboBox::focusInEvent(QFocusEvent* e) {
  TspSkinCustomControl::focusInEvent(e);
  update();
}

void TspSkinComboBox::focusOutEvent(QFocusEvent* e) {
  TspSkinCustomControl::focusOutEvent(e);
  // A pop-up taking the keys is not the focus leaving.
  if (e->reason() != Qt::PopupFocusReason && FDropped) CloseUp(false);
  update();
}

void TspSkinComboBox::changeEvent(QEvent* e) {
  TspSkinCustomControl::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    if (!isEnabled()) {
      // Closes with cancel and clears the button states so a disabled box shows neither pressed
      // nor hot.
      CloseUp(false);
      FPressed = FButtonHot = false;
    }
    update();
  }
}

void TspSkinComboBox::hideEvent(QHideEvent* e) {
  TspSkinCustomControl::hideEvent(e);
  // A hidden box closes its list, as a cancel.
  CloseUp(false);
}

void TspSkinComboBox::resizeEvent(QResizeEvent* e) {
  TspSkinCustomControl::resizeEvent(e);
  // The editor follows ItemRect, which depends on the size.
  UpdateEditor();
}

// --- Skin and geometry ----------------------------------------------------------------------

void TspSkinComboBox::SetSkinData(TspSkinData* value) {
  TspSkinCustomControl::SetSkinData(value);
  // The pop-up shares the skin data so the list matches the field.
  FPopup->SetSkinData(value);
  UpdateEditor();
}

void TspSkinComboBox::ApplySkin() {
  TspSkinCustomControl::ApplySkin();
  // The pop-up is a window of its own: the form's walk does not reach it.
  SyncPopup();
  FPopup->ApplySkin();
  UpdateEditor();
  updateGeometry();
}

void TspSkinComboBox::DropSkinRecord() {
  TspSkinCustomControl::DropSkinRecord();
  FPopup->DropSkinRecord();
}

void TspSkinComboBox::FitSizeToSkin(int& width, int& height) {
  // With UseSkinSize off the control keeps any height the caller gives it.
  if (!FUseSkinSize) return;
  TspSkinCustomControl::FitSizeToSkin(width, height);
}

void TspSkinComboBox::DefaultFontChanged() {
  UpdateEditor();
}

QSize TspSkinComboBox::sizeHint() const {
  // Only the height comes from the skin; the width is always 145.
  if (RecordIndex() != -1 && FUseSkinSize) return QSize(145, SkinRect().Height());
  return QSize(145, 20);
}

QRect TspSkinComboBox::ButtonRect() const {
  if (const TspDataSkinComboBox* rec = ComboRecord())
    return PlaceFieldButton(rec->buttonrect, *rec, size(), !FUseSkinSize);
  // Without a record the button sits inside a 2-pixel frame: 17 wide and height() - 4 tall.
  return QRect(width() - 2 - kPlainButtonWidth, 2, kPlainButtonWidth, height() - 4);
}

QRect TspSkinComboBox::ItemRect() const {
  if (RecordIndex() != -1 && GeometryMode() != TspGeometryMode::None) {
    TspControlGeometry g = Geometry();
    ::FitSizeToSkin(g, size());
    QRect r = g.Fitted.ClientRect.ToQRect();
    // With UseSkinSize off the client area grows by the difference between the actual height and
    // the skin's, matching the stretched frame.
    if (!FUseSkinSize) r.setBottom(r.bottom() + height() - SkinRect().Height());
    return r & rect();
  }
  const QRect b = ButtonRect();
  // Plain layout: 3 pixels in, ending 2 pixels left of the button; for a 145x20 box that is x 3,
  // width 126 - 5 = 121, height 14.
  return QRect(3, 3, std::max(0, b.left() - 2 - 3), std::max(0, height() - 6));
}

bool TspSkinComboBox::Focused() const {
  // In the edit style focus sits on the field, not on the combo box.
  return hasFocus() || (FEditor && FEditor->hasFocus());
}

void TspSkinComboBox::UpdateEditor() {
  if (!FEditor) return;
  const TspDataSkinComboBox* rec = ComboRecord();
  QFont font = DefaultFont();
  QColor text = palette().color(QPalette::Active, QPalette::Text);
  if (rec) {
    font = SkinFont(rec->fontname, rec->fontheight, rec->fontstyle);
    text = SkinColor(rec->fontcolor);
  }
  FEditor->setFont(font);
  QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
  QColor highlighted = palette().color(QPalette::Active, QPalette::HighlightedText);
  // Skin highlight colours apply only when skin data is loaded and not empty.
  if (const TspSkinData* sd = SkinData(); sd && !sd->IsEmpty()) {
    highlight = SkinColor(sd->SkinColors.chighlight);
    highlighted = SkinColor(sd->SkinColors.chighlighttext);
  }
  FEditor->SetTextColors(text, palette().color(QPalette::Disabled, QPalette::Text), highlight,
                         highlighted);
  const QRect r = ItemRect().adjusted(2, 0, 0, 0);
  // An unusable area collapses the editor to an empty rectangle.
  FEditor->setGeometry(r.isValid() ? r : QRect());
}

// --- Painting -------------------------------------------------------------------------------

void TspSkinComboBox::DrawSkinImage(QImage& image) {
  const TspDataSkinComboBox* rec = ComboRecord();
  const QImage* picture = rec ? Binding().Picture(rec->pictureindex) : nullptr;
  if (!rec || !picture) {
    TspSkinCustomControl::DrawSkinImage(image);
    return;
  }
  // The field shows its active state under the pointer, with focus, or while the list is open.
  const bool active = FMouseIn || Focused() || FDropped;
  const TspRect state =
      active && !rec->activeskinrect.IsEmpty() ? rec->activeskinrect : rec->skinrect;
  QImage frame = StateImage(state);
  if (frame.isNull()) return;
  if (frame.size() != size()) {
    // UseSkinSize off: the field is stretched to the height, once per state and size.
    frame = ImageCache().Scaled(*picture, Geometry(), state, frame, size());
  }
  // A copy, so drawing the button and the item never changes the cached frame.
  image = frame.copy();
  const QRect b = ButtonRect();
  TspRect face;
  // The button face: a disabled face when disabled, the down face when pressed or open (falling
  // back to the active one), the active face when hot, and otherwise none, leaving the frame's own
  // button.
  if (!isEnabled())
    face = rec->unenabledbuttonrect;
  else if (FPressed || FDropped)
    face = rec->downbuttonrect.IsEmpty() ? rec->activebuttonrect : rec->downbuttonrect;
  else if (FButtonHot)
    face = rec->activebuttonrect;
  if (!face.IsEmpty() && !b.isEmpty()) {
    const QImage piece = ImageCache().Piece(*picture, face, b.size());
    if (!piece.isNull()) {
      QPainter p(&image);
      p.drawImage(b.topLeft(), piece);
    }
  }
  // Only the fixed style draws the item; in the edit style the field shows the text.
  if (!FEditor) DrawItem(image, ItemRect(), Focused() && !FDropped);
}

void TspSkinComboBox::DrawItem(QImage& image, const QRect& r, bool focused) {
  if (r.isEmpty()) return;
  const TspDataSkinComboBox* rec = ComboRecord();
  const QImage* picture = rec ? Binding().Picture(rec->pictureindex) : nullptr;
  TspOwnerDrawState state;
  // The item counts as both selected and focused only when the box has focus with the list closed.
  state.Selected = state.Focused = focused;
  state.Disabled = !isEnabled();
  TspListItemFrame f;
  QFont font = DefaultFont();
  // Three looks: the skin's item picture when usable, the record's fonts and colours over the
  // field alone, or the plain palette look without a record.
  if (rec && UsableItemRect(rec->itemrect, picture)) {
    const TspListItemLook look = ItemLookOf(*rec);
    f = TspListItemPainter::DrawSkinItem(ImageCache(), image, r.topLeft(), r.size(), *picture, look,
                                         true, state);
    if (look.showfocus && focused) DrawFocusDots(image, r, f.TextColor);
    if (state.Disabled) f.TextColor = DisabledItemTextColor(f.TextColor, *picture, rec->itemrect);
    font = SkinFont(rec->fontname, rec->fontheight, rec->fontstyle);
  } else if (rec) {
    f.TextRect = QRect(QPoint(2, 0), r.size() - QSize(4, 0));
    f.TextColor = SkinColor(focused ? rec->focusfontcolor : rec->fontcolor);
    font = SkinFont(rec->fontname, rec->fontheight, rec->fontstyle);
  } else {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, FDefaultColor);
    f = TspListItemPainter::DrawPlainItem(image, r.topLeft(), r.size(), pal, state);
  }
  QPainter p(&image);
  // TextRect is relative to the item area, so the painter is moved and clipped to it before any
  // content is drawn.
  p.translate(r.topLeft());
  p.setClipRect(QRect(QPoint(0, 0), r.size()));
  p.setFont(font);
  p.setPen(f.TextColor);
  if (OnComboBoxDrawItem) {
    // A custom handler replaces the content drawing completely; the background is already painted.
    OnComboBoxDrawItem(this, p, ItemIndex(), state, f.TextRect, r.height(), r.width());
    return;
  }
  // A negative ImageIndex draws the image matching the current item's index.
  DrawItemContent(p, f.TextRect, r.height(), FImages, FImageIndex < 0 ? ItemIndex() : FImageIndex,
                  FText, FTabWidths, TspTextAlignment::taLeftJustify);
}

void TspSkinComboBox::DrawDefaultImage(QImage& image) {
  // A disabled plain field is filled with the palette's Button colour instead of DefaultColor.
  DrawPlainFieldFrame(image, isEnabled() ? FDefaultColor : palette().color(QPalette::Button),
                      palette());
  const QRect b = ButtonRect();
  const bool down = FPressed || FDropped;
  // With ToolButtonStyle the plain button appears only when hot, pressed or open.
  if (!b.isEmpty() && (!FToolButtonStyle || FButtonHot || down)) {
    QPainter p(&image);
    DrawPlainFieldButton(p, b, palette(), isEnabled(), FButtonHot || down, down, 4);
  }
  if (!FEditor) DrawItem(image, ItemRect(), Focused() && !FDropped);
}
