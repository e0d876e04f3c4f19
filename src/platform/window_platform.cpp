/*
 * Decides the Qt platform plugin before the application object exists. ChooseWindowPlatform reads
 * variables only through the function it is given, so any environment can be passed to it.
 * ChooseWindowPlatformAtStart applies its answer to this process by setting QT_QPA_PLATFORM and
 * writing the line on standard error.
 */
#include "platform/window_platform.h"

#include <QList>
#include <cstdio>
#include <cstdlib>

TspPlatformChoice ChooseWindowPlatform(const std::function<QByteArray(const char*)>& variable) {
  const bool wayland =
      !variable("WAYLAND_DISPLAY").isEmpty() || variable("XDG_SESSION_TYPE") == "wayland";
  if (!wayland) return {};
  const QByteArray asked = variable("QT_QPA_PLATFORM");
  if (!asked.isEmpty()) {
    // The first platform of the list is the one Qt tries first.
    if (!asked.split(';').front().trimmed().startsWith("wayland")) return {};
    return {{},
            QStringLiteral("Wayland session: running natively as asked (QT_QPA_PLATFORM=%1), "
                           "without the layered border")
                .arg(QString::fromLocal8Bit(asked))};
  }
  const QByteArray display = variable("DISPLAY");
  // Example: WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 with no QT_QPA_PLATFORM give xcb.
  // QT_QPA_PLATFORM=xcb;wayland gives an empty choice and no line, because its first entry does
  // not start with wayland.
  if (!display.isEmpty())
    return {"xcb", QStringLiteral("Wayland session: running through XWayland (DISPLAY=%1), where "
                                  "the layered border can follow the window")
                       .arg(QString::fromLocal8Bit(display))};
  return {{},
          QStringLiteral("Wayland session without XWayland: running natively, without the "
                         "layered border")};
}

void ChooseWindowPlatformAtStart() {
  const TspPlatformChoice choice =
      ChooseWindowPlatform([](const char* name) { return qgetenv(name); });
  if (!choice.Platform.isEmpty()) qputenv("QT_QPA_PLATFORM", choice.Platform);
  if (choice.ConsoleLine.isEmpty()) return;
  std::fprintf(stderr, "%s\n", qPrintable(choice.ConsoleLine));
  std::fflush(stderr);
}
