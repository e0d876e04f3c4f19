// The buttons' shared behaviour (both bases): properties, the record's values, the mouse
// state machine with groups, checked mode and auto-repeat, frame animation and morphing,
// the glow frame and the click; and TspSkinSpeedButton. Painting is in button_paint.cpp,
// the push button's focus and keys in button_keyboard.cpp.

#include "skin/controls/button.h"

#include "skin/controls/control_messages.h"
#include "skin/render/composition.h"
#include "skin/render/draw_helpers.h"
#include "skin/render/layered_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>

namespace {

// System colour reference (see ColorToRGB): button text.
constexpr TColor kBtnText = 0x80000000u | 18;

} // namespace

// --- TspButtonControl ----------------------------------------------------------------------

template <class Base>
TspButtonControl<Base>::TspButtonControl(QWidget* parent)
    : Base(parent), FDefaultFontColor(kBtnText) {
  // Each timer ticks into this button alone. The animation and repeat timers get their intervals
  // when they start; the morph timer gets its interval once, here.
  QObject::connect(&FAnimationTimer, &QTimer::timeout, this, [this] { AnimationTick(); });
  QObject::connect(&FRepeatTimer, &QTimer::timeout, this, [this] { RepeatTick(); });
  FMorphTimer.setInterval(MorphInterval);
  QObject::connect(&FMorphTimer, &QTimer::timeout, this, [this] { MorphTick(); });
}

template <class Base> TspButtonControl<Base>::~TspButtonControl() = default;

// --- Properties --------------------------------------------------------------------------------

template <class Base> void TspButtonControl<Base>::SetCaption(const QString& value) {
  if (value == FCaption) return;
  FCaption = value;
  CaptionChanged();
  // Repainted only when a skin record or the default look draws the caption.
  if (this->Record() || this->DrawDefault()) this->update();
}

template <class Base> void TspButtonControl<Base>::SetGlyph(const QImage& value) {
  FGlyph = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetNumGlyphs(int value) {
  // Values outside 1..4 are ignored and the old count is kept; SetNumGlyphs(5), for one, changes
  // nothing.
  if (value < 1 || value > 4 || value == FNumGlyphs) return;
  FNumGlyphs = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetLayout(TspButtonLayout value) {
  FLayout = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetMargin(int value) {
  // -1 is the lowest margin accepted; anything below it is ignored.
  if (value < -1 || value == FMargin) return;
  FMargin = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetSpacing(int value) {
  FSpacing = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetImageList(TspImageList* value) {
  FImageList = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetImageIndex(int value) {
  FImageIndex = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetTransparent(bool value) {
  FTransparent = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetUseSkinSize(bool value) {
  if (value == FUseSkinSize) return;
  FUseSkinSize = value;
  // The record is read again first, so the skin size fitted to below is the current one.
  this->ReadSkinRecord();
  if (this->Record()) {
    int w = this->width(), h = this->height();
    // FitSizeToSkin fits only while FUseSkinSize is true. Turning the option off therefore keeps
    // the current size, and turning it on may resize the button to the skin.
    FitSizeToSkin(w, h);
    if (QSize(w, h) != this->size()) this->resize(w, h);
  }
  UpdateRegion();
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetUseSkinFontColor(bool value) {
  FUseSkinFontColor = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetDefaultFontColor(TColor value) {
  FDefaultFontColor = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetDown(bool value) {
  if (value == FDown) return;
  FDown = value;
  // With effects on, the morph jumps to the full hot look. Going down stops it there; coming up
  // fades back from 1 when morphing is on.
  if (EffectsOn()) {
    FMorphValue = 1;
    if (value)
      StopMorph();
    else if (MorphingOn())
      FMorphTimer.start();
  }
  this->update();
  // Radio behaviour: a button going down in a group raises every other sibling of the same group
  // under the same parent, unless all may be up. The nested SetDown(false) calls skip this loop,
  // because the loop runs only for a button going down.
  if (FGroupIndex > 0 && FDown && !FAllowAllUp && this->parentWidget()) {
    for (QObject* o : this->parentWidget()->children()) {
      auto* other = dynamic_cast<TspButtonControl<Base>*>(o);
      if (other && other != this && other->FGroupIndex == FGroupIndex && other->FDown)
        other->SetDown(false);
    }
  }
}

template <class Base> void TspButtonControl<Base>::SetGroupIndex(int value) {
  FGroupIndex = value;
  this->update();
}

template <class Base> void TspButtonControl<Base>::SetCheckedMode(bool value) {
  FCheckedMode = value;
  // Checked mode is marked by group -1. Leaving checked mode resets the group to 0 only while it
  // is still -1, so a group index set in between is kept.
  if (value)
    SetGroupIndex(-1);
  else if (FGroupIndex == -1)
    SetGroupIndex(0);
}

template <class Base> void TspButtonControl<Base>::SetRepeatMode(bool value) {
  FRepeatMode = value;
  if (!value) StopRepeat();
}

template <class Base> void TspButtonControl<Base>::SetRepeatInterval(int value) {
  // Values below 1 become 1, so the repeat timer never gets a zero interval.
  FRepeatInterval = std::max(1, value);
}

// --- Skin --------------------------------------------------------------------------------------

template <class Base> void TspButtonControl<Base>::ReadSkinRecord() {
  Base::ReadSkinRecord();
  // Copied once per resolution of the record, not on every paint.
  if (this->Binding().Resolution() == FSkinResolution) return;
  FSkinResolution = this->Binding().Resolution();
  // Reset before copying, so a field the new record lacks does not keep the old record's value.
  FSkin = TspButtonSkinValues();
  const TspDataSkinControl* rec = this->Record();
  if (!rec) return;
  FSkin.skinrect = rec->skinrect;
  if (const auto* custom = dynamic_cast<const TspDataSkinCustomControl*>(rec))
    FSkin.clientrect = custom->clientrect;
  else
    FSkin.clientrect = {0, 0, rec->skinrect.Width(), rec->skinrect.Height()};
  FSkin.activeskinrect = FSkin.downskinrect = rec->skinrect;
  const auto* b = this->template RecordAs<TspDataSkinButtonControl>();
  if (!b) return;
  FSkin.FromButtonRecord = true;
  FSkin.fontname = b->fontname;
  FSkin.fontheight = b->fontheight;
  FSkin.fontstyle = b->fontstyle;
  FSkin.fontcolor = b->fontcolor;
  FSkin.activefontcolor = b->activefontcolor;
  FSkin.downfontcolor = b->downfontcolor;
  // A disabled colour equal to the enabled one keeps the grey.
  if (b->disabledfontcolor != b->fontcolor) FSkin.disabledfontcolor = b->disabledfontcolor;
  // Empty state rectangles fall back in a chain: active falls back to the normal skinrect, and
  // down falls back to active. A record with only a skinrect uses it for all three states.
  FSkin.activeskinrect = b->activeskinrect.IsEmpty() ? b->skinrect : b->activeskinrect;
  FSkin.downskinrect = b->downskinrect.IsEmpty() ? FSkin.activeskinrect : b->downskinrect;
  FSkin.disabledskinrect = b->disabledskinrect;
  FSkin.focusedskinrect = b->focusedskinrect;
  FSkin.morphing = b->morphing;
  FSkin.morphkind = b->morphkind;
  FSkin.animateskinrect = b->animateskinrect;
  FSkin.framecount = b->framecount;
  FSkin.animateinterval = b->animateinterval;
  FSkin.showfocus = b->showfocus;
  FSkin.glowlayerpictureindex = b->glowlayerpictureindex;
  FSkin.glowlayermaskpictureindex = b->glowlayermaskpictureindex;
  FSkin.glowlayeroffsetleft = b->glowlayeroffsetleft;
  FSkin.glowlayeroffsettop = b->glowlayeroffsettop;
  FSkin.glowlayeroffsetright = b->glowlayeroffsetright;
  FSkin.glowlayeroffsetbottom = b->glowlayeroffsetbottom;
  FSkin.glowlayershowoffsetx = b->glowlayershowoffsetx;
  FSkin.glowlayershowoffsety = b->glowlayershowoffsety;
  FSkin.glowlayeralphablendvalue = b->glowlayeralphablendvalue;
}

template <class Base> void TspButtonControl<Base>::ApplySkin() {
  // Effects are stopped and the morph reset before the base applies the new skin. The hot look is
  // then restored at once, without a fade, if the pointer is over the button or it looks focused.
  StopMorph();
  StopFrameAnimation();
  FMorphValue = 0;
  Base::ApplySkin();
  if (EffectsOn() && (FMouseIn || FocusedLook())) FMorphValue = 1;
  // The glow is posted rather than shown here, so it appears only after the skin change has been
  // handled.
  if (FMouseIn) PostGlowMessage(ButtonGlowShowMessage);
}

template <class Base> void TspButtonControl<Base>::DropSkinRecord() {
  HideGlow();
  StopMorph();
  StopFrameAnimation();
  Base::DropSkinRecord();
  FSkin = TspButtonSkinValues();
}

template <class Base> void TspButtonControl<Base>::FitSizeToSkin(int& width, int& height) {
  if (FUseSkinSize) Base::FitSizeToSkin(width, height);
}

template <class Base> void TspButtonControl<Base>::UpdateRegion() {
  // A button drawn at any size cannot use a mask made for the skin's size.
  if (!FUseSkinSize) {
    if (!this->IsGraphicControl()) this->clearMask();
    return;
  }
  Base::UpdateRegion();
}

template <class Base> bool TspButtonControl<Base>::EffectsOn() const {
  const TspSkinData* data = this->SkinData();
  return data && !data->IsEmpty() && data->EnableSkinEffects();
}

template <class Base> bool TspButtonControl<Base>::MorphingOn() const {
  return FSkin.morphing && this->Record() && EffectsOn();
}

template <class Base> bool TspButtonControl<Base>::CanAnimate() const {
  return EffectsOn() && this->Record() && !FSkin.animateskinrect.IsEmpty() && FSkin.framecount > 0;
}

// --- Timers ------------------------------------------------------------------------------------

template <class Base> void TspButtonControl<Base>::StartFrameAnimation(bool forward) {
  if (!CanAnimate()) return;
  FAnimationForward = forward;
  // Forward starts at frame 1 and backward at the last frame; with a framecount of 5, leaving the
  // button starts at 5.
  FAnimationFrame = forward ? 1 : FSkin.framecount;
  // An animateinterval of 0 or less becomes 1 ms.
  FAnimationTimer.start(std::max(1, FSkin.animateinterval));
  this->update();
}

template <class Base> void TspButtonControl<Base>::StopFrameAnimation() {
  FAnimationTimer.stop();
  FAnimationFrame = 0;
}

template <class Base> void TspButtonControl<Base>::AnimationTick() {
  // FrameAnimationTick moves the frame on and says whether to continue. The timer stops when it
  // answers false, and one more repaint still shows the frame it stopped on.
  if (!FrameAnimationTick(FAnimationFrame, FAnimationForward, FSkin.framecount))
    FAnimationTimer.stop();
  this->update();
}

template <class Base> void TspButtonControl<Base>::Refresh() {
  // With morphing, the timer fades towards the current hot state and repaints on each tick. A fade
  // already running is not restarted, because each tick reads the target afresh.
  if (MorphingOn()) {
    if (!FMorphTimer.isActive()) FMorphTimer.start();
  } else {
    this->update();
  }
}

template <class Base> void TspButtonControl<Base>::StopMorph() {
  FMorphTimer.stop();
}

template <class Base> void TspButtonControl<Base>::MorphTick() {
  const bool hot = FMouseIn || FocusedLook();
  FMorphValue = NextMorphValue(FMorphValue, hot);
  // The fade ends only when the value is exactly 1 while hot or exactly 0 while not, so
  // NextMorphValue has to land on those values for the timer to stop.
  if (FMorphValue == (hot ? 1.0 : 0.0)) FMorphTimer.stop();
  this->update();
}

template <class Base> void TspButtonControl<Base>::StartRepeat() {
  FRepeatFirstTick = true;
  // The first tick waits RepeatDelay; RepeatTick then switches the timer to FRepeatInterval for
  // the clicks that follow.
  FRepeatTimer.start(RepeatDelay);
}

template <class Base> void TspButtonControl<Base>::StopRepeat() {
  FRepeatTimer.stop();
}

template <class Base> void TspButtonControl<Base>::RepeatTick() {
  // A button that went away or was disabled while held must not go on clicking.
  if (!this->isEnabled() || !this->isVisible()) {
    StopRepeat();
    return;
  }
  if (FRepeatFirstTick) {
    FRepeatFirstTick = false;
    FRepeatTimer.setInterval(FRepeatInterval);
  }
  FireClick();
}

// --- Mouse ---------------------------------------------------------------------------------------

template <class Base> bool TspButtonControl<Base>::ReactsToHover() const {
  // In a group, only a button that is up reacts to hover. Outside a group, a button with the
  // focused look reacts only while down, since hover would add nothing to the hot look it already
  // shows.
  return InGroup() ? !FDown : (!FocusedLook() || FDown);
}

template <class Base> void TspButtonControl<Base>::MouseEntered() {
  FMouseIn = true;
  if (ReactsToHover()) {
    if (FDown) {
      if (EffectsOn()) FMorphValue = 1;
      this->update();
    } else {
      StartFrameAnimation(true);
      Refresh();
    }
  }
  // Dragging back onto a held repeat button resumes the repeat that leaving it stopped.
  if (FDown && FRepeatMode && !InGroup()) StartRepeat();
  PostGlowMessage(ButtonGlowShowMessage);
}

template <class Base> void TspButtonControl<Base>::MouseLeft() {
  // KeepsHotLook can leave FMouseIn set after the pointer goes, so the hot look stays.
  if (!KeepsHotLook()) FMouseIn = false;
  if (ReactsToHover()) {
    StartFrameAnimation(false);
    Refresh();
  }
  StopRepeat();
  PostGlowMessage(ButtonGlowHideMessage);
}

template <class Base> void TspButtonControl<Base>::enterEvent(QEnterEvent* e) {
  Base::enterEvent(e);
  // FHovered guards against a second enter, because a press or a drag may already have set it.
  if (FHovered) return;
  FHovered = true;
  MouseEntered();
}

template <class Base> void TspButtonControl<Base>::leaveEvent(QEvent* e) {
  Base::leaveEvent(e);
  if (!FHovered) return;
  FHovered = false;
  MouseLeft();
}

template <class Base> void TspButtonControl<Base>::mouseMoveEvent(QMouseEvent* e) {
  Base::mouseMoveEvent(e);
  if (!FMousePressed) return;
  // While the button is held the pointer is grabbed and no enter or leave arrives: the
  // drag itself says whether the pointer is over the button.
  const bool inside = this->rect().contains(e->position().toPoint());
  if (inside == FHovered) return;
  FHovered = inside;
  if (inside)
    MouseEntered();
  else
    MouseLeft();
}

template <class Base> void TspButtonControl<Base>::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    Base::mousePressEvent(e);
    return;
  }
  // Accepted even when the press is refused, so the event does not go on to the parent.
  e->accept();
  if (!AcceptPress()) return;
  // FireClick runs OnClick, which may destroy the button; the guard then ends the handler before
  // any member is touched.
  const QPointer<QWidget> alive(this);
  StopFrameAnimation();
  FMousePressed = true;
  FHovered = true;
  if (!FDown) {
    FMouseIn = true;
    SetDown(true);
    // Checked mode: the press goes down and clicks at once, and FCheckedPending makes the matching
    // release do nothing. The next press and release then bring the button up with a click.
    if (FCheckedMode) {
      FCheckedPending = true;
      FireClick();
    } else if (FRepeatMode && !InGroup()) {
      StartRepeat();
    } else if (InGroup()) {
      FireClick();
    }
    if (!alive) return;
    FGroupRepress = false;
  } else if (InGroup()) {
    // A press on a group button that is already down is remembered, so its release may raise the
    // button where all may be up.
    FGroupRepress = true;
  }
}

template <class Base> void TspButtonControl<Base>::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    Base::mouseReleaseEvent(e);
    return;
  }
  e->accept();
  // Only the release of a press this button took.
  if (!FMousePressed) return;
  FMousePressed = false;
  // The release position decides the click: a plain button clicks only when it is released inside
  // while still down.
  const bool inside = this->rect().contains(e->position().toPoint());
  if (inside != FHovered) {
    FHovered = inside;
    if (inside)
      MouseEntered();
    else
      MouseLeft();
  }
  if (FCheckedMode) {
    if (FCheckedPending) {
      FCheckedPending = false;
    } else {
      SetDown(false);
      FireClick();
    }
  } else if (!InGroup()) {
    const bool wasDown = FDown;
    SetDown(false);
    StopRepeat();
    if (inside && wasDown) FireClick();
  } else if (FDown && FAllowAllUp && FGroupRepress && inside) {
    SetDown(false);
    FireClick();
  }
}

template <class Base> void TspButtonControl<Base>::changeEvent(QEvent* e) {
  Base::changeEvent(e);
  if (e->type() != QEvent::EnabledChange) return;
  StopMorph();
  // Enabling or disabling drops the hot look at once, without a fade, and clears the pointer flag.
  FMorphValue = 0;
  FMouseIn = false;
  StopRepeat();
  // A disabled button hears no release: a press it held ends here, without a click.
  if (!this->isEnabled()) CancelPress();
  this->update();
}

template <class Base> void TspButtonControl<Base>::CancelPress() {
  if (!FMousePressed) return;
  FMousePressed = false;
  FCheckedPending = false;
  StopRepeat();
  // Checked and group buttons keep their down state, which is their value; a plain button comes
  // back up.
  if (!FCheckedMode && !InGroup()) SetDown(false);
}

template <class Base> void TspButtonControl<Base>::ParentBackgroundChanged() {
  Base::ParentBackgroundChanged();
  // A see-through face shows the parent's background whether or not it blends.
  if (!this->AlphaBlend() && (FTransparent || !DrawsBackground(false, false))) this->update();
}

template <class Base> void TspButtonControl<Base>::hideEvent(QHideEvent* e) {
  Base::hideEvent(e);
  // The glow is a separate parentless layer, so it is hidden together with the button.
  HideGlow();
  // A hidden button hears no release either.
  CancelPress();
  StopRepeat();
}

template <class Base> void TspButtonControl<Base>::resizeEvent(QResizeEvent* e) {
  Base::resizeEvent(e);
}

template <class Base> bool TspButtonControl<Base>::event(QEvent* e) {
  // Glow messages arrive as events posted by PostGlowMessage; every other event goes to the base.
  switch (TspControlMessageEvent::MessageOf(e)) {
  case ButtonGlowShowMessage:
    ShowGlow();
    return true;
  case ButtonGlowHideMessage:
    HideGlow();
    return true;
  default:
    return Base::event(e);
  }
}

// --- Glow frame ----------------------------------------------------------------------------------

template <class Base> TspLayerManager& TspButtonControl<Base>::GlowLayer() {
  // Created on first use with no parent. It uses the support test given to SetGlowLayerSupport if
  // there is one, and LayeredWindowsSupported otherwise.
  if (!FGlow)
    FGlow = std::make_unique<TspLayerManager>(
        nullptr, FGlowSupport ? FGlowSupport : std::function<bool()>(LayeredWindowsSupported));
  return *FGlow;
}

template <class Base>
void TspButtonControl<Base>::SetGlowLayerSupport(std::function<bool()> supported) {
  FGlowSupport = std::move(supported);
  // The layer is dropped so that the next GlowLayer call builds one with the new test.
  FGlow.reset();
}

template <class Base> void TspButtonControl<Base>::PostGlowMessage(int message) {
  // Only where there is something to show or to hide.
  if (message == ButtonGlowShowMessage && FSkin.glowlayerpictureindex == -1) return;
  if (message == ButtonGlowHideMessage && !(FGlow && FGlow->IsShowing())) return;
  QCoreApplication::postEvent(this, new TspControlMessageEvent(message));
}

template <class Base> void TspButtonControl<Base>::ShowGlow() {
  const TspSkinData* data = this->SkinData();
  // The conditions are checked again here because the message was posted earlier: the glow shows
  // only for a skinned, visible button with the pointer still over it.
  if (!data || data->IsEmpty() || !this->Record() || !FMouseIn || !this->isVisible()) return;
  if (!data->ValidPictureIndex(FSkin.glowlayerpictureindex)) return;
  if (!data->ShowButtonGlowFrames() && !FAlwaysShowLayeredFrame) return;
  const QImage& picture = data->ActivePictures[size_t(FSkin.glowlayerpictureindex)];
  const QImage noMask;
  const QImage& mask = data->ValidPictureIndex(FSkin.glowlayermaskpictureindex)
                           ? data->ActivePictures[size_t(FSkin.glowlayermaskpictureindex)]
                           : noMask;
  if (picture.isNull()) return;
  // dW and dH are how much larger the button is than its skin; a 100x30 button on a 75x25 skinrect
  // gives 25 and 5, and the glow grows by the same amounts.
  const int dW = this->width() - FSkin.skinrect.Width();
  const int dH = this->height() - FSkin.skinrect.Height();
  // The glow and its mask enlarged to the button's size, kept in the skin's image cache.
  const TspSkinImages images = this->ImageCache();
  const auto cached = [&](const QImage& source, QSize size, const std::function<QImage()>& make) {
    const TspRect sourceRect{0, 0, source.width(), source.height()};
    // make builds the enlarged image. The key carries the glow kind, the geometry mode and the
    // four glow offsets, along with the source and the size.
    return images.Image(source,
                        {TspSkinImages::kGlowKind, int(this->GeometryMode()),
                         FSkin.glowlayeroffsetleft, FSkin.glowlayeroffsettop,
                         FSkin.glowlayeroffsetright, FSkin.glowlayeroffsetbottom},
                        sourceRect, size, make);
  };
  QImage glow, glowMask;
  switch (this->GeometryMode()) {
  case TspGeometryMode::Fixed:
    glow = picture;
    glowMask = mask;
    break;
  case TspGeometryMode::Horizontal: {
    // A horizontally widened glow fits only a button of the skin's height, so it is not shown
    // while the button may take any size.
    if (!FUseSkinSize) return;
    const auto widen = [&](const QImage& source) {
      return cached(source, QSize(source.width() + dW, source.height()), [&] {
        QImage target;
        ComposeHorizontalImage(target, source, {0, 0, source.width(), source.height()},
                               FSkin.glowlayeroffsetleft, FSkin.glowlayeroffsetright, true,
                               source.width() + dW);
        return target;
      });
    };
    glow = widen(picture);
    if (!mask.isNull()) glowMask = widen(mask);
    break;
  }
  case TspGeometryMode::NinePart: {
    const auto enlarge = [&](const QImage& source) {
      const QSize size(source.width() + dW, source.height() + dH);
      // A button smaller than its skin by the glow's full size or more gives an empty size, and so
      // no glow.
      if (size.isEmpty()) return QImage();
      return cached(source, size, [&] {
        const TspRect inner{FSkin.glowlayeroffsetleft, FSkin.glowlayeroffsettop,
                            source.width() - FSkin.glowlayeroffsetright,
                            source.height() - FSkin.glowlayeroffsetbottom};
        // The target starts as opaque black RGB32 before the stretched source is drawn into it.
        QImage target(size, QImage::Format_RGB32);
        target.fill(Qt::black);
        ComposeStretchedImage(target, source, {0, 0, source.width(), source.height()}, inner, true);
        return target;
      });
    };
    glow = enlarge(picture);
    if (!mask.isNull()) glowMask = enlarge(mask);
    break;
  }
  default:
    return;
  }
  if (glow.isNull()) return;
  // The glow is placed at the button's screen position moved up and left by the show offsets; a
  // button at 200,100 with offsets 10,8 puts it at 190,92.
  const QPoint at = this->mapToGlobal(QPoint(0, 0)) -
                    QPoint(FSkin.glowlayershowoffsetx, FSkin.glowlayershowoffsety);
  TspLayerManager& layer = GlowLayer();
  // The layer follows the form's stay-on-top flag and is stacked above the form's window, so the
  // form does not cover it.
  layer.SetTopmost(this->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  layer.SetStackAbove(this->window()->windowHandle());
  layer.ShowLayer(at.x(), at.y(), FSkin.glowlayeralphablendvalue, glowMask, glow);
}

template <class Base> void TspButtonControl<Base>::HideGlow() {
  if (FGlow) FGlow->HideLayer();
}

template <class Base> void TspButtonControl<Base>::FireClick() {
  // A button without OnClick clicks silently.
  if (OnClick) OnClick(this);
}

// Painting members are instantiated in button_paint.cpp.
template class TspButtonControl<TspSkinCustomControl>;
template class TspButtonControl<TspGraphicSkinCustomControl>;

// --- TspSkinSpeedButton --------------------------------------------------------------------------

TspSkinSpeedButton::TspSkinSpeedButton(QWidget* parent)
    : TspButtonControl<TspGraphicSkinCustomControl>(parent) {
  SetSkinDataName(QStringLiteral("toolbutton"));
  resize(25, 25);
  // Speed buttons never take focus, so clicking one leaves focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

void TspSkinSpeedButton::SetFlat(bool value) {
  FFlat = value;
  update();
}

void TspSkinSpeedButton::SetShowCaption(bool value) {
  FShowCaption = value;
  const int w = value ? FWidthWithCaption : FWidthWithoutCaption;
  // A stored width of 0 or less leaves the width unchanged; with FWidthWithCaption at 0, for
  // example, showing the caption only repaints.
  if (w > 0) SetBounds(x(), y(), w, height());
  update();
}

void TspSkinSpeedButton::SetWidthWithCaption(int value) {
  // Stored only; the width takes effect at the next SetShowCaption.
  FWidthWithCaption = value;
}

void TspSkinSpeedButton::SetWidthWithoutCaption(int value) {
  FWidthWithoutCaption = value;
}

bool TspSkinSpeedButton::DrawsBackground(bool active, bool down) const {
  // A flat button draws its face only while hot, held, hovered or down; otherwise the parent's
  // background shows through.
  return !FFlat || active || down || MouseIn() || Down();
}
