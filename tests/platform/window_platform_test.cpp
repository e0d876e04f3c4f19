// The platform the program starts on, from the environment it is started in.

#include "platform/window_platform.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// A case with Expected given as {} expects both fields of the choice to equal those of a
// default-constructed choice.
struct TCase {
  const char* Name;
  QMap<QByteArray, QByteArray> Environment;
  TspPlatformChoice Expected;
};

const QString kXWayland = QStringLiteral(
    "Wayland session: running through XWayland (DISPLAY=:1), where the layered border can "
    "follow the window");
const QString kNative = QStringLiteral(
    "Wayland session without XWayland: running natively, without the layered border");

TEST(WindowPlatformTest, AWaylandSessionRunsThroughXWaylandWhereItIsAndSaysWhich) {
  // XWayland (xcb) is chosen only when a Wayland session is seen, through WAYLAND_DISPLAY or
  // XDG_SESSION_TYPE, and DISPLAY is non-empty. Any QT_QPA_PLATFORM leaves the choice to the user,
  // and only a wayland-first request still gets a console line.
  const TCase cases[] = {
      {"x11 session", {{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "x11"}}, {}},
      {"no session at all", {}, {}},
      {"wayland with xwayland",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}},
       {"xcb", kXWayland}},
      {"wayland session type only",
       {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}},
       {"xcb", kXWayland}},
      {"wayland without xwayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {{}, kNative}},
      {"empty display is none", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, {{}, kNative}},
      {"user asked for x11",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "xcb"}},
       {}},
      {"user asked for offscreen",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "offscreen"}},
       {}},
      {"user asked for wayland first",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "wayland;xcb"}},
       {{},
        QStringLiteral("Wayland session: running natively as asked (QT_QPA_PLATFORM=wayland;xcb), "
                       "without the layered border")}},
  };
  for (const TCase& c : cases) {
    const TspPlatformChoice choice =
        ChooseWindowPlatform([&](const char* name) { return c.Environment.value(name); });
    EXPECT_EQ(choice.Platform, c.Expected.Platform) << c.Name;
    EXPECT_EQ(choice.ConsoleLine, c.Expected.ConsoleLine) << c.Name;
  }
}

} // namespace
