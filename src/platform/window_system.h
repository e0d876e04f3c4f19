#pragma once
// Questions for the window system that the skin's windows depend on: whether translucent
// windows are composed, and keeping a window the window manager does not manage stacked
// with its form.

class QWindow;

// True only where the windowing system composes translucent windows: Wayland, Windows and
// macOS, and X11 while a compositing manager owns _NET_WM_CM_S0. False on the offscreen
// platform and on a bare X server, where translucent windows would show black instead of
// what lies behind them.
bool TranslucentWindowsComposed();

// True where the program may place its own top-level windows on the screen: everywhere but
// on Qt's native Wayland platform, where the compositor alone places them.
bool TopLevelWindowsPlaceable();

// Restacks `window` directly above the top-level window that holds `below` (on X11 its
// window manager's frame). Does nothing where the platform keeps such windows with their
// transient parent itself, or when either has no native window.
void StackNativeWindowAbove(QWindow* window, QWindow* below);

// Puts `window`, a window of the program's own beside its form `like`, on the desktop the
// window manager keeps `like` on (X11's _NET_WM_DESKTOP): set directly on a window the
// window manager does not manage, asked of the window manager for one it manages. Does
// nothing elsewhere, or when `like` is on no desktop yet.
void SetNativeDesktopLike(QWindow* window, QWindow* like);

// Keeps what the program knows of the place of `window`, one of its top-level windows, true
// to where the window manager shows it. A window manager that moves its frame around the
// window owes the window a note of its new place; some send none (Weston's for XWayland), and
// the window would go on believing itself where it was first mapped. The frame's moves are
// then followed here and the window is told its place as the window manager should have.
// Does nothing outside X11; calling it again for the same window changes nothing.
void FollowNativeFrameMoves(QWindow* window);
