/*
 * Draws the skin's layered frame as up to four separate top-level windows placed around a form,
 * one for each non-empty band. An event filter on the form widget and on its native window drives
 * everything: show, hide, move, resize, state and activation changes, skin messages and expose
 * changes. SetBorderBounds is the central path. It checks InUse, watches the native window,
 * composes the bands for the form's bounds, creates or recreates the windows and places them.
 * Alpha is the skin's active or inactive value scaled by the form's alpha, while a fade-in
 * overrides it through FFadeAlpha, which is −1 when no fade runs.
 */
#include "skin/frame/layer_border.h"

#include "platform/window_system.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_messages.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

// Parented to the form, so it is destroyed with it. The active state starts as the form's, and
// SetSkinData computes both alphas.
TspFormLayerBorder::TspFormLayerBorder(QWidget* form, TspSkinData* skinData, bool followForm,
                                       std::function<bool()> supported)
    : QObject(form), FForm(form), FSupported(std::move(supported)) {
  FFadeTimer.setInterval(FadeStepInterval);
  connect(&FFadeTimer, &QTimer::timeout, this, [this] { FadeStep(); });
  SetSkinData(skinData);
  if (form) FActive = form->isActiveWindow();
  if (form && followForm) {
    // Following the form includes its skin messages.
    form->installEventFilter(this);
    // The form is registered for skin messages so that the filter sees them as the form's events.
    TspSkinData::AddSkinReceiver(form);
  }
}

TspFormLayerBorder::~TspFormLayerBorder() {
  HideBorder();
}

void TspFormLayerBorder::SetSkinData(TspSkinData* value) {
  FSkinData = value;
  // Alphas are recomputed for the new skin but not applied; existing windows keep their current
  // alpha.
  SetBorderAlpha(FFormAlpha, false);
}

bool TspFormLayerBorder::InUse() const {
  const TspSkinData* d = FSkinData;
  // Every condition must hold: the form is a window, and the skin is non-empty, enables layered
  // borders and has a layer picture with an active border. Translucent windows must also be
  // supported.
  return FForm && FForm->isWindow() && d && !d->IsEmpty() && d->ShowLayeredBorders() &&
         d->LayerFrame.pictureindex != -1 && d->LayerFrame.ActiveBorder && FSupported &&
         FSupported();
}

const TspBitmap* TspFormLayerBorder::SourcePicture() const {
  if (!FSkinData) return nullptr;
  const TspDataSkinLayerFrame& f = FSkinData->LayerFrame;
  // The inactive picture is used only while inactive and when the skin has one; otherwise the
  // active picture serves both states.
  if (!FActive && f.InactiveBorder) return f.InactiveBorder.get();
  return f.ActiveBorder.get();
}

int TspFormLayerBorder::CurrentAlpha() const {
  if (FFadeAlpha >= 0) return FFadeAlpha;
  return FActive ? FActiveAlpha : FInactiveAlpha;
}

int TspFormLayerBorder::WindowCount() const {
  int n = 0;
  for (const auto& w : FWindows) n += w ? 1 : 0;
  return n;
}

bool TspFormLayerBorder::FormShowsNormal() const {
  return FForm && FForm->isVisible() &&
         !(FForm->windowState() &
           (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void TspFormLayerBorder::Compose(const QRect& formBounds) {
  FFormBounds = formBounds;
  const TspBitmap* source = SourcePicture();
  if (!source) return;
  FLayerRect =
      LayerRect(FSkinData->LayerFrame, QSize(source->Width(), source->Height()), formBounds);
  ComposeLayerBands(*source, FSkinData->LayerFrame, FLayerRect.width(), FLayerRect.height(),
                    FBands);
}

void TspFormLayerBorder::WatchFormWindow() {
  QWindow* window = FForm ? FForm->window()->windowHandle() : nullptr;
  // Called on every placement, but it swaps filters only when the native window changed, resetting
  // the exposure state for the new window.
  if (window == FFormWindow) return;
  if (FFormWindow) FFormWindow->removeEventFilter(this);
  FFormWindow = window;
  FFormUnmapped = false;
  FFormExposed = window && window->isExposed();
  if (window) window->installEventFilter(this);
}

void TspFormLayerBorder::FormExposeChanged() {
  if (!FFormWindow) return;
  const bool exposed = FFormWindow->isExposed();
  // Expose events repeat; only a change between exposed and unexposed is acted on.
  if (exposed == FFormExposed) return;
  FFormExposed = exposed;
  if (!exposed) {
    // While unmapped, the windows are hidden and PlaceWindows will not show them again until the
    // form is exposed.
    FFormUnmapped = true;
    for (const auto& w : FWindows)
      if (w) w->hide();
    return;
  }
  FFormUnmapped = false;
  // Mapped, first or again, where the window manager chose and on the desktop it keeps the
  // form on: placed as it is now, and stacked above its frame.
  if (FShown && FForm) SetBorderBounds(FForm->geometry());
}

void TspFormLayerBorder::ShowBorder() {
  if (!InUse()) return;
  SetBorderBounds(FForm->geometry());
}

void TspFormLayerBorder::HideBorder() {
  StopFade();
  // The windows are destroyed, not merely hidden; the next placement creates them anew.
  for (auto& w : FWindows) w.reset();
  FShown = false;
}

void TspFormLayerBorder::UpdateBorder() {
  if (FShown && FForm) SetBorderBounds(FForm->geometry());
}

void TspFormLayerBorder::SetBorderBounds(const QRect& formBounds) {
  if (!InUse()) {
    HideBorder();
    return;
  }
  WatchFormWindow();
  Compose(formBounds);
  const bool topmost = FForm->windowFlags() & Qt::WindowStaysOnTopHint;
  // Input passes through only while the skin marks no border area of its own.
  const bool transparent = FSkinData->LayerFrame.borderrect.IsEmpty();
  const TspBitmap* band[4] = {&FBands.Top, &FBands.Bottom, &FBands.Left, &FBands.Right};
  for (size_t i = 0; i < 4; ++i) {
    auto& w = FWindows[i];
    // An empty band gets no window, so WindowCount can be below four.
    if (band[i]->IsEmpty()) {
      w.reset();
      continue;
    }
    // Both properties are fixed when a window is built, so a change in either needs a fresh
    // window.
    if (w && (bool(w->flags() & Qt::WindowStaysOnTopHint) != topmost ||
              bool(w->flags() & Qt::WindowTransparentForInput) != transparent))
      w.reset();
    if (!w) w = std::make_unique<TspFormLayerWindow>(FForm, topmost, transparent);
  }
  FShown = true;
  PlaceWindows();
}

void TspFormLayerBorder::PlaceWindows() {
  const QRect rects[4] = {FBands.TopRect, FBands.BottomRect, FBands.LeftRect, FBands.RightRect};
  const TspBitmap* band[4] = {&FBands.Top, &FBands.Bottom, &FBands.Left, &FBands.Right};
  const int alpha = CurrentAlpha();
  for (size_t i = 0; i < 4; ++i) {
    TspFormLayerWindow* w = FWindows[i].get();
    if (!w) continue;
    // Each window sits at the layer rectangle's origin plus its band's offset.
    w->setPosition(FLayerRect.topLeft() + rects[i].topLeft());
    ShowLayeredBitmap(*band[i], alpha, *w);
    // Shown with the form only: the window manager keeps an unmapped form out of sight.
    if (FFormUnmapped) continue;
    if (!w->isVisible()) w->show();
    SetNativeDesktopLike(w, FFormWindow);
  }
  // Restacking runs even while unmapped, keeping the order right for when the windows reappear.
  Restack();
}

void TspFormLayerBorder::Restack() {
  QWindow* form = FForm ? FForm->window()->windowHandle() : nullptr;
  for (const auto& w : FWindows)
    if (w) StackWindowAbove(w.get(), form);
}

void TspFormLayerBorder::MoveBorder() {
  if (!FShown || !FForm) return;
  const QRect bounds = FForm->geometry();
  // Moving only shifts the windows. Example: a form moved from (100,100) to (130,90) shifts the
  // layer rectangle by (30,−10) and the bands are not recomposed.
  FLayerRect.translate(bounds.topLeft() - FFormBounds.topLeft());
  FFormBounds.moveTopLeft(bounds.topLeft());
  const QRect rects[4] = {FBands.TopRect, FBands.BottomRect, FBands.LeftRect, FBands.RightRect};
  for (size_t i = 0; i < 4; ++i)
    if (FWindows[i]) FWindows[i]->setPosition(FLayerRect.topLeft() + rects[i].topLeft());
}

void TspFormLayerBorder::SetBorderAlpha(int formAlpha, bool apply) {
  FFormAlpha = std::clamp(formAlpha, 0, 255);
  if (FSkinData) {
    FActiveAlpha = ScaleLayerAlpha(FSkinData->LayerFrame.alphablendvalue, FFormAlpha);
    FInactiveAlpha = ScaleLayerAlpha(FSkinData->LayerFrame.inactivealphablendvalue, FFormAlpha);
  }
  if (apply) ApplyAlpha();
}

void TspFormLayerBorder::ApplyAlpha() {
  if (!FShown) return;
  const int alpha = CurrentAlpha();
  for (const auto& w : FWindows)
    if (w) w->SetPicture(w->Picture(), alpha);
}

void TspFormLayerBorder::SetBorderActive(bool active) {
  StopFade();
  // Compared before assignment; only a real change with a distinct inactive picture needs
  // recomposition.
  const bool changed = active != FActive;
  FActive = active;
  if (!FShown) return;
  // A different picture for the inactive state: compose it; else only the alpha changes.
  if (changed && FSkinData && FSkinData->LayerFrame.InactiveBorder)
    SetBorderBounds(FFormBounds);
  else
    ApplyAlpha();
}

void TspFormLayerBorder::FadeInBorder() {
  if (!InUse()) return;
  StopFade();
  // Starting at 0 before placement makes the windows appear transparent. If placement showed
  // nothing, the marker returns to −1.
  FFadeAlpha = 0;
  SetBorderBounds(FForm->geometry());
  if (!FShown) {
    FFadeAlpha = -1;
    return;
  }
  FFadeTimer.start();
  // A fade that cannot run must not leave the border invisible.
  if (!FFadeTimer.isActive()) StopFade();
}

void TspFormLayerBorder::FadeStep() {
  const int target = FActive ? FActiveAlpha : FInactiveAlpha;
  // Example: a target of 200 steps by 13, reaching it in 16 steps. The final step ends the fade
  // through StopFade, which applies the normal alpha, equal to the target.
  FFadeAlpha = std::min(FFadeAlpha + std::max(1, target / 15), target);
  if (FFadeAlpha >= target) {
    StopFade();
    return;
  }
  ApplyAlpha();
}

void TspFormLayerBorder::StopFade() {
  FFadeTimer.stop();
  // With no fade running, the alpha is left as it is.
  if (FFadeAlpha < 0) return;
  FFadeAlpha = -1;
  ApplyAlpha();
}

void TspFormLayerBorder::FormEvent(QEvent* event) {
  switch (event->type()) {
  case QEvent::Show:
    // A form shown maximized, minimized or full screen gets no border.
    if (FormShowsNormal() && !FShown) ShowBorder();
    break;
  case QEvent::Hide:
    HideBorder();
    break;
  case QEvent::Move:
    MoveBorder();
    break;
  case QEvent::Resize:
    UpdateBorder();
    break;
  case QEvent::WindowStateChange:
    if (!FormShowsNormal())
      HideBorder();
    else if (!FShown)
      ShowBorder();
    else
      UpdateBorder();
    break;
  case QEvent::ActivationChange:
    if (FForm) SetBorderActive(FForm->isActiveWindow());
    // The form was raised, or another window went above it.
    Restack();
    break;
  default:
    // Events of other types are checked for skin messages.
    switch (TspSkinMessageEvent::MessageOf(event)) {
    case SkinMsgBeforeChange:
      // Bands from the old skin are dropped before the skin changes.
      HideBorder();
      break;
    case SkinMsgAfterChange:
      // The alphas are recomputed from the new skin before the border is shown again.
      SetBorderAlpha(FFormAlpha, false);
      if (FormShowsNormal()) ShowBorder();
      break;
    case SkinMsgLayeredBorders:
    case SkinMsgAeroBlur:
      HideBorder();
      if (FormShowsNormal()) ShowBorder();
      break;
    default:
      break;
    }
  }
}

bool TspFormLayerBorder::eventFilter(QObject* watched, QEvent* event) {
  // The two checks are independent, and the filter never consumes an event.
  if (watched == FForm) FormEvent(event);
  if (watched == FFormWindow && event->type() == QEvent::Expose) FormExposeChanged();
  return false;
}
