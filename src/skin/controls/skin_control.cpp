/*
 * Skinned QWidget bases that paint from their skin record and fall back to a plain look.
 * TspSkinControlBase owns the TspSkinBinding and describes its look as callbacks (read record,
 * skinned image, plain image, fill colour) that PaintSkinLook runs. Its graphic flag decides
 * whether parent-background messages are passed on. TspCustomSkinBase<Base> adds state taken from
 * the record: the geometry, picture and mask, rebuilt whenever the binding's Resolution moves and
 * refitted to the current size. It also fits requested sizes to the record's composition, keeps
 * the window mask in step, and can paint the frame strips and the client area apart. Callers read
 * the record before FGeometry or the pictures, and ApplySkin invalidates, reads, applies the
 * cursor and then resizes.
 */
#include "skin/controls/skin_control.h"

#include "skin/controls/control_messages.h"
#include "skin/controls/skin_paint.h"
#include "skin/render/regions.h"

#include <QEnterEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

// --- TspSkinControlBase --------------------------------------------------------------------

TspSkinControlBase::TspSkinControlBase(bool graphic, QWidget* parent)
    : QWidget(parent), FGraphic(graphic) {
  // Every paint covers the whole control from one off-screen image: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Together with the opaque-paint attribute, this keeps Qt from clearing the area before
  // paintEvent draws it fully.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

TspSkinControlBase::~TspSkinControlBase() = default;

void TspSkinControlBase::SetSkinData(TspSkinData* value) {
  // The callback runs after the binding has already set its record index to -1 on the skin's
  // destruction.
  if (FBinding.SetSkinData(value, this, [this] { SkinDataDestroyed(); })) {
    ApplySkin();
  } else {
    // Nothing to apply: forget the old record now rather than at the next paint.
    DropSkinRecord();
    update();
  }
}

void TspSkinControlBase::SkinDataDestroyed() {
  // The binding has already dropped its index; this also clears whatever the control derived from
  // the record.
  DropSkinRecord();
  update();
}

void TspSkinControlBase::SetSkinDataName(const QString& value) {
  // No re-read here: the binding sees the name change at the next ReadSkinRecord and resolves
  // again then.
  FBinding.SkinDataName = value;
}

void TspSkinControlBase::SetDrawDefault(bool value) {
  // Skips a repaint when nothing changes.
  if (value == FDrawDefault) return;
  FDrawDefault = value;
  update();
}

void TspSkinControlBase::SetAlphaBlend(bool value) {
  FBlend.On = value;
  update();
}

void TspSkinControlBase::SetAlphaBlendValue(int value) {
  // Kept within 0..255, the range BlendOverBackground uses.
  FBlend.Value = std::clamp(value, 0, 255);
  update();
}

void TspSkinControlBase::SetUseSkinCursor(bool value) {
  // Takes effect at the next ApplySkinCursor, not at once.
  FUseSkinCursor = value;
}

void TspSkinControlBase::ReadSkinRecord() {
  FBinding.ReadSkinRecord();
}

// The default leaves the image as it is.
void TspSkinControlBase::DrawDefaultImage(QImage&) {}

void TspSkinControlBase::DrawSkinImage(QImage&) {}

void TspSkinControlBase::ApplySkinCursor() {
  const TspDataSkinControl* rec = Record();
  // The index is recorded even when skin cursors are off.
  FCursorIndex = rec ? rec->cursorindex : -1;
  if (!FUseSkinCursor) return;
  // -1 hands the cursor back to the parent; skin index n selects platform cursor n + 1, so 0 gives
  // 1.
  if (FCursorIndex == -1)
    unsetCursor();
  else
    setCursor(PlatformCursor(1 + FCursorIndex));
}

void TspSkinControlBase::ApplySkin() {
  // Applying re-reads the record even when nothing the binding watches changed.
  FBinding.Invalidate();
  // Runs after Invalidate, so it resolves now and bumps the binding's Resolution.
  ReadSkinRecord();
  ApplySkinCursor();
  update();
}

void TspSkinControlBase::DropSkinRecord() {
  FBinding.Drop();
}

void TspSkinControlBase::ParentBackgroundChanged() {
  // Only a blending control shows what lies behind it, so the others ignore the change.
  if (!FBlend.On) return;
  update();
  // A windowed control passes the message on; a graphic control does not.
  if (!FGraphic) SendParentBackgroundChanged(this);
}

TspSkinLook TspSkinControlBase::Look() {
  TspSkinLook look;
  // The callbacks capture this control and are meant to be run while it is alive, during one paint
  // or image request.
  look.ReadRecord = [this] {
    ReadSkinRecord();
    return RecordIndex() != -1;
  };
  look.Skinned = [this](QImage& image) { DrawSkinImage(image); };
  // Left unset when DrawDefault is off, so no plain image is drawn then.
  if (FDrawDefault) look.Plain = [this](QImage& image) { DrawDefaultImage(image); };
  look.Fill = palette().color(QPalette::Window);
  return look;
}

QImage TspSkinControlBase::PaintImage() {
  return SkinLookImage(this, Look(), FBlend, rect());
}

QImage TspSkinControlBase::PlainImage() {
  return SkinPlainImage(Look(), rect());
}

void TspSkinControlBase::paintEvent(QPaintEvent*) {
  // Marks the paint as under way for windowed controls only, and is cleared right after.
  FInPaintMessage = !FGraphic;
  PaintSkinLook(this, Look(), FBlend, rect());
  FInPaintMessage = false;
}

bool TspSkinControlBase::event(QEvent* e) {
  // The control message is consumed here and never reaches QWidget::event.
  if (TspControlMessageEvent::MessageOf(e) == ParentBackgroundChangedMessage) {
    ParentBackgroundChanged();
    return true;
  }
  return QWidget::event(e);
}

void TspSkinControlBase::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // What lies behind changed with the position.
  if (FBlend.On) update();
}

void TspSkinControlBase::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  // The callbacks run after Qt's own handling.
  if (OnMouseEnter) OnMouseEnter(this);
}

void TspSkinControlBase::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  if (OnMouseLeave) OnMouseLeave(this);
}

// false marks a windowed control; TspGraphicSkinControl passes true.
TspSkinControl::TspSkinControl(QWidget* parent) : TspSkinControlBase(false, parent) {}

TspGraphicSkinControl::TspGraphicSkinControl(QWidget* parent) : TspSkinControlBase(true, parent) {}

// --- TspCustomSkinBase -----------------------------------------------------------------------

template <class Base>
TspCustomSkinBase<Base>::TspCustomSkinBase(QWidget* parent)
    : Base(parent), FDefaultFont(DefaultSkinFont()) {}

template <class Base> TspCustomSkinBase<Base>::~TspCustomSkinBase() = default;

template <class Base> void TspCustomSkinBase<Base>::SetDefaultFont(const QFont& value) {
  FDefaultFont = value;
  DefaultFontChanged();
  // Without a record the text uses the default font, so only then does the look change at once.
  if (this->RecordIndex() == -1) this->update();
}

template <class Base> void TspCustomSkinBase<Base>::SetUseSkinFont(bool value) {
  if (value == FUseSkinFont) return;
  FUseSkinFont = value;
  this->update();
}

template <class Base> void TspCustomSkinBase<Base>::SetDefaultWidth(int value) {
  // Read only by ApplySkin when no record exists; a value of 0 or less keeps the current width.
  FDefaultWidth = value;
}

template <class Base> void TspCustomSkinBase<Base>::SetDefaultHeight(int value) {
  FDefaultHeight = value;
}

template <class Base> void TspCustomSkinBase<Base>::SetSeparateClientPaint(bool value) {
  if (value == FSeparateClientPaint) return;
  FSeparateClientPaint = value;
  this->update();
}

template <class Base> void TspCustomSkinBase<Base>::SetTileClient(bool value) {
  if (value == FTileClient) return;
  FTileClient = value;
  this->update();
}

template <class Base>
QFont TspCustomSkinBase<Base>::SkinFont(const QString& fontname, int fontheight,
                                        TspFontStyles fontstyle) const {
  // Example: with a record and UseSkinFont on, a record height of -12 gives a 12-pixel font in the
  // record's family.
  return ::SkinFont(this->RecordIndex() != -1 && FUseSkinFont, fontname, fontheight, fontstyle,
                    FDefaultFont);
}

template <class Base> void TspCustomSkinBase<Base>::ClearRecordState() {
  FGeometry = TspControlGeometry();
  FPicture = QImage();
  FMaskPicture = QImage();
}

template <class Base> void TspCustomSkinBase<Base>::ReadSkinRecord() {
  Base::ReadSkinRecord();
  const TspSkinBinding& binding = this->Binding();
  // Geometry and pictures are rebuilt only after a real resolution; otherwise only the refit at
  // the end runs.
  if (binding.Resolution() != FRecordResolution) {
    FRecordResolution = binding.Resolution();
    const TspDataSkinControl* rec = this->Record();
    if (!rec) {
      ClearRecordState();
      return;
    }
    FGeometry = ControlGeometry(*rec);
    // Graphic controls always use stretch type 0, whatever the record says.
    if (this->IsGraphicControl()) FGeometry.Flags.stretchtype = 0;
    // A record without corner points is a fixed image of its skin rectangle, without pictures.
    const bool custom = dynamic_cast<const TspDataSkinCustomControl*>(rec);
    const QImage* picture = custom ? binding.Picture(rec->pictureindex) : nullptr;
    const QImage* mask = custom ? binding.Picture(rec->maskpictureindex) : nullptr;
    // QImage copies share the pixel data until one is written.
    FPicture = picture ? *picture : QImage();
    FMaskPicture = mask ? *mask : QImage();
  }
  // The fitted geometry of the size the control has.
  ::FitSizeToSkin(FGeometry, this->size());
}

template <class Base> void TspCustomSkinBase<Base>::FitSizeToSkin(int& width, int& height) {
  // Width and height are in-out and stay unchanged without a record or with no composition.
  if (this->RecordIndex() == -1 || FGeometry.Mode == kCompositionNone) return;
  const QSize s = ::FitSizeToSkin(FGeometry, QSize(width, height));
  width = s.width();
  height = s.height();
}

template <class Base> QImage TspCustomSkinBase<Base>::StateImage(const TspRect& stateRect) {
  return StateImage(stateRect, this->size());
}

template <class Base>
QImage TspCustomSkinBase<Base>::StateImage(const TspRect& stateRect, QSize size) {
  // Looked up afresh: the picture pointer copied by the last ReadSkinRecord may belong to a
  // skin that has since been replaced.
  const TspDataSkinControl* rec = this->Record();
  // Records that are not custom-control records have no picture to compose, so they give a null
  // image.
  if (!rec || !dynamic_cast<const TspDataSkinCustomControl*>(rec)) return QImage();
  const QImage* picture = this->Binding().Picture(rec->pictureindex);
  if (!picture) return QImage();
  // Cached per picture, geometry, state rectangle and size, and shared by every control with the
  // same record.
  return this->ImageCache().Get(*picture, FGeometry, stateRect, size);
}

template <class Base> void TspCustomSkinBase<Base>::DrawSkinImage(QImage& image) {
  // The separate path composes frame strips and the client area itself.
  if (FInSeparatePaint) return;
  // A null result leaves `image` as it was, for example the fill colour already in it.
  const QImage composed = StateImage(FGeometry.SkinRect);
  if (!composed.isNull()) image = composed;
}

template <class Base> void TspCustomSkinBase<Base>::DrawDefaultImage(QImage& image) {
  image.fill(this->palette().color(QPalette::Button));
}

template <class Base> void TspCustomSkinBase<Base>::SetBounds(int x, int y, int w, int h) {
  // Reads the record first so the fit below uses the current geometry.
  ReadSkinRecord();
  const bool record = this->RecordIndex() != -1;
  bool fitted = false;
  // Fitting happens only when the size actually changes. Example: a fixed 80×24 record asked for
  // 100×30 gets 80×24.
  if (record && QSize(w, h) != this->size()) {
    FitSizeToSkin(w, h);
    fitted = true;
  }
  this->setGeometry(x, y, w, h);
  // Without a fit, the region and repaint are left to resizeEvent.
  if (fitted) {
    UpdateRegion();
    this->update();
  }
  // A hidden control gets its resize event only when shown; its children hear now.
  if (record && FGeometry.Flags.stretcheffect && !this->isVisible())
    SendParentBackgroundChanged(this);
}

template <class Base> void TspCustomSkinBase<Base>::ApplySkin() {
  // Applying re-reads the record even when nothing the binding watches changed.
  this->Binding().Invalidate();
  ReadSkinRecord();
  this->ApplySkinCursor();
  const QSize old = this->size();
  const bool record = this->RecordIndex() != -1;
  int w = old.width(), h = old.height();
  // Example: FDefaultWidth 120 and FDefaultHeight 0 give width 120 and keep the old height.
  if (!record) {
    if (FDefaultWidth > 0) w = FDefaultWidth;
    if (FDefaultHeight > 0) h = FDefaultHeight;
  } else {
    FitSizeToSkin(w, h);
  }
  // Through SetBounds, so that a hidden control gets its region for the new size too.
  if (QSize(w, h) != old) SetBounds(this->x(), this->y(), w, h);
  // When SetBounds did not run, or had no record to fit, the region and repaint are done here
  // instead.
  if (this->size() == old || !record) {
    UpdateRegion();
    this->update();
  }
}

template <class Base> void TspCustomSkinBase<Base>::DropSkinRecord() {
  Base::DropSkinRecord();
  ClearRecordState();
}

template <class Base> void TspCustomSkinBase<Base>::UpdateRegion() {
  // Graphic controls and top-level widgets never get a mask.
  if (this->IsGraphicControl() || !this->parentWidget()) return;
  std::optional<QRegion> region;
  // The mask and the fitted geometry as they are now: a caller may come between a skin
  // change or a resize and the next ReadSkinRecord.
  const TspDataSkinControl* rec = this->Record();
  const QImage* mask = rec && dynamic_cast<const TspDataSkinCustomControl*>(rec)
                           ? this->Binding().Picture(rec->maskpictureindex)
                           : nullptr;
  if (mask) {
    TspControlGeometry g = FGeometry;
    ::FitSizeToSkin(g, this->size());
    // A fixed record uses the mask as it is at the origin; the other modes compose the mask like
    // the picture.
    if (g.Mode == kCompositionFixed)
      region = CreateMaskRegion(*mask, 0, 0);
    else if (g.Mode != kCompositionNone)
      region =
          CreateComposedMaskRegion(*mask, g.Skin, this->width(), this->height(), g.Fitted, g.Mode);
  }
  if (region) {
    this->setMask(*region);
  } else if (FRegion) {
    this->clearMask();
  }
  FRegion = std::move(region);
}

template <class Base> void TspCustomSkinBase<Base>::resizeEvent(QResizeEvent* e) {
  Base::resizeEvent(e);
  ReadSkinRecord();
  // FFitting marks the corrective resize below, so a nested resizeEvent neither refits nor sends
  // the background message.
  if (!FFitting && this->RecordIndex() != -1) {
    // A plain resize() or a layout may ask for a size the record cannot take.
    int w = this->width(), h = this->height();
    FitSizeToSkin(w, h);
    if (QSize(w, h) != this->size()) {
      FFitting = true;
      this->resize(w, h);
      FFitting = false;
      // Refits the geometry to the corrected size.
      ReadSkinRecord();
    }
  }
  UpdateRegion();
  // However a shown control's size changed (SetBounds, resize, a layout), a stretched
  // background moved under the children that show it through.
  if (!FFitting && this->isVisible() && this->RecordIndex() != -1 && FGeometry.Flags.stretcheffect)
    SendParentBackgroundChanged(this);
}

template <class Base> QSize TspCustomSkinBase<Base>::sizeHint() const {
  const QSize hint = Base::sizeHint();
  if (this->RecordIndex() == -1) return hint;
  const QSize skin(FGeometry.SkinRect.Width(), FGeometry.SkinRect.Height());
  // Example: a 60×20 skin with a base hint of 100×30 gives 100×20 horizontally and 60×30
  // vertically.
  switch (FGeometry.Mode) {
  case kCompositionFixed:
    return skin;
  case kCompositionHorizontal:
    return QSize(std::max(hint.width(), skin.width()), skin.height());
  case kCompositionVertical:
    return QSize(skin.width(), std::max(hint.height(), skin.height()));
  case kCompositionNinePart:
    return hint.isValid() ? hint : skin;
  default:
    return hint;
  }
}

template <class Base> bool TspCustomSkinBase<Base>::UsesSeparateClientPaint() const {
  // Every condition must hold. Blending, graphic controls and non-nine-part records take the
  // ordinary path.
  return !this->IsGraphicControl() && FSeparateClientPaint && !this->AlphaBlend() &&
         this->RecordIndex() != -1 && FGeometry.Mode == kCompositionNinePart && !FPicture.isNull();
}

template <class Base> void TspCustomSkinBase<Base>::paintEvent(QPaintEvent* e) {
  // An empty control paints nothing and does not read the record.
  if (this->width() <= 0 || this->height() <= 0) return;
  ReadSkinRecord();
  if (UsesSeparateClientPaint())
    PaintSeparateClient();
  else
    Base::paintEvent(e);
}

template <class Base> void TspCustomSkinBase<Base>::PaintSeparateClient() {
  const int w = this->width(), h = this->height();
  const TspNinePartGeometry& s = FGeometry.Skin;
  const TspNinePartGeometry& f = FGeometry.Fitted;
  QPainter p(this);
  // Clipped to the control, since the fitted client area may reach past it.
  const QRect client = f.ClientRect.ToQRect() & this->rect();
  if (!client.isEmpty()) {
    if (!FTileClient) {
      // Controls that draw their own client area do it over this.
      p.fillRect(client, this->palette().color(QPalette::Window));
    } else {
      // The client part of the skin in picture coordinates. Example: skin Left 10 and client Left
      // 4 give x 14.
      const TspRect piece{FGeometry.SkinRect.Left + s.ClientRect.Left,
                          FGeometry.SkinRect.Top + s.ClientRect.Top,
                          FGeometry.SkinRect.Left + s.ClientRect.Right,
                          FGeometry.SkinRect.Top + s.ClientRect.Bottom};
      const QRect full = f.ClientRect.ToQRect();
      const QSize tileSize =
          StretchTileSize(FGeometry.Flags, QSize(piece.Width(), piece.Height()), full.size());
      const QImage tile = this->ImageCache().Piece(FPicture, piece, tileSize);
      if (!tile.isNull()) {
        // Anchors the tiles to the unclipped client rectangle, so the pattern does not shift when
        // it is clipped.
        p.setBrushOrigin(full.topLeft());
        p.fillRect(client, QBrush(tile));
      }
    }
  }
  // Shared until a caption is drawn on the top strip.
  TspBorderStrips strips = this->ImageCache().BorderStrips(FPicture, FGeometry.SkinRect, s,
                                                           FGeometry.Flags, this->size());
  // With FInSeparatePaint set, the base composition in DrawSkinImage is skipped and an override
  // may draw onto the top strip.
  if (!strips.Top.isNull()) {
    FInSeparatePaint = true;
    this->DrawSkinImage(strips.Top);
    FInSeparatePaint = false;
  }
  // Left and right strips start below the top strip, at the skin's unstretched client top.
  const int top = s.ClientRect.Top;
  const int bottom = h - f.ClientRect.Bottom;
  // Example: width 200 with fitted client right 190 puts the right strip at x = 190.
  const int right = w - f.ClientRect.Right;
  if (!strips.Top.isNull()) p.drawImage(0, 0, strips.Top);
  if (!strips.Left.isNull()) p.drawImage(0, top, strips.Left);
  if (!strips.Right.isNull()) p.drawImage(w - right, top, strips.Right);
  if (!strips.Bottom.isNull()) p.drawImage(0, h - bottom, strips.Bottom);
}

// The member templates are defined in this file, so both bases are instantiated here for the
// derived classes.
template class TspCustomSkinBase<TspSkinControl>;
template class TspCustomSkinBase<TspGraphicSkinControl>;

// The windowed skinned custom control.
TspSkinCustomControl::TspSkinCustomControl(QWidget* parent)
    : TspCustomSkinBase<TspSkinControl>(parent) {}

// The graphic skinned custom control, whose stretch type is forced to 0 when its record is read.
TspGraphicSkinCustomControl::TspGraphicSkinCustomControl(QWidget* parent)
    : TspCustomSkinBase<TspGraphicSkinControl>(parent) {}
