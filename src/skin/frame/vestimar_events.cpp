// The controller's handling of what happens to its form: new sizes, the screen and its
// work area changing, and the form's activation.
#include "skin/frame/vestimar.h"

#include "skin/data/skin_data.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

void TspVestimar::SizeChanged() {
  FFrameWidth = FForm->width();
  FFrameHeight = FForm->height();
  UpdateRegion(true);
  LayerBorderUpdate();
  FComposed = false;
}

void TspVestimar::WatchScreen() {
  QWindow* window = FForm->windowHandle();
  if (!window) return;
  if (!FScreenWatch) {
    connect(window, &QWindow::screenChanged, this, [this] { WatchScreen(); });
    FScreenWatch = true;
  }
  for (const QMetaObject::Connection& c : FScreenSignals) disconnect(c);
  FScreenSignals.clear();
  QScreen* s = window->screen();
  if (!s) return;
  FScreenSignals << connect(s, &QScreen::availableGeometryChanged, this, [this] {
    DisplayChanged();
  }) << connect(s, &QScreen::geometryChanged, this, [this] { DisplayChanged(); });
}

void TspVestimar::DisplayChanged() {
  const QSize max = MaxTrackingSize(), size = FForm->size();
  if (size.width() <= max.width() && size.height() <= max.height()) return;
  // A display that shrank below the form: the form is brought within reach and its frame
  // recomputed for the new size at once. A maximised window is the window manager's to fit.
  if (FWindowState == TspWindowState::wsMaximized && !FRolledUp) return;
  FForm->resize(std::min(size.width(), max.width()), std::min(size.height(), max.height()));
  SizeChanged();
  RepaintFrame();
}

void TspVestimar::ActiveChanged(bool active) {
  if (active == FActive) return;
  // One of the form's own layers (a glow frame) taking the activation on showing hands it
  // straight back; the form stays active meanwhile.
  if (auto* layer = dynamic_cast<TspLayerWindow*>(QGuiApplication::focusWindow());
      !active && layer && layer->transientParent() == FForm->windowHandle())
    return;
  FActive = active;
  if (!active) {
    // The release of a drag may go to another window, or the window manager took it.
    EndDrag();
    TrackObject({-1, -1}, false);
  }
  HideGlowFrames();
  for (auto& o : FObjects)
    if (auto* c = dynamic_cast<TspSkinCaptionObject*>(o.get())) {
      if (c->RollUp) {
        // Not shown now: it simply takes the end of the cross-fade.
        if (c->Morphing) c->MorphKf = active ? 1 : 0;
        continue;
      }
      c->Active = active;
      if (c->Animated()) {
        if (c->StartAnimation(active) && !FCaptionTimer.isActive()) FCaptionTimer.start();
      } else {
        // A caption with its own active image cross-fades into the new state.
        StartMorph(*c);
      }
    }
  RepaintFrame();
  LayerBorderUpdate();
  if (active && OnActivate) OnActivate(this);
  if (!active && OnDeActivate) OnDeActivate(this);
}
