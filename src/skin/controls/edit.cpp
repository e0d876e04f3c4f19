/*
 * A single-line skinned edit: an inner QLineEdit-based editor sits inside a frame painted from the
 * skin's edit record or in a plain look, optionally with a button and a left and a right image.
 * The editor's key, focus, mouse and context-menu hooks call back into this control, where an edit
 * mask, when set, handles every key that changes the text, and a char case converts typed and
 * pasted text. ApplySkin re-reads the record and then refits the font, height, layout and colours.
 * UpdateLayout must follow any change of size, images or button mode, because the editor's
 * geometry and every hit rectangle come from it. Leaving the field with an invalid masked text
 * takes the focus back.
 */
#include "skin/controls/edit.h"
#include "skin/controls/plain_look.h"

#include "skin/controls/control_messages.h"
#include "skin/controls/edit_field.h"
#include "skin/controls/edit_menu_hook.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <exception>

namespace {

// Keys that would edit a masked text behind the mask's back.
bool IsOtherEditingKey(QKeyEvent* e) {
  // These are matched through the platform's standard key bindings, so they follow its shortcuts.
  static const QKeySequence::StandardKey keys[] = {
      QKeySequence::Undo,
      QKeySequence::Redo,
      QKeySequence::DeleteEndOfLine,
      QKeySequence::DeleteCompleteLine,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
  };
  for (auto k : keys)
    if (e->matches(k)) return true;
  return false;
}

} // namespace

TspSkinCustomEdit::TspSkinCustomEdit(QWidget* parent)
    : QWidget(parent), FEditor(new TspInnerEdit(this)), FDefaultFont(DefaultSkinFont()) {
  FBinding.SkinDataName = QStringLiteral("edit");
  // The mask calls this on every refused character.
  AlertSound = [] { QApplication::beep(); };
  // The plain frame's colour starts as the palette's base colour.
  FDefaultColor = palette().color(QPalette::Base);
  // Every paint covers the whole control from one image; nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Focusing the control focuses the inner editor.
  setFocusProxy(FEditor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::ArrowCursor);

  FEditor->setMouseTracking(true);
  // A hook returning true has handled the event; false lets the line edit handle it.
  FEditor->KeyPress = [this](QKeyEvent* e) { return EditorKeyPress(e); };
  FEditor->FocusIn = [this](QFocusEvent* e) { EditorFocusIn(e); };
  FEditor->FocusOut = [this](QFocusEvent* e) { EditorFocusOut(e); };
  FEditor->MousePress = [this](QMouseEvent* e) { return EditorMousePress(e); };
  FEditor->MouseMove = [this](QMouseEvent* e) { EditorMouseMove(e); };
  FEditor->ContextMenu = [this](QContextMenuEvent* e) {
    return ShowEditMenu(FEditor, this, SkinData(), e);
  };
  // OnChange fires on every text change, including those made by SetText and by the mask.
  QObject::connect(FEditor, &QLineEdit::textChanged, this, [this] {
    if (OnChange) OnChange(this);
  });
  FEditor->setFont(EditorFont());
  // The plain default size is the same as the size hint without a skin.
  resize(121, 20);
  UpdateLayout();
  UpdateColors();
}

TspSkinCustomEdit::~TspSkinCustomEdit() {
  // The editor goes with the children; its hooks must not call back into a half-destroyed
  // edit (a focus-out on destruction, for one).
  FEditor->KeyPress = nullptr;
  FEditor->FocusIn = nullptr;
  FEditor->FocusOut = nullptr;
  FEditor->MousePress = nullptr;
  FEditor->MouseMove = nullptr;
  FEditor->ContextMenu = nullptr;
  // Drops the textChanged connection so OnChange is not called during destruction.
  QObject::disconnect(FEditor, nullptr, this, nullptr);
}

// --- Binding ------------------------------------------------------------------------------

void TspSkinCustomEdit::SetSkinData(TspSkinData* value) {
  // The binding calls SkinDataDestroyed when the skin data goes away.
  FBinding.SetSkinData(value, this, [this] { SkinDataDestroyed(); });
  // Without a skin to apply this still brings back the plain font, size and layout.
  ApplySkin();
}

void TspSkinCustomEdit::SkinDataDestroyed() {
  // The record is dropped first, so ApplySkin finds none and brings the plain look back.
  DropSkinRecord();
  ApplySkin();
}

void TspSkinCustomEdit::SetSkinDataName(const QString& value) {
  // An unchanged name re-reads nothing.
  if (value == FBinding.SkinDataName) return;
  FBinding.SkinDataName = value;
  ApplySkin();
}

void TspSkinCustomEdit::SetDefaultFont(const QFont& value) {
  FDefaultFont = value;
  // The default font feeds EditorFont, so the editor's font is set again.
  FEditor->setFont(EditorFont());
  update();
}

void TspSkinCustomEdit::SetUseSkinFont(bool value) {
  if (value == FUseSkinFont) return;
  FUseSkinFont = value;
  ApplySkin();
}

void TspSkinCustomEdit::SetAlphaBlend(bool value) {
  FBlend.On = value;
  update();
}

void TspSkinCustomEdit::SetAlphaBlendValue(int value) {
  // The blend value is kept in 0 to 255: 300 becomes 255.
  FBlend.Value = std::clamp(value, 0, 255);
  update();
}

void TspSkinCustomEdit::ReadSkinRecord() {
  FBinding.ReadSkinRecord();
  // A record of another kind at the index counts as none.
  if (FBinding.RecordIndex != -1 && !FBinding.RecordAs<TspDataSkinEditControl>())
    FBinding.RecordIndex = -1;
}

const TspDataSkinEditControl* TspSkinCustomEdit::Record() const {
  return FBinding.RecordAs<TspDataSkinEditControl>();
}

QFont TspSkinCustomEdit::EditFont() const {
  const TspDataSkinEditControl* rec = Record();
  if (!rec) return FDefaultFont;
  // The skin's font is used only when FUseSkinFont allows, with the default font to fall back on.
  return SkinFont(FUseSkinFont, rec->fontname, rec->fontheight, rec->fontstyle, FDefaultFont);
}

void TspSkinCustomEdit::DropSkinRecord() {
  FBinding.Drop();
}

void TspSkinCustomEdit::ApplySkin() {
  // Applying re-reads the record even when nothing the binding watches changed.
  FBinding.Invalidate();
  ReadSkinRecord();
  FEditor->setFont(EditorFont());
  if (const TspDataSkinEditControl* rec = Record()) {
    // With the skin's font the height is fixed to the skin rectangle's height.
    if (FUseSkinFont && rec->skinrect.Height() > 0) FitHeight();
  } else {
    // Without a record the stored default width and height, when above 0, are restored; otherwise
    // the current size stays.
    const int w = FDefaultWidth > 0 ? FDefaultWidth : width();
    const int h = FDefaultHeight > 0 ? FDefaultHeight : height();
    if (QSize(w, h) != size()) resize(w, h);
  }
  updateGeometry();
  UpdateLayout();
  UpdateColors();
  update();
}

void TspSkinCustomEdit::FitHeight() {
  const TspDataSkinEditControl* rec = Record();
  // FFitting stops the resize below from entering FitHeight again through resizeEvent.
  if (!rec || !FUseSkinFont || FFitting) return;
  const int h = rec->skinrect.Height();
  if (h <= 0 || h == height()) return;
  FFitting = true;
  resize(width(), h);
  FFitting = false;
}

QSize TspSkinCustomEdit::sizeHint() const {
  const TspDataSkinEditControl* rec = Record();
  // Without a skin height the hint is 20 pixels high.
  const int h = rec && FUseSkinFont && rec->skinrect.Height() > 0 ? rec->skinrect.Height() : 20;
  return QSize(121, h);
}

QSize TspSkinCustomEdit::minimumSizeHint() const {
  const QSize hint = sizeHint();
  // The minimum width is at most 40 pixels.
  return QSize(std::min(hint.width(), 40), hint.height());
}

// --- Look and extras ----------------------------------------------------------------------

void TspSkinCustomEdit::SetDefaultColor(const QColor& value) {
  FDefaultColor = value;
  update();
}

void TspSkinCustomEdit::SetButtonMode(bool value) {
  if (value == FButtonMode) return;
  FButtonMode = value;
  // Hot and down states are reset so the button never reappears pressed.
  FButton.Hot = FButton.Down = false;
  UpdateLayout();
  update();
}

void TspSkinCustomEdit::SetImages(const QList<QImage>& value) {
  FImages = value;
  UpdateLayout();
  update();
}

// Each generated setter stores an image index and lays out again, since the images change the
// editor's rectangle.
#define TSP_EDIT_IMAGE_SETTER(Name, Field)                                                         \
  void TspSkinCustomEdit::Set##Name(int value) {                                                   \
    Field = value;                                                                                 \
    UpdateLayout();                                                                                \
    update();                                                                                      \
  }
TSP_EDIT_IMAGE_SETTER(ButtonImageIndex, FButtonImageIndex)
TSP_EDIT_IMAGE_SETTER(LeftImageIndex, FLeftImage.Index)
TSP_EDIT_IMAGE_SETTER(LeftImageHotIndex, FLeftImage.HotIndex)
TSP_EDIT_IMAGE_SETTER(LeftImageDownIndex, FLeftImage.DownIndex)
TSP_EDIT_IMAGE_SETTER(RightImageIndex, FRightImage.Index)
TSP_EDIT_IMAGE_SETTER(RightImageHotIndex, FRightImage.HotIndex)
TSP_EDIT_IMAGE_SETTER(RightImageDownIndex, FRightImage.DownIndex)
#undef TSP_EDIT_IMAGE_SETTER

const QImage* TspSkinCustomEdit::ImageAt(int index) const {
  // An index out of range or a null image counts as no image.
  if (index < 0 || index >= FImages.size() || FImages[index].isNull()) return nullptr;
  return &FImages[index];
}

// --- Text -----------------------------------------------------------------------------------

QString TspSkinCustomEdit::Text() const {
  // Under a mask the editor holds the formatted edit text, which is turned back into the plain
  // text.
  return FMask.IsMasked() ? FMask.TextFromEditText(FEditor->text()) : FEditor->text();
}

void TspSkinCustomEdit::SetText(const QString& value) {
  // Char case applies only to unmasked text; text set by code counts as unmodified for validation.
  FEditor->setText(FMask.IsMasked() ? FMask.EditTextFromText(value)
                                    : ApplyCharCase(FCharCase, value));
  FModified = false;
}

QString TspSkinCustomEdit::EditText() const {
  return FEditor->text();
}

void TspSkinCustomEdit::SetEditText(const QString& value) {
  if (!FMask.IsMasked()) {
    SetText(value);
    return;
  }
  // Position by position: literals stay, refused characters become blanks.
  QString text = FMask.EmptyEditText();
  // Characters past the mask's length are ignored, and a shorter value leaves the remaining
  // positions blank.
  for (int i = 0; i < text.size() && i < value.size(); ++i) {
    QChar stored;
    // The mask may store a different character from the one given, and that stored one goes into
    // the text.
    if (!FMask.IsLiteral(i) && FMask.Accepts(i, value[i], &stored)) text[i] = stored;
  }
  FEditor->setText(text);
  FModified = false;
}

bool TspSkinCustomEdit::ReadOnly() const {
  return FEditor->isReadOnly();
}

void TspSkinCustomEdit::SetReadOnly(bool value) {
  FEditor->setReadOnly(value);
}

void TspSkinCustomEdit::SetMaxLength(int value) {
  FMaxLength = std::max(value, 0);
  // Zero means the line edit's limit of 32767; a masked editor keeps the mask's length.
  if (!FMask.IsMasked()) FEditor->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TspSkinCustomEdit::SetCharCase(TspEditCharCase value) {
  if (value == FCharCase) return;
  FCharCase = value;
  // Masked text is not converted.
  if (!FMask.IsMasked()) {
    const QString converted = ApplyCharCase(FCharCase, FEditor->text());
    if (converted != FEditor->text()) FEditor->setText(converted);
  }
}

bool TspSkinCustomEdit::AutoSelect() const {
  return FEditor->AutoSelect;
}

void TspSkinCustomEdit::SetAutoSelect(bool value) {
  FEditor->AutoSelect = value;
}

bool TspSkinCustomEdit::HideSelection() const {
  return FEditor->HideSelection;
}

void TspSkinCustomEdit::SetHideSelection(bool value) {
  FEditor->HideSelection = value;
}

void TspSkinCustomEdit::SetAlignment(TspTextAlignment value) {
  FAlignment = value;
  Qt::Alignment a = Qt::AlignLeft;
  if (value == TspTextAlignment::taRightJustify) a = Qt::AlignRight;
  if (value == TspTextAlignment::taCenter) a = Qt::AlignHCenter;
  // The text is always centred vertically.
  FEditor->setAlignment(a | Qt::AlignVCenter);
}

// --- Edit mask ------------------------------------------------------------------------------

void TspSkinCustomEdit::SetEditMask(const QString& value) {
  // The text is read through the old mask and formatted again through the new one, so switching
  // masks keeps the content.
  const QString text = Text();
  FMask = TspEditMask(value);
  ConfigureEditorForMask();
  FEditor->setText(FMask.IsMasked() ? FMask.EditTextFromText(text)
                                    : ApplyCharCase(FCharCase, text));
  FModified = false;
}

void TspSkinCustomEdit::ConfigureEditorForMask() {
  const bool masked = FMask.IsMasked();
  // Every way into the text other than keys goes around the mask: no context menu, no
  // dropped text, no composed input.
  FEditor->setContextMenuPolicy(masked ? Qt::NoContextMenu : Qt::DefaultContextMenu);
  FEditor->setAcceptDrops(!masked);
  FEditor->RefuseInputMethod = masked;
  FEditor->setMaxLength(masked ? FMask.Length() : FMaxLength > 0 ? FMaxLength : 32767);
}

TspEditMask::TState TspSkinCustomEdit::MaskState() const {
  TspEditMask::TState s;
  s.EditText = FEditor->text();
  // With a selection the state holds its start and length; otherwise only the cursor position.
  if (FEditor->hasSelectedText()) {
    s.SelStart = FEditor->selectionStart();
    s.SelLength = int(FEditor->selectedText().size());
  } else {
    s.SelStart = FEditor->cursorPosition();
  }
  return s;
}

void TspSkinCustomEdit::ApplyMaskState(const TspEditMask::TState& s) {
  FEditor->setText(s.EditText);
  // Only the cursor is restored; any selection is gone after a masked edit.
  FEditor->setCursorPosition(s.SelStart);
}

bool TspSkinCustomEdit::IsValidEdit(int* firstMissing) const {
  // Unmasked or unmodified text passes, and so does an all-blank masked text; otherwise Validate
  // gives the first position still missing.
  if (!FMask.IsMasked() || !FModified) return true;
  const QString text = FEditor->text();
  return FMask.IsBlank(text) || FMask.Validate(text, firstMissing);
}

bool TspSkinCustomEdit::MaskKeyPress(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Escape with nothing changed goes to the line edit; otherwise it restores the text the field
    // had on focus in.
    if (!FModified) return false;
    FEditor->setText(FOldEditText);
    FEditor->setCursorPosition(0);
    FModified = false;
    return true;
  }
  // A read-only editor leaves keys to the line edit, so moving and copying still work.
  if (FEditor->isReadOnly()) return false;
  TspEditMask::TState s = MaskState();
  bool changed = false;
  if (e->matches(QKeySequence::Paste)) {
    // Paste and cut go through the mask too; cut copies to the clipboard only when something is
    // selected.
    changed = FMask.Paste(s, QGuiApplication::clipboard()->text());
  } else if (e->matches(QKeySequence::Cut)) {
    if (s.SelLength > 0) {
      QGuiApplication::clipboard()->setText(s.EditText.mid(s.SelStart, s.SelLength));
      changed = FMask.Delete(s);
    }
  } else if (e->key() == Qt::Key_Backspace) {
    changed = FMask.Backspace(s);
  } else if (e->key() == Qt::Key_Delete || e->matches(QKeySequence::Delete)) {
    changed = FMask.Delete(s);
  } else if (IsOtherEditingKey(e)) {
    // Swallowed: the mask keeps the text's shape.
  } else {
    const QString text = TypedText(e);
    if (text.isEmpty()) return false; // moves, selection, copy: the line edit's own
    // Characters are typed one by one; the first refused one beeps and stops the rest, while those
    // already accepted stay.
    for (const QChar c : text) {
      if (FMask.TypeChar(s, c)) {
        changed = true;
      } else {
        if (AlertSound) AlertSound();
        break;
      }
    }
  }
  if (changed) {
    FModified = true;
    ApplyMaskState(s);
  }
  // Any key that would change the text is consumed here, even when the mask changed nothing.
  return true;
}

// --- Editor hooks ---------------------------------------------------------------------------

bool TspSkinCustomEdit::EditorKeyPress(QKeyEvent* e) {
  if (FMask.IsMasked()) return MaskKeyPress(e);
  // With normal case or a read-only editor, the line edit handles keys itself.
  if (FCharCase == TspEditCharCase::ecNormal || FEditor->isReadOnly()) return false;
  if (e->matches(QKeySequence::Paste)) {
    // Pasted text is converted before it is inserted.
    FEditor->insert(ApplyCharCase(FCharCase, QGuiApplication::clipboard()->text()));
    return true;
  }
  const QString text = TypedText(e);
  if (text.isEmpty()) return false;
  FEditor->insert(ApplyCharCase(FCharCase, text));
  return true;
}

void TspSkinCustomEdit::EditorFocusIn(QFocusEvent*) {
  // Coming back after a refused exit keeps the text Esc returns to.
  if (!FReEntering) FOldEditText = FEditor->text();
  FReEntering = false;
  UpdateColors();
  update();
}

void TspSkinCustomEdit::EditorFocusOut(QFocusEvent* e) {
  UpdateColors();
  update();
  // Losing the focus to another window or to a popup such as a menu does not validate.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (IsValidEdit()) return;
  // Qt is still moving the focus; take it back once it has, unless what moved it has
  // since reset the text or hidden the field (a "Back" button, a page change).
  QTimer::singleShot(0, this, [this] {
    int missing = 0;
    // missing receives the first position Validate finds unfilled, and the cursor is put there.
    if (FEditor->hasFocus() || !isVisible() || !isEnabled() || IsValidEdit(&missing)) return;
    // FReEntering keeps EditorFocusIn from replacing the text Escape returns to.
    FReEntering = true;
    FEditor->setFocus(Qt::OtherFocusReason);
    FReEntering = false;
    FEditor->setCursorPosition(missing);
    if (OnValidateError) OnValidateError(this);
  });
}

bool TspSkinCustomEdit::EditorMousePress(QMouseEvent*) {
  // Presses on the text are left to the line edit.
  return false;
}

void TspSkinCustomEdit::EditorMouseMove(QMouseEvent*) {
  // The pointer is on the text, so on none of the frame's buttons.
  if (FButton.Hot || FLeftImage.Hot || FRightImage.Hot) {
    ClearHotFlags();
    update();
  }
}

// --- Layout and colours ---------------------------------------------------------------------

void TspSkinCustomEdit::UpdateLayout() {
  const int w = width(), h = height();
  TspRect text;
  FButton.Rect = QRect();
  if (const TspDataSkinEditControl* rec = Record()) {
    text = rec->clientrect;
    // The skin's client rectangle widens with the control: a skin 100 wide on a control 150 wide
    // adds 50 to its right.
    text.Right += w - rec->skinrect.Width();
    // Only without the skin's font does the height stretch, since with it FitHeight holds the
    // skin's height.
    if (!FUseSkinFont) text.Bottom += h - rec->skinrect.Height();
    // Without the skin's font the frame is stretched to the height; so is its button.
    if (FButtonMode) FButton.Rect = PlaceFieldButton(rec->buttonrect, *rec, size(), !FUseSkinFont);
  } else {
    text = {2, 2, w - 2, h - 2};
    if (FButtonMode) {
      // At 121 x 20 the text rectangle runs from 2 to 99 and the button is the square at (101, 0),
      // 20 pixels each way.
      text.Right -= h; // a square button and a gap of two pixels
      FButton.Rect = QRect(w - h, 0, h, h);
    }
  }
  FTextRect = text.ToQRect();
  QRect editor = FTextRect;
  FLeftImage.Rect = FRightImage.Rect = QRect();
  // The left image is centred vertically at the start of the text rectangle; the editor starts
  // after it with a two-pixel gap.
  if (const QImage* img = ImageAt(FLeftImage.Index)) {
    FLeftImage.Rect = QRect(editor.left(), editor.top() + (editor.height() - img->height()) / 2,
                            img->width(), img->height());
    editor.setLeft(FLeftImage.Rect.right() + 3);
  }
  if (const QImage* img = ImageAt(FRightImage.Index)) {
    FRightImage.Rect =
        QRect(editor.right() + 1 - img->width(),
              editor.top() + (editor.height() - img->height()) / 2, img->width(), img->height());
    editor.setRight(FRightImage.Rect.left() - 3);
  }
  // A text area too small for a valid rectangle gives the editor an empty geometry.
  FEditor->setGeometry(editor.isValid() ? editor : QRect());
}

void TspSkinCustomEdit::UpdateColors() {
  const TspDataSkinEditControl* rec = Record();
  const TspFieldFontColors colors = rec ? FieldFontColors(*rec) : TspFieldFontColors{};
  // The active colours are used while the pointer is over the control or the editor has focus.
  SetFieldColors(*FEditor, palette(), SkinData(), rec ? &colors : nullptr,
                 FMouseOver || FEditor->hasFocus());
}

void TspSkinCustomEdit::ClearHotFlags() {
  FButton.Hot = FLeftImage.Hot = FRightImage.Hot = false;
}

// --- Painting -------------------------------------------------------------------------------

TspSkinLook TspSkinCustomEdit::Look() {
  TspSkinLook look;
  // The record read decides between the skinned and the plain look.
  look.ReadRecord = [this] {
    ReadSkinRecord();
    return Record() != nullptr;
  };
  look.Skinned = [this](QImage& image) { DrawFrame(image); };
  look.Plain = [this](QImage& image) { DrawPlainFrame(image); };
  look.Over = [this](QImage& image) {
    // The button and side images are drawn over either look.
    if (FButtonMode && !FButton.Rect.isEmpty()) DrawButton(image);
    DrawSideImages(image);
  };
  return look;
}

QImage TspSkinCustomEdit::PaintImage() {
  return SkinLookImage(this, Look(), FBlend, rect());
}

void TspSkinCustomEdit::DrawFrame(QImage& image) {
  const TspDataSkinEditControl* rec = Record();
  const QImage* picture = FBinding.Picture(rec->pictureindex);
  const bool active = FMouseOver || hasFocus();
  // While hovered or focused the skin's active frame is used, when it has one.
  const TspRect state =
      active && !rec->activeskinrect.IsEmpty() ? rec->activeskinrect : rec->skinrect;
  const QImage frame =
      picture ? FieldFrameImage(TspSkinImages(SkinData()), *picture, *rec, state, size())
              : QImage();
  // Without a picture or a frame image the plain frame is drawn instead.
  if (frame.isNull())
    DrawPlainFrame(image);
  else
    image = frame;
}

void TspSkinCustomEdit::DrawPlainFrame(QImage& image) {
  image = QImage(size(), QImage::Format_RGB32);
  DrawPlainFieldFrame(image, FDefaultColor, palette());
}

void TspSkinCustomEdit::DrawButton(QImage& image) {
  QPainter p(&image);
  const QRect r = FButton.Rect;
  const TspDataSkinEditControl* rec = Record();
  const QImage* picture = rec ? FBinding.Picture(rec->pictureindex) : nullptr;
  if (rec && picture) {
    TspRect state;
    // Disabled, pressed while hot, and hot each pick their piece; otherwise the state stays empty
    // and the frame's own button shows.
    if (!isEnabled() && !rec->unenabledbuttonrect.IsEmpty())
      state = rec->unenabledbuttonrect;
    else if (isEnabled() && FButton.Down && FButton.Hot)
      state = rec->downbuttonrect.IsEmpty() ? rec->activebuttonrect : rec->downbuttonrect;
    else if (isEnabled() && FButton.Hot)
      state = rec->activebuttonrect;
    if (!state.IsEmpty()) {
      const QImage piece = TspSkinImages(SkinData()).Piece(*picture, state, r.size());
      if (!piece.isNull()) p.drawImage(r.topLeft(), piece);
    }
  } else {
    // The button's own image replaces the arrow.
    DrawPlainFieldButton(p, r, palette(), isEnabled(), FButton.Hot, FButton.Down,
                         ImageAt(FButtonImageIndex) ? 0 : 4);
  }
  if (const QImage* glyph = ImageAt(FButtonImageIndex)) {
    p.drawImage(r.left() + (r.width() - glyph->width()) / 2,
                r.top() + (r.height() - glyph->height()) / 2, *glyph);
  }
}

void TspSkinCustomEdit::DrawSideImages(QImage& image) {
  auto pick = [this](const TSideButton& b) -> const QImage* {
    // The down image comes first; a hot image also serves a pressed button without a down image;
    // otherwise the normal one.
    if (b.Down && ImageAt(b.DownIndex)) return ImageAt(b.DownIndex);
    if ((b.Hot || b.Down) && ImageAt(b.HotIndex)) return ImageAt(b.HotIndex);
    return ImageAt(b.Index);
  };
  const QImage* left = FLeftImage.Rect.isEmpty() ? nullptr : pick(FLeftImage);
  const QImage* right = FRightImage.Rect.isEmpty() ? nullptr : pick(FRightImage);
  if (!left && !right) return;
  QPainter p(&image);
  if (left) p.drawImage(FLeftImage.Rect.topLeft(), *left);
  if (right) p.drawImage(FRightImage.Rect.topLeft(), *right);
}

void TspSkinCustomEdit::paintEvent(QPaintEvent*) {
  PaintSkinLook(this, Look(), FBlend, rect());
}

// --- Events ---------------------------------------------------------------------------------

bool TspSkinCustomEdit::event(QEvent* e) {
  // A parent background change only matters when alpha blending shows the parent through.
  if (TspControlMessageEvent::MessageOf(e) == ParentBackgroundChangedMessage) {
    if (FBlend.On) update();
    return true;
  }
  return QWidget::event(e);
}

void TspSkinCustomEdit::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ReadSkinRecord();
  // A plain resize() or a layout may ask for a height the skin's font does not take.
  FitHeight();
  UpdateLayout();
}

void TspSkinCustomEdit::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // Under alpha blending a move changes what shows through, so the control repaints.
  if (FBlend.On) update();
}

void TspSkinCustomEdit::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    if (!isEnabled()) {
      ClearHotFlags();
      // Disabling clears every hot and pressed part.
      FButton.Down = FLeftImage.Down = FRightImage.Down = false;
    }
    UpdateColors();
    update();
  }
}

void TspSkinCustomEdit::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  // A repeated enter changes nothing.
  if (FMouseOver) return;
  FMouseOver = true;
  UpdateColors();
  update();
  if (OnMouseEnter) OnMouseEnter(this);
}

void TspSkinCustomEdit::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  FMouseOver = false;
  ClearHotFlags();
  UpdateColors();
  update();
  if (OnMouseLeave) OnMouseLeave(this);
}

void TspSkinCustomEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) {
    QWidget::mousePressEvent(e);
    return;
  }
  const QPoint pos = e->position().toPoint();
  // The left image, the right image and then the button are checked, so only one part is pressed.
  if (FLeftImage.Rect.contains(pos)) {
    FLeftImage.Down = true;
  } else if (FRightImage.Rect.contains(pos)) {
    FRightImage.Down = true;
  } else if (FButtonMode && FButton.Rect.contains(pos)) {
    FButton.Down = FButton.Hot = true;
  }
  // Any left press focuses the editor, on a part or not.
  FEditor->setFocus(Qt::MouseFocusReason);
  update();
}

void TspSkinCustomEdit::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const bool button = FButtonMode && FButton.Rect.contains(pos);
  const bool left = FLeftImage.Rect.contains(pos);
  const bool right = FRightImage.Rect.contains(pos);
  // Repaints only when a hot state changes.
  if (button != FButton.Hot || left != FLeftImage.Hot || right != FRightImage.Hot) {
    FButton.Hot = button;
    FLeftImage.Hot = left;
    FRightImage.Hot = right;
    update();
  }
  QWidget::mouseMoveEvent(e);
}

void TspSkinCustomEdit::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(e);
    return;
  }
  const QPoint pos = e->position().toPoint();
  std::function<void(QObject*)> handler;
  // Only the part that was pressed is released, and its handler fires only when the release is
  // over it; the handler is called last, after the state is reset.
  if (FLeftImage.Down) {
    FLeftImage.Down = false;
    if (FLeftImage.Rect.contains(pos)) handler = OnLeftButtonClick;
  } else if (FRightImage.Down) {
    FRightImage.Down = false;
    if (FRightImage.Rect.contains(pos)) handler = OnRightButtonClick;
  } else if (FButton.Down) {
    FButton.Down = false;
    if (FButton.Rect.contains(pos)) {
      FEditor->setFocus(Qt::MouseFocusReason);
      handler = OnButtonClick;
    }
  }
  update();
  if (handler) handler(this);
}

void TspSkinCustomEdit::contextMenuEvent(QContextMenuEvent* e) {
  // The event is accepted only when the edit menu was shown.
  if (ShowEditMenu(FEditor, this, SkinData(), e))
    e->accept();
  else
    e->ignore();
}
