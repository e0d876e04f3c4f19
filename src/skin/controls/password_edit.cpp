/*
 * A password field that draws a symbol per character, never the text. Text, caret, selection and
 * cell positions live in FEngine; the widget gives it a layout from ContentRect when built,
 * resized, reskinned or realigned, and repaints whenever the engine reports a change. Painting
 * uses the skin edit record's frame when its picture exists, else a plain fill and border, then
 * draws the selection, the symbols and the caret inside the content rect. Keys, committed
 * input-method text and mouse presses and drags go to the engine; the caret blinks on a timer only
 * while focused.
 */
#include "skin/controls/password_edit.h"
#include "skin/controls/plain_look.h"

#include "skin/controls/inner_edit.h"
#include "skin/render/draw_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {} // namespace

TspSkinPasswordEdit::TspSkinPasswordEdit(QWidget* parent) : TspSkinCustomControl(parent) {
  SetSkinDataName(QStringLiteral("edit"));
  FDefaultColor = palette().color(QPalette::Base);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
  // Composed characters come through the input method; it must treat the text as hidden.
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                      Qt::ImhNoAutoUppercase);
  // Every engine change repaints and then forwards to the user's handler with this control.
  FEngine.OnChange = [this] {
    update();
    if (OnChange) OnChange(this);
  };
  const int flash = QApplication::cursorFlashTime();
  // A toggle every half flash time, since one flash is an on and an off phase: 1000 ms gives 500.
  // A non-positive flash time falls back to 500 ms.
  FCaretTimer.setInterval(flash > 0 ? flash / 2 : 500);
  QObject::connect(&FCaretTimer, &QTimer::timeout, this, [this] {
    FCaretOn = !FCaretOn;
    update();
  });
  resize(121, 21);
  // The layout must be set once here; later changes come through resize, skin and alignment.
  UpdateEngineLayout();
}

void TspSkinPasswordEdit::SetPasswordKind(TspPasswordKind value) {
  FPasswordKind = value;
  update();
}

void TspSkinPasswordEdit::SetTextAlignment(TspTextAlignment value) {
  FTextAlignment = value;
  UpdateEngineLayout();
  update();
}

void TspSkinPasswordEdit::SetHideSelection(bool value) {
  FHideSelection = value;
  update();
}

void TspSkinPasswordEdit::SetDefaultColor(const QColor& value) {
  FDefaultColor = value;
  update();
}

void TspSkinPasswordEdit::ReadSkinRecord() {
  TspSkinCustomControl::ReadSkinRecord();
  // Only an edit record says how the field looks; any other kind reads as none.
  if (RecordIndex() != -1 && !EditRecord()) Binding().RecordIndex = -1;
}

QRect TspSkinPasswordEdit::ContentRect() const {
  // Without an edit record the content is inset 2 pixels on each side. With one it is the fitted
  // client rect moved 2 right, and without the skin font its bottom takes the extra height: a
  // 30-high widget over a 21-high skin rect gains 9.
  if (RecordIndex() == -1 || !EditRecord()) return QRect(2, 2, width() - 4, height() - 4);
  TspRect r = FittedClientRect();
  r.Left += 2;
  if (!UseSkinFont()) r.Bottom += height() - SkinRect().Height();
  return r.ToQRect();
}

void TspSkinPasswordEdit::UpdateEngineLayout() {
  const QRect content = ContentRect();
  // The symbol cell width is derived from the content height.
  FEngine.SetLayout({content.left(), content.width(),
                     TspPasswordLayout::CellWidthFor(content.height()), FTextAlignment});
}

void TspSkinPasswordEdit::FitSizeToSkin(int& width, int& height) {
  const int requested = height;
  TspSkinCustomControl::FitSizeToSkin(width, height);
  // Without the skin font the requested height is kept, so the field may be taller than the skin.
  if (!UseSkinFont()) height = requested;
}

QSize TspSkinPasswordEdit::sizeHint() const {
  const int h = RecordIndex() != -1 && UseSkinFont() ? SkinRect().Height() : 21;
  // Default 121 wide; the height is the skin rect's when using the skin font, falling back to 21
  // for no record or a zero height.
  return QSize(121, h > 0 ? h : 21);
}

void TspSkinPasswordEdit::ApplySkin() {
  TspSkinCustomControl::ApplySkin();
  // A skin without a cursor of its own leaves the field's I-beam.
  if (cursor().shape() == Qt::ArrowCursor) setCursor(Qt::IBeamCursor);
  // A new skin can change the content rect, so the layout is rebuilt.
  UpdateEngineLayout();
  update();
}

void TspSkinPasswordEdit::resizeEvent(QResizeEvent* e) {
  TspSkinCustomControl::resizeEvent(e);
  // The engine layout follows the widget's new width and height.
  UpdateEngineLayout();
}

// --- Painting -------------------------------------------------------------------------------

QColor TspSkinPasswordEdit::SymbolColor() const {
  // Disabled wins over all; enabled fields use the active colour on hover or focus.
  const TspDataSkinEditControl* rec = RecordIndex() != -1 ? EditRecord() : nullptr;
  if (!isEnabled())
    return rec ? SkinColor(rec->disabledfontcolor)
               : palette().color(QPalette::Disabled, QPalette::Text);
  if (!rec) return palette().color(QPalette::Active, QPalette::Text);
  return SkinColor(FMouseOver || hasFocus() ? rec->activefontcolor : rec->fontcolor);
}

void TspSkinPasswordEdit::DrawSkinImage(QImage& image) {
  const TspDataSkinEditControl* rec = EditRecord();
  const QImage* picture = rec ? Binding().Picture(rec->pictureindex) : nullptr;
  if (!picture) {
    DrawDefaultImage(image);
    return;
  }
  const bool active = FMouseOver || hasFocus();
  const TspRect state =
      active && !rec->activeskinrect.IsEmpty() ? rec->activeskinrect : rec->skinrect;
  // A field frame grows sideways with fixed ends; other heights stretch it.
  TspControlGeometry g = ControlGeometry(*rec);
  g.Mode = kCompositionHorizontal;
  // The frame is built at the skin's height and the widget's width, then scaled when the widget's
  // height differs: a 21-high skin in a 30-high field is scaled to 30.
  QImage frame = ImageCache().Get(*picture, g, state, QSize(width(), rec->skinrect.Height()));
  if (frame.isNull()) {
    DrawDefaultImage(image);
    return;
  }
  if (frame.size() != size()) {
    frame = ImageCache().Scaled(*picture, g, state, frame, size());
  }
  // The frame replaces the image, and the content is then drawn over it.
  image = frame;
  DrawContent(image);
}

void TspSkinPasswordEdit::DrawDefaultImage(QImage& image) {
  image.fill(FDefaultColor);
  {
    QPainter p(&image);
    p.setPen(palette().color(QPalette::Dark));
    // The painter is scoped so it ends before DrawContent opens its own on the same image.
    p.drawRect(0, 0, width() - 1, height() - 1);
  }
  DrawContent(image);
}

void TspSkinPasswordEdit::DrawSymbol(QPainter& p, const QRect& cell, const QColor& color) const {
  // The cell less two pixels at each side, cut vertically to a square.
  const int inset = (cell.height() - cell.width()) / 2 + 2;
  int left = cell.left() + 2;
  const int right = cell.left() + cell.width() - 2; // exclusive
  const int top = cell.top() + inset;
  const int bottom = cell.top() + cell.height() - inset; // exclusive
  int w = right - left;
  const int h = bottom - top;
  // Cells too small for the 2-pixel insets draw nothing.
  if (w <= 0 || h <= 0) return;
  switch (FPasswordKind) {
  case TspPasswordKind::pkRect:
    p.fillRect(QRect(left, top, w, h), color);
    break;
  case TspPasswordKind::pkRoundRect: {
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    const qreal radius = w / 4.0; // a corner ellipse half the square wide
    // The rounded rect starts one pixel lower and is one pixel shorter than the square.
    path.addRoundedRect(QRectF(left, top + 1, w, h - 1), radius, radius);
    p.fillPath(path, color);
    p.setRenderHint(QPainter::Antialiasing, false);
    break;
  }
  case TspPasswordKind::pkTriangle: {
    // An odd width puts the apex on the middle of a pixel: 6 becomes 5 and the apex sits at left +
    // 2.5.
    if (w % 2 == 0) --w;
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.moveTo(left + w / 2.0, top);
    path.lineTo(left + w, bottom);
    path.lineTo(left, bottom);
    path.closeSubpath();
    p.fillPath(path, color);
    p.setRenderHint(QPainter::Antialiasing, false);
    break;
  }
  }
}

void TspSkinPasswordEdit::DrawContent(QImage& image) {
  const QRect content = ContentRect();
  if (content.isEmpty()) return;
  QPainter p(&image);
  p.setClipRect(content);
  const int cell = FEngine.Layout().CellWidth;
  const int length = int(FEngine.Text().size());
  // The selection shows while focused, or always when hiding selection is off.
  const bool showSelection = FEngine.HasSelection() && (hasFocus() || !FHideSelection);
  QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
  QColor highlightText = palette().color(QPalette::Active, QPalette::HighlightedText);
  // A non-empty skin supplies its own highlight colours.
  if (const TspSkinData* sd = SkinData(); sd && !sd->IsEmpty()) {
    highlight = SkinColor(sd->SkinColors.chighlight);
    highlightText = SkinColor(sd->SkinColors.chighlighttext);
  }
  if (showSelection) {
    const int x0 = FEngine.CellX(FEngine.SelStart());
    const int x1 = FEngine.CellX(FEngine.SelStart() + FEngine.SelLength());
    // The highlight spans from the first selected cell's x to the x just after the last, at full
    // content height.
    p.fillRect(QRect(x0, content.top(), x1 - x0, content.height()), highlight);
  }
  const QColor color = SymbolColor();
  const int right = content.left() + content.width();
  // Starting one before the first visible cell draws a symbol cut by the left edge; the loop stops
  // at the first cell starting at or past the right edge and skips cells lying wholly left of the
  // content.
  for (int i = std::max(FEngine.FirstVisible() - 1, 0); i < length; ++i) {
    const int x = FEngine.CellX(i);
    if (x >= right) break;
    if (x + cell <= content.left()) continue;
    const bool selected = showSelection && FEngine.IsSelected(i);
    DrawSymbol(p, QRect(x, content.top(), cell, content.height()),
               selected ? highlightText : color);
  }
  if (CaretShown()) {
    // A caret one pixel wide, as high as the content; it may stand just past its edge.
    p.setClipping(false);
    // The caret x is kept within the widget.
    const int x = std::clamp(FEngine.CaretX(FEngine.CaretPos()), 0, width() - 1);
    p.fillRect(QRect(x, content.top(), 1, content.height()), color);
  }
}

// --- Input ----------------------------------------------------------------------------------

void TspSkinPasswordEdit::RestartCaret() {
  // An unfocused field does not start the blink; otherwise the caret shows at once and the blink
  // restarts, so it stays visible while typing.
  if (!hasFocus()) return;
  FCaretOn = true;
  FCaretTimer.start();
  update();
}

void TspSkinPasswordEdit::keyPressEvent(QKeyEvent* e) {
  // The clipboard is read through the lambda, only when the engine calls it. Keys the engine does
  // not use go to the base class.
  const bool used = FEngine.HandleKey(e->key(), e->modifiers(), TypedText(e),
                                      [] { return QGuiApplication::clipboard()->text(); });
  if (!used) {
    TspSkinCustomControl::keyPressEvent(e);
    return;
  }
  e->accept();
  RestartCaret();
}

void TspSkinPasswordEdit::inputMethodEvent(QInputMethodEvent* e) {
  // Only the committed text enters; the text being composed is never drawn. Replacement
  // ranges refer to surrounding text the input method was never given, so they are ignored.
  if (!e->commitString().isEmpty()) FEngine.Insert(e->commitString());
  // The event is accepted even with nothing committed.
  e->accept();
  RestartCaret();
}

QVariant TspSkinPasswordEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
  case Qt::ImEnabled:
    // The input method is enabled only for an enabled, writable field.
    return isEnabled() && !ReadOnly();
  case Qt::ImHints:
    return int(inputMethodHints());
  case Qt::ImCursorRectangle: {
    const QRect content = ContentRect();
    return QRect(FEngine.CaretX(FEngine.CaretPos()), content.top(), 1, content.height());
  }
  case Qt::ImSurroundingText:
  case Qt::ImCurrentSelection:
  case Qt::ImTextBeforeCursor:
  case Qt::ImTextAfterCursor:
    // The input method is given no text, no selection and zero positions, so it has nothing of the
    // password to read.
    return QString();
  case Qt::ImCursorPosition:
  case Qt::ImAnchorPosition:
  case Qt::ImAbsolutePosition:
    return 0;
  case Qt::ImMaximumTextLength:
    // No limit is reported when MaxLength is zero or less.
    return MaxLength() > 0 ? QVariant(MaxLength()) : QVariant();
  default:
    return TspSkinCustomControl::inputMethodQuery(query);
  }
}

void TspSkinPasswordEdit::focusInEvent(QFocusEvent* e) {
  TspSkinCustomControl::focusInEvent(e);
  // Select-all on focus, when enabled, runs before the caret restarts.
  if (FAutoSelect) FEngine.SelectAll();
  RestartCaret();
}

void TspSkinPasswordEdit::focusOutEvent(QFocusEvent* e) {
  TspSkinCustomControl::focusOutEvent(e);
  // Leaving focus stops the blink, hides the caret and ends any drag in progress.
  FCaretTimer.stop();
  FCaretOn = false;
  FButtonHeld = false;
  update();
}

void TspSkinPasswordEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    TspSkinCustomControl::mousePressEvent(e);
    return;
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  // The caret goes to the cell under the press without extending a selection, and the held flag
  // lets moves drag a selection from there.
  FEngine.MoveTo(FEngine.PosAtX(int(e->position().x())), false);
  FButtonHeld = true;
  RestartCaret();
}

void TspSkinPasswordEdit::mouseMoveEvent(QMouseEvent* e) {
  if (FButtonHeld) {
    // Only a drag begun by a left press moves the selection end.
    FEngine.DragTo(int(e->position().x()));
    RestartCaret();
  }
  TspSkinCustomControl::mouseMoveEvent(e);
}

void TspSkinPasswordEdit::mouseReleaseEvent(QMouseEvent* e) {
  // Only the left button ends a drag; other releases leave it running.
  if (e->button() == Qt::LeftButton) FButtonHeld = false;
  TspSkinCustomControl::mouseReleaseEvent(e);
}

void TspSkinPasswordEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    TspSkinCustomControl::mouseDoubleClickEvent(e);
    return;
  }
  // The second press of a double click arrives as this event: it places the caret first.
  FEngine.MoveTo(FEngine.PosAtX(int(e->position().x())), false);
  FEngine.SelectWordAt(FEngine.CaretPos());
  // Clearing the held flag keeps a following move from turning the word selection into a drag.
  FButtonHeld = false;
  RestartCaret();
}

void TspSkinPasswordEdit::enterEvent(QEnterEvent* e) {
  // Hover changes the symbol colour and the frame state, hence the repaint.
  FMouseOver = true;
  update();
  TspSkinCustomControl::enterEvent(e);
}

void TspSkinPasswordEdit::leaveEvent(QEvent* e) {
  FMouseOver = false;
  update();
  TspSkinCustomControl::leaveEvent(e);
}

void TspSkinPasswordEdit::changeEvent(QEvent* e) {
  TspSkinCustomControl::changeEvent(e);
  // Enabling or disabling changes the symbol colour, so the field is repainted.
  if (e->type() == QEvent::EnabledChange) update();
}
