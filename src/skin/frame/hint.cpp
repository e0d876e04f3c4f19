/*
 * Routes the application's tool tips through a skinned hint window, and shows caption-button hints
 * with a separate window and timer. Every component is kept in a process-wide list, and at most
 * one is active. The active component installs an application event filter. That filter takes each
 * tool tip event, finds the nearest control with tool tip text, and reads the title and image of
 * skinned controls. OnShowHint may then edit the hint before it is shown, and a hide timer is
 * started. Frame object hints use a single timer twice: the first expiry shows the hint after
 * HintPause and the second hides it after HintHidePause.
 */
#include "skin/frame/hint.h"

#include "skin/controls/image_list.h"
#include "skin/controls/skin_control.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>
#include <vector>

namespace {

// Every component alive, in the order of creation; at most one of them is active.
std::vector<TspSkinHint*>& Components() {
  // A function-local static, built on first use; constructors append to it and destructors erase
  // from it, so it lists exactly the live components.
  static std::vector<TspSkinHint*> list;
  return list;
}

// The style's tool tip wake-up delay in milliseconds, or 700 when there is no application or style
// to ask.
int StyleWakeUpDelay() {
  QStyle* style = qApp ? QApplication::style() : nullptr;
  return style ? style->styleHint(QStyle::SH_ToolTip_WakeUpDelay) : 700;
}

// The hinted control: the nearest widget from `w` up to its window with a tool tip text.
QWidget* HintedControl(QWidget* w) {
  // A window is still checked for its own tool tip before the walk stops, so the search never
  // climbs past the control's window. Example: a label without a tip inside a group box that has
  // one yields the group box.
  for (; w; w = w->parentWidget()) {
    if (!w->toolTip().isEmpty()) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

} // namespace

// The hint pause is read from the style once, at construction. Because the constructor activates
// the new component, the newest one always becomes active and the earlier ones are deactivated.
TspSkinHint::TspSkinHint(QObject* owner, std::function<bool()> supported)
    : QObject(owner), FSupported(std::move(supported)), FDefaultFont(QApplication::font()),
      FHintPause(StyleWakeUpDelay()) {
  FHideTimer.setSingleShot(true);
  connect(&FHideTimer, &QTimer::timeout, this, [this] { HideHint(); });
  FObjectTimer.setSingleShot(true);
  connect(&FObjectTimer, &QTimer::timeout, this, [this] { ObjectTimerFired(); });
  Components().push_back(this);
  SetActive(true);
}

TspSkinHint::~TspSkinHint() {
  // Deactivating while still listed removes the event filter and hides both windows before the
  // component leaves the list.
  SetActive(false);
  auto& list = Components();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool TspSkinHint::AlphaBlendSupport() const {
  // An empty FSupported reads as unsupported, whatever FAlphaBlendSupport says.
  return FAlphaBlendSupport && FSupported && FSupported();
}

void TspSkinHint::SetAlphaBlendValue(int value) {
  FAlphaBlendValue = std::clamp(value, 0, 255);
}

TspSkinHint* TspSkinHint::ActiveHint() {
  for (TspSkinHint* h : Components())
    if (h->FActive) return h;
  return nullptr;
}

void TspSkinHint::SetActive(bool value) {
  // The others are deactivated first. For any that are already inactive the call returns at once,
  // which keeps the rule of at most one active component.
  if (value) {
    for (TspSkinHint* other : Components())
      if (other != this) other->SetActive(false);
    // Installing again puts the filter first, ahead of any installed since.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    // The platform tip is hidden only on the change from inactive to active; reactivating an
    // active component leaves it alone.
    if (!FActive) QToolTip::hideText();
    FActive = true;
    return;
  }
  // Deactivating twice does nothing, so the filter is removed and the hints hidden only once.
  if (!FActive) return;
  FActive = false;
  qApp->removeEventFilter(this);
  HideHint();
  HideFrameObjectHint();
}

QImage TspSkinHint::HintImage() const {
  return FHintImageList ? FHintImageList->Image(FHintImageIndex) : QImage();
}

void TspSkinHint::ClearHintImage() {
  FHintTitle.clear();
  FHintImageList = nullptr;
  FHintImageIndex = -1;
}

bool TspSkinHint::ShowControlHint(QWidget* widget, const QPoint& globalPos) {
  if (!FActive) return false;
  QWidget* control = HintedControl(widget);
  if (!control) {
    HideHint();
    return false;
  }
  // Cleared before reading, so a plain control never shows the title or image left over from a
  // skinned one.
  ClearHintImage();
  if (auto* skinned = qobject_cast<TspSkinControlBase*>(control)) {
    FHintTitle = skinned->HintTitle();
    FHintImageList = skinned->HintImageList();
    FHintImageIndex = skinned->HintImageIndex();
  }
  TspHintInfo info;
  info.HintStr = control->toolTip();
  info.HintControl = control;
  // By default the hint sits CursorHeight below the pointer; OnShowHint may move it, veto it or
  // blank its text.
  info.HintPos = globalPos + QPoint(0, CursorHeight);
  if (OnShowHint) OnShowHint(this, info);
  if (!info.CanShow || info.HintStr.isEmpty()) {
    HideHint();
    return false;
  }
  // Qt repeats the tool tip event on every move while a tip shows: the hint already up for
  // this control and text stays where it was placed and keeps its own timeout.
  if (ShowsControlHint(control, info.HintStr)) return true;
  ShowForControl(control, info.HintStr, info.HintPos);
  return true;
}

bool TspSkinHint::ShowsControlHint(QWidget* control, const QString& text) const {
  return FHintControl == control && FHintText == text && FHintWindow && FHintWindow->isVisible();
}

bool TspSkinHint::ShowControlMessage(QWidget* control, const QString& text,
                                     const QPoint& globalPos) {
  // A message bypasses OnShowHint and the tool tip lookup and shows at once.
  if (!FActive || !control || text.isEmpty()) return false;
  ClearHintImage();
  ShowForControl(control, text, globalPos);
  return true;
}

void TspSkinHint::ShowForControl(QWidget* control, const QString& text, const QPoint& globalPos) {
  if (!FHintWindow) FHintWindow = std::make_unique<TspSkinHintWindow>(this);
  // The destroyed connection is renewed only when the control changes, so each shown control has a
  // single connection that hides the hint.
  if (FHintControl != control) {
    disconnect(FControlGone);
    FControlGone = connect(control, &QObject::destroyed, this, [this] { HideHint(); });
  }
  FHintControl = control;
  FHintText = text;
  FHintWindow->ActivateHint(QRect(globalPos, QSize()), text);
  // QToolTip's rule: longer texts stay longer.
  FHideTimer.start(FHintHidePause + 40 * std::max<int>(0, int(text.size()) - 100));
}

void TspSkinHint::HideHint() {
  FHideTimer.stop();
  disconnect(FControlGone);
  FHintControl = nullptr;
  FHintText.clear();
  if (FHintWindow) FHintWindow->HideHint();
}

void TspSkinHint::ShowFrameObjectHint(const QString& text) {
  StartObjectHint(text, std::nullopt);
}

void TspSkinHint::ShowFrameObjectHint(const QString& text, const QPoint& globalPos) {
  StartObjectHint(text, globalPos);
}

void TspSkinHint::StartObjectHint(const QString& text, std::optional<QPoint> at) {
  // Any pending or shown object hint is cancelled first, even while inactive, so a new request
  // always replaces it.
  HideFrameObjectHint();
  if (!FActive) return;
  FObjectText = text;
  FObjectPos = at;
  ClearHintImage();
  FObjectTimer.start(FHintPause);
}

// The single timer serves two phases. FObjectShown tells them apart: when it is false the expiry
// shows the hint, and when it is true the expiry hides it.
void TspSkinHint::ObjectTimerFired() {
  if (FObjectShown) {
    HideFrameObjectHint();
    return;
  }
  if (!FObjectWindow) FObjectWindow = std::make_unique<TspSkinHintWindow>(this);
  // Without an explicit position, the pointer is read when the pause ends, not when the hint was
  // requested.
  const QPoint at = FObjectPos ? *FObjectPos : QCursor::pos() + QPoint(0, CursorHeight);
  FObjectWindow->ActivateHint(QRect(at, QSize()), FObjectText);
  FObjectShown = true;
  FObjectTimer.start(FHintHidePause);
}

void TspSkinHint::HideFrameObjectHint() {
  FObjectTimer.stop();
  FObjectShown = false;
  if (FObjectWindow) FObjectWindow->HideHint();
}

bool TspSkinHint::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::ToolTip: {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) break;
    // Answered here, never by the platform's tool tip.
    ShowControlHint(widget, static_cast<QHelpEvent*>(event)->globalPos());
    event->accept();
    return true;
  }
  case QEvent::KeyPress: {
    // As with QToolTip, a modifier alone leaves the hint.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
      break;
    if (FHintControl) HideHint();
    break;
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::Wheel:
  case QEvent::ApplicationDeactivate:
  case QEvent::WindowDeactivate:
    if (FHintControl) HideHint();
    break;
  case QEvent::Leave:
  case QEvent::Hide:
    // Only the hinted control itself leaving or hiding ends its hint; other widgets' Leave events
    // pass.
    if (FHintControl && watched == FHintControl) HideHint();
    break;
  default:
    break;
  }
  // Every other event, and every case that only hides a hint, continues to its receiver.
  return false;
}
