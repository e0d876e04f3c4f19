// The controller's showing of its form: controls made late moved onto the client, the
// first placement on the monitor, the caption kept within reach, and the fade-in.
#include "skin/frame/vestimar.h"

#include "skin/data/skin_data.h"
#include "skin/frame/form_client.h"

#include <QGuiApplication>
#include <QScreen>

void TspVestimar::FirstShow() {
  // Controls made on the form after the controller belong on the client widget too.
  const QObjectList children = FForm->children();
  for (QObject* o : children) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!FClient || !w || w == FClient || w->isWindow()) continue;
    const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden();
    w->setParent(FClient);
    if (!hidden) w->show();
  }
  if (!FPendingFirstPositioning) return;
  FPendingFirstPositioning = false;
  const QScreen* s = FForm->screen() ? FForm->screen() : QGuiApplication::primaryScreen();
  if (FWindowState == TspWindowState::wsNormal && s &&
      FPositionInMonitor != TspPositionInMonitor::sppDefault) {
    const QRect area = FPositionInMonitor == TspPositionInMonitor::sppDesktopCenter
                           ? s->availableGeometry()
                           : s->geometry();
    FForm->move(area.left() + area.width() / 2 - FForm->width() / 2,
                area.top() + area.height() / 2 - FForm->height() / 2);
  }
  // Only the bounds the window starts with: later moves are the user's or the window
  // manager's (an Alt+drag may take the caption anywhere).
  KeepCaptionReachable();
  const bool animate = FAlphaBlendAnimation || (FSkinData && FSkinData->AnimationForAllWindows());
  if (FAlphaBlend || animate) {
    FFadeTarget = (animate && !FAlphaBlend) ? 1.0 : FAlphaBlendValue / 255.0;
    if (animate) {
      FForm->setWindowOpacity(0.0);
      FFadeTimer.start();
    } else {
      FForm->setWindowOpacity(FFadeTarget);
    }
  }
}

void TspVestimar::FadeStep() {
  const double step = std::max(FFadeTarget / 15.0, 1.0 / 255.0);
  const double next = std::min(FForm->windowOpacity() + step, FFadeTarget);
  FForm->setWindowOpacity(next);
  if (next >= FFadeTarget) FFadeTimer.stop();
}

void TspVestimar::FinishFade() {
  // A fade cut short never leaves the window transparent.
  if (!FFadeTimer.isActive()) return;
  FFadeTimer.stop();
  if (FForm) FForm->setWindowOpacity(FFadeTarget);
}

void TspVestimar::KeepCaptionReachable() {
  if (FWindowState == TspWindowState::wsMaximized || FForm->isMinimized()) return;
  QList<QRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
  // The caption band across the window's present width (a move may come before the frame
  // has heard of a new size).
  const TspRect area = FSkinned ? FGeometry.CaptionArea : FDefaultCaption;
  TspRect caption{0, area.IsEmpty() ? 0 : area.Top, FForm->width(),
                  area.IsEmpty() ? ClientRect().Top : area.Bottom};
  const QRect bounds = FForm->geometry();
  const QRect placed = ::KeepCaptionReachable(bounds, caption, areas);
  if (placed == bounds) return;
  FForm->move(placed.topLeft());
}
