/*
 * Answers the window-system questions the skin's windows ask, using Qt's platform name and, on the
 * xcb platform, direct X calls. The public functions first check for null windows and missing
 * native handles, then pass window ids to X11 helpers in the anonymous namespace. Those helpers
 * reach libxcb through functions looked up in the library already loaded, and do nothing when the
 * connection or a function is missing. Without VORNS_XCB_PROBE the helpers are empty, so every X11
 * answer is false or no action.
 */
#include "platform/window_system.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include <QtGui/qguiapplication_platform.h>

#include "platform/xcb_calls.h"

namespace {

#ifdef VORNS_XCB_PROBE
// Asks the X server whether a compositing manager runs. libxcb is looked up in
// the process (the xcb platform plugin has loaded it), so the render library
// needs no link to it.
bool X11HasCompositingManager() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
  if (!conn) return false;
  // RTLD_NOLOAD only finds a libxcb already in the process and never loads one, so without the xcb
  // plugin this answers false.
  void* lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (!lib) return false;
  const auto internAtom =
      reinterpret_cast<decltype(&xcb_intern_atom)>(dlsym(lib, "xcb_intern_atom"));
  const auto internAtomReply =
      reinterpret_cast<decltype(&xcb_intern_atom_reply)>(dlsym(lib, "xcb_intern_atom_reply"));
  const auto getOwner =
      reinterpret_cast<decltype(&xcb_get_selection_owner)>(dlsym(lib, "xcb_get_selection_owner"));
  const auto getOwnerReply = reinterpret_cast<decltype(&xcb_get_selection_owner_reply)>(
      dlsym(lib, "xcb_get_selection_owner_reply"));
  bool owned = false;
  if (internAtom && internAtomReply && getOwner && getOwnerReply) {
    static const char kName[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom =
        internAtomReply(conn, internAtom(conn, 1, sizeof kName - 1, kName), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
      xcb_get_selection_owner_reply_t* owner =
          getOwnerReply(conn, getOwner(conn, atom->atom), nullptr);
      owned = owner && owner->owner != XCB_WINDOW_NONE;
      // Each reply is allocated by xcb and freed here; freeing a null reply does nothing.
      std::free(owner);
    }
    std::free(atom);
  }
  dlclose(lib);
  return owned;
}

void X11StackAbove(WId window, WId below) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
  const TspXcb xcb;
  if (!conn || !xcb.Ok()) return;
  // Above the frame a reparenting manager put around `below`, not inside it.
  const std::optional<xcb_window_t> found = xcb.TopLevelOf(conn, xcb_window_t(below));
  if (!found) return;
  const xcb_window_t top = *found;
  // The values follow the order of their mask bits: the sibling comes before the stack mode.
  const uint32_t values[] = {top, XCB_STACK_MODE_ABOVE};
  xcb.ConfigureWindow(conn, xcb_window_t(window),
                      XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
  xcb.Flush(conn);
}
void X11SetDesktopLike(WId window, WId like, bool managed) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
  const TspXcb xcb;
  if (!conn || !xcb.PropertiesOk()) return;
  const xcb_atom_t desktopAtom = xcb.Atom(conn, "_NET_WM_DESKTOP");
  if (desktopAtom == XCB_ATOM_NONE) return;
  xcb_get_property_reply_t* reply = xcb.GetPropertyReply(
      conn, xcb.GetProperty(conn, 0, xcb_window_t(like), desktopAtom, XCB_ATOM_CARDINAL, 0, 1),
      nullptr);
  // The desktop is taken only from a 32-bit CARDINAL holding at least one full value (4 bytes);
  // anything else leaves the window alone.
  const bool found = reply && reply->format == 32 && xcb.GetPropertyValueLength(reply) >= 4;
  const uint32_t desktop = found ? *static_cast<const uint32_t*>(xcb.GetPropertyValue(reply)) : 0;
  std::free(reply);
  if (!found) return;
  if (!managed) {
    xcb.ChangeProperty(conn, XCB_PROP_MODE_REPLACE, xcb_window_t(window), desktopAtom,
                       XCB_ATOM_CARDINAL, 32, 1, &desktop);
  } else {
    // A managed window's desktop belongs to its window manager: asked at the root window.
    xcb_query_tree_reply_t* tree =
        xcb.QueryTreeReply(conn, xcb.QueryTree(conn, xcb_window_t(window)), nullptr);
    if (!tree) return;
    const xcb_window_t root = tree->root;
    std::free(tree);
    // Zero-initialised, so the unused data words and the sequence field go out as zeros.
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = desktopAtom;
    message.data.data32[0] = desktop;
    message.data.data32[1] = 1; // asked by an application
    xcb.SendEvent(conn, 0, root,
                  XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                  reinterpret_cast<const char*>(&message));
  }
  xcb.Flush(conn);
}
#else
void X11SetDesktopLike(WId, WId, bool) {}
bool X11HasCompositingManager() {
  return false;
}
void X11StackAbove(WId, WId) {}
#endif

} // namespace

bool TranslucentWindowsComposed() {
  if (!qGuiApp) return false;
  const QString platform = QGuiApplication::platformName();
  // Composition is assumed on these platforms without asking; any other name, offscreen for one,
  // answers false.
  if (platform == "windows" || platform == "cocoa" || platform.startsWith("wayland")) return true;
  if (platform == "xcb") return X11HasCompositingManager();
  return false;
}

bool TopLevelWindowsPlaceable() {
  return !qGuiApp || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void StackNativeWindowAbove(QWindow* window, QWindow* below) {
  if (!window || !below || !window->handle() || !below->handle()) return;
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    X11StackAbove(window->winId(), below->winId());
}

void SetNativeDesktopLike(QWindow* window, QWindow* like) {
  if (!window || !like || !window->handle() || !like->handle()) return;
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    X11SetDesktopLike(window->winId(), like->winId(),
                      !(window->flags() & Qt::X11BypassWindowManagerHint));
}
