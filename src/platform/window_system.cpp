#include "platform/window_system.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>) && __has_include(<dlfcn.h>)
#define VORNS_XCB_PROBE 1
#include <dlfcn.h>
#include <xcb/xcb.h>
#endif

namespace {

#ifdef VORNS_XCB_PROBE
// Asks the X server whether a compositing manager runs. libxcb is looked up in
// the process (the xcb platform plugin has loaded it), so the render library
// needs no link to it.
bool X11HasCompositingManager() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
  if (!conn) return false;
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
      std::free(owner);
    }
    std::free(atom);
  }
  dlclose(lib);
  return owned;
}
// The xcb functions this file calls, looked up in the process.
struct TspXcb {
  void* Lib = nullptr;
  decltype(&xcb_query_tree) QueryTree = nullptr;
  decltype(&xcb_query_tree_reply) QueryTreeReply = nullptr;
  decltype(&xcb_configure_window) ConfigureWindow = nullptr;
  decltype(&xcb_flush) Flush = nullptr;
  decltype(&xcb_intern_atom) InternAtom = nullptr;
  decltype(&xcb_intern_atom_reply) InternAtomReply = nullptr;
  decltype(&xcb_get_property) GetProperty = nullptr;
  decltype(&xcb_get_property_reply) GetPropertyReply = nullptr;
  decltype(&xcb_get_property_value) GetPropertyValue = nullptr;
  decltype(&xcb_get_property_value_length) GetPropertyValueLength = nullptr;
  decltype(&xcb_change_property) ChangeProperty = nullptr;
  decltype(&xcb_send_event) SendEvent = nullptr;
  TspXcb() {
    Lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!Lib) return;
    QueryTree = reinterpret_cast<decltype(QueryTree)>(dlsym(Lib, "xcb_query_tree"));
    QueryTreeReply = reinterpret_cast<decltype(QueryTreeReply)>(dlsym(Lib, "xcb_query_tree_reply"));
    ConfigureWindow =
        reinterpret_cast<decltype(ConfigureWindow)>(dlsym(Lib, "xcb_configure_window"));
    Flush = reinterpret_cast<decltype(Flush)>(dlsym(Lib, "xcb_flush"));
    InternAtom = reinterpret_cast<decltype(InternAtom)>(dlsym(Lib, "xcb_intern_atom"));
    InternAtomReply =
        reinterpret_cast<decltype(InternAtomReply)>(dlsym(Lib, "xcb_intern_atom_reply"));
    GetProperty = reinterpret_cast<decltype(GetProperty)>(dlsym(Lib, "xcb_get_property"));
    GetPropertyReply =
        reinterpret_cast<decltype(GetPropertyReply)>(dlsym(Lib, "xcb_get_property_reply"));
    GetPropertyValue =
        reinterpret_cast<decltype(GetPropertyValue)>(dlsym(Lib, "xcb_get_property_value"));
    GetPropertyValueLength = reinterpret_cast<decltype(GetPropertyValueLength)>(
        dlsym(Lib, "xcb_get_property_value_length"));
    ChangeProperty = reinterpret_cast<decltype(ChangeProperty)>(dlsym(Lib, "xcb_change_property"));
    SendEvent = reinterpret_cast<decltype(SendEvent)>(dlsym(Lib, "xcb_send_event"));
  }
  ~TspXcb() {
    if (Lib) dlclose(Lib);
  }
  bool Ok() const { return QueryTree && QueryTreeReply && ConfigureWindow && Flush; }
  bool PropertiesOk() const {
    return Ok() && InternAtom && InternAtomReply && GetProperty && GetPropertyReply &&
           GetPropertyValue && GetPropertyValueLength && ChangeProperty && SendEvent;
  }
  xcb_atom_t Atom(xcb_connection_t* conn, const char* name) const {
    xcb_intern_atom_reply_t* reply =
        InternAtomReply(conn, InternAtom(conn, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }
};

void X11StackAbove(WId window, WId below) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
  const TspXcb xcb;
  if (!conn || !xcb.Ok()) return;
  // Walk up to the child of the root window: the frame a reparenting manager put around it.
  xcb_window_t top = xcb_window_t(below);
  for (int depth = 0; depth < 16; ++depth) {
    xcb_query_tree_reply_t* tree = xcb.QueryTreeReply(conn, xcb.QueryTree(conn, top), nullptr);
    if (!tree) return;
    const bool atRoot = tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE;
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    if (atRoot) break;
    top = parent;
  }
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
  if (platform == "windows" || platform == "cocoa" || platform.startsWith("wayland")) return true;
  if (platform == "xcb") return X11HasCompositingManager();
  return false;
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
