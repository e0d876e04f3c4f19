#include "platform/window_system.h"

#include "platform/xcb_calls.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include <QtGui/qguiapplication_platform.h>

#ifdef VORNS_XCB_PROBE
namespace {

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Watches the frames the window manager put around the followed windows: their moves, and the
// windows' reparenting into new frames.
class TspFrameMoves : public QObject, public QAbstractNativeEventFilter {
public:
  // One for the application, made with the first window followed and gone with it.
  static TspFrameMoves& Instance() {
    static QPointer<TspFrameMoves> instance;
    if (!instance) {
      instance = new TspFrameMoves(qGuiApp);
      qGuiApp->installNativeEventFilter(instance);
    }
    return *instance;
  }

  void Follow(QWindow* window) {
    const auto id = xcb_window_t(window->winId());
    // Windows gone, and native windows replaced by a new one, are followed no more.
    FFollowed.erase(std::remove_if(FFollowed.begin(), FFollowed.end(),
                                   [&](const TFollowed& f) {
                                     return !f.Window || (f.Window == window && f.Id != id);
                                   }),
                    FFollowed.end());
    for (const TFollowed& f : FFollowed)
      if (f.Window == window) return;
    FFollowed.push_back({window, id, XCB_WINDOW_NONE});
    WatchFrame(FFollowed.back());
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_REPARENT_NOTIFY: {
      const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
      for (TFollowed& f : FFollowed)
        if (f.Window && f.Id == reparent->window) WatchFrame(f);
      break;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      for (TFollowed& f : FFollowed)
        if (f.Window && f.Frame != XCB_WINDOW_NONE && f.Frame == configure->window) TellPlace(f);
      break;
    }
    default:
      break;
    }
    return false; // Qt handles every event as before.
  }

private:
  explicit TspFrameMoves(QObject* parent) : QObject(parent) {}

  struct TFollowed {
    QPointer<QWindow> Window;
    xcb_window_t Id;
    xcb_window_t Frame; // the child of the root window that holds it; none while unframed
  };

  // Finds the window's frame (the child of the root window that holds it), asks for its
  // moves, and tells the window its place now: the frame may have moved before.
  void WatchFrame(TFollowed& f) {
    xcb_connection_t* conn = X11Connection();
    if (!conn || !FXcb.MovesOk()) return;
    const std::optional<xcb_window_t> found = FXcb.TopLevelOf(conn, f.Id);
    if (!found) return;
    const xcb_window_t top = *found;
    f.Frame = top == f.Id ? xcb_window_t(XCB_WINDOW_NONE) : top;
    if (f.Frame == XCB_WINDOW_NONE) return;
    // Our own selection on the frame; the window manager's stays as it is.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    FXcb.ChangeWindowAttributes(conn, f.Frame, XCB_CW_EVENT_MASK, &mask);
    TellPlace(f);
  }

  // Sends the window the note a window manager sends after moving its frame (a synthetic
  // ConfigureNotify in root coordinates), when the program's idea of its place is wrong.
  void TellPlace(const TFollowed& f) {
    xcb_connection_t* conn = X11Connection();
    if (!conn || !f.Window || !f.Window->handle()) return;
    xcb_get_geometry_reply_t* geometry =
        FXcb.GetGeometryReply(conn, FXcb.GetGeometry(conn, f.Id), nullptr);
    if (!geometry) return;
    xcb_translate_coordinates_reply_t* place = FXcb.TranslateCoordinatesReply(
        conn, FXcb.TranslateCoordinates(conn, f.Id, geometry->root, 0, 0), nullptr);
    // Scaled windows are told always: their place in the program is not in the X server's
    // pixels.
    const bool known = place && f.Window->devicePixelRatio() == 1.0 &&
                       QPoint(place->dst_x, place->dst_y) == f.Window->position();
    if (place && !known) {
      xcb_configure_notify_event_t note = {};
      note.response_type = XCB_CONFIGURE_NOTIFY;
      note.event = f.Id;
      note.window = f.Id;
      note.above_sibling = XCB_WINDOW_NONE;
      note.x = place->dst_x;
      note.y = place->dst_y;
      note.width = geometry->width;
      note.height = geometry->height;
      note.border_width = geometry->border_width;
      FXcb.SendEvent(conn, 0, f.Id, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&note));
      FXcb.Flush(conn);
    }
    std::free(place);
    std::free(geometry);
  }

  TspXcb FXcb;
  std::vector<TFollowed> FFollowed;
};

} // namespace
#endif

void FollowNativeFrameMoves(QWindow* window) {
#ifdef VORNS_XCB_PROBE
  if (!window || !window->handle() || !qGuiApp ||
      QGuiApplication::platformName() != QLatin1String("xcb"))
    return;
  TspFrameMoves::Instance().Follow(window);
#else
  (void)window;
#endif
}
