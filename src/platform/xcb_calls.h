/*
 * Gathers the libxcb entry points the platform layer needs behind one object whose lifetime
 * brackets their use. Constructing a TspXcb takes a reference to libxcb only if the process has
 * already loaded it, then resolves each function by name; any function not found stays null.
 * Before calling, a caller checks the group it needs: Ok for stacking, PropertiesOk for desktops,
 * MovesOk for following moves. The destructor releases the reference. TopLevelOf and Atom are
 * helpers built on these calls.
 */
#pragma once
// The xcb functions the platform layer calls on X11, looked up in the process: the xcb
// platform plugin has loaded libxcb, so the libraries need no link to it. Defines
// VORNS_XCB_PROBE where the platform can have X11 at all.

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>) && __has_include(<dlfcn.h>)
#define VORNS_XCB_PROBE 1
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <xcb/xcb.h>

struct TspXcb {
  // Null when libxcb is not in the process; every function pointer then stays null as well.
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
  decltype(&xcb_change_window_attributes) ChangeWindowAttributes = nullptr;
  decltype(&xcb_translate_coordinates) TranslateCoordinates = nullptr;
  decltype(&xcb_translate_coordinates_reply) TranslateCoordinatesReply = nullptr;
  decltype(&xcb_get_geometry) GetGeometry = nullptr;
  decltype(&xcb_get_geometry_reply) GetGeometryReply = nullptr;
  TspXcb() {
    // With RTLD_NOLOAD a handle comes back only for a library already loaded, raising its
    // reference count; the destructor's dlclose drops it again.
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
    ChangeWindowAttributes = reinterpret_cast<decltype(ChangeWindowAttributes)>(
        dlsym(Lib, "xcb_change_window_attributes"));
    TranslateCoordinates =
        reinterpret_cast<decltype(TranslateCoordinates)>(dlsym(Lib, "xcb_translate_coordinates"));
    TranslateCoordinatesReply = reinterpret_cast<decltype(TranslateCoordinatesReply)>(
        dlsym(Lib, "xcb_translate_coordinates_reply"));
    GetGeometry = reinterpret_cast<decltype(GetGeometry)>(dlsym(Lib, "xcb_get_geometry"));
    GetGeometryReply =
        reinterpret_cast<decltype(GetGeometryReply)>(dlsym(Lib, "xcb_get_geometry_reply"));
  }
  ~TspXcb() {
    if (Lib) dlclose(Lib);
  }
  // Ok is part of both wider checks, so a caller that passed PropertiesOk or MovesOk may also use
  // QueryTree, ConfigureWindow and Flush.
  bool Ok() const { return QueryTree && QueryTreeReply && ConfigureWindow && Flush; }
  bool PropertiesOk() const {
    return Ok() && InternAtom && InternAtomReply && GetProperty && GetPropertyReply &&
           GetPropertyValue && GetPropertyValueLength && ChangeProperty && SendEvent;
  }
  bool MovesOk() const {
    return Ok() && SendEvent && ChangeWindowAttributes && TranslateCoordinates &&
           TranslateCoordinatesReply && GetGeometry && GetGeometryReply;
  }
  // The ancestor of `window` that is a child of the root window: the frame a reparenting
  // window manager put around it, or the window itself while unframed. None when the tree
  // cannot be read.
  std::optional<xcb_window_t> TopLevelOf(xcb_connection_t* conn, xcb_window_t window) const {
    xcb_window_t top = window;
    // At most 16 steps up; in a deeper tree the window reached after 16 parents is returned.
    // Example: a client inside a frame whose parent is the root takes two queries and returns the
    // frame.
    for (int depth = 0; depth < 16; ++depth) {
      xcb_query_tree_reply_t* tree = QueryTreeReply(conn, QueryTree(conn, top), nullptr);
      if (!tree) return std::nullopt;
      // The root's own parent is none, so asking about the root returns the root itself.
      const bool atRoot = tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE;
      const xcb_window_t parent = tree->parent;
      std::free(tree);
      if (atRoot) break;
      top = parent;
    }
    return top;
  }
  xcb_atom_t Atom(xcb_connection_t* conn, const char* name) const {
    xcb_intern_atom_reply_t* reply =
        InternAtomReply(conn, InternAtom(conn, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }
};

#endif
