#pragma once
// A private X session for the tests that need a real window system: an Xvfb server on a
// free display, a window manager on it (openbox unless another is asked for) and, when
// asked, the xcompmgr compositor, all started by the fixture and stopped with it. A
// missing tool fails the test.

#include "session_tools.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// The window managers the tests run under: the command that starts each. Those of the
// desktops read their settings over a session bus, which the session then gives them.
struct X11WindowManager {
  const char* Name;
  QStringList Command;
  bool NeedsBus = false;
};

// Test names and messages show the window manager's name.
inline void PrintTo(const X11WindowManager& manager, std::ostream* out) {
  *out << manager.Name;
}

inline X11WindowManager Openbox() {
  return {"openbox", {QStringLiteral("openbox"), QStringLiteral("--sm-disable")}};
}
// xfwm4 with its own compositor, metacity as GNOME's window manager stood for.
inline X11WindowManager Xfwm4() {
  return {"xfwm4", {QStringLiteral("xfwm4"), QStringLiteral("--compositor=on")}, true};
}
inline X11WindowManager Metacity() {
  return {"metacity", {QStringLiteral("metacity"), QStringLiteral("--replace")}, true};
}
// GNOME's own, as an X11 window manager (and compositor).
inline X11WindowManager Mutter() {
  return {"mutter",
          {QStringLiteral("mutter"), QStringLiteral("--x11"), QStringLiteral("--replace"),
           QStringLiteral("--sm-disable")},
          true};
}
// Two light ones that keep a panel's strip out of the work area.
inline X11WindowManager Fluxbox() {
  return {"fluxbox", {QStringLiteral("fluxbox")}};
}
inline X11WindowManager IceWM() {
  return {"icewm", {QStringLiteral("icewm")}};
}

class X11Session {
public:
  // Starts the server, the window manager and, with `compositor`, xcompmgr; check Ok()
  // (failures are reported).
  explicit X11Session(bool compositor = false, X11WindowManager manager = Openbox())
      : FManager(std::move(manager)) {
    const QByteArray wm = FManager.Command.front().toLocal8Bit();
    for (const char* tool : {"Xvfb", wm.constData(), "xdotool", "xprop", "wmctrl"})
      if (!Require(tool)) return;
    if (FManager.NeedsBus && !Require("dbus-daemon")) return;
    if (compositor && !Require("xcompmgr")) return;
    // A display whose number another server (one this process cannot see the lock file of)
    // also answers under is no use: clients would reach that one. Such a server is kept
    // until a good one runs, so that the next try gets another number.
    std::vector<std::unique_ptr<QProcess>> unusable;
    for (int attempt = 0; attempt < 8 && !FServer; ++attempt) {
      auto server =
          Start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")},
                false);
      // The server writes its display number once it accepts clients.
      if (!server->waitForReadyRead(20000)) {
        ADD_FAILURE() << "Xvfb did not start";
        return;
      }
      FDisplay = QStringLiteral(":") + QString::fromLatin1(server->readLine()).trimmed();
      if (Run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).trimmed() ==
          QLatin1String("1280 1024"))
        FServer = std::move(server);
      else
        unusable.push_back(std::move(server));
    }
    for (auto& server : unusable) Stop(*server);
    if (!FServer) {
      ADD_FAILURE() << "no display of its own for Xvfb";
      return;
    }
    if (FManager.NeedsBus && !StartBus()) return;
    FWindowManager = StartWindowManager();
    // The window manager is up when it names itself on the root window. A server that has
    // just taken the display number of one still going away may refuse the first
    // connection: a window manager that gave up is started again.
    if (!WaitFor([this] {
          if (FWindowManager->state() == QProcess::NotRunning)
            FWindowManager = StartWindowManager();
          return Run(QStringLiteral("xprop"),
                     {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
              .contains("window id");
        })) {
      ADD_FAILURE() << FManager.Name << " did not start on " << FDisplay.toStdString() << " (state "
                    << FWindowManager->state() << ", exit " << FWindowManager->exitCode()
                    << "): " << FWindowManager->readAllStandardError().toStdString()
                    << FWindowManager->readAllStandardOutput().toStdString() << " xprop: "
                    << Run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                           .toStdString();
      return;
    }
    if (compositor) {
      FCompositor = Start(QStringLiteral("xcompmgr"), {}, true);
      if (FCompositor->state() != QProcess::Running) {
        ADD_FAILURE() << "xcompmgr did not start: "
                      << FCompositor->readAllStandardError().toStdString();
        return;
      }
    }
    FOk = true;
  }
  ~X11Session() {
    for (auto* p : {&FCompositor, &FWindowManager, &FBus, &FServer})
      if (*p) Stop(**p);
  }

  // The compositor, while it runs (none without one asked for).
  const QProcess* Compositor() const { return FCompositor.get(); }

  bool Ok() const { return FOk; }
  QString Display() const { return FDisplay; }
  // The environment of a program run in the session.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), FDisplay);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!FBusAddress.isEmpty()) env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBusAddress);
    // The desktops' toolkit stays off the accessibility bus and the settings database.
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    env.insert(QStringLiteral("GTK_A11Y"), QStringLiteral("none"));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    return env;
  }
  // Runs a tool in the session to its end and returns its standard output.
  QString Run(const QString& program, const QStringList& args) const {
    return RunSessionTool(Environment(), program, args);
  }
  // Polls `condition` for up to 20 seconds (the programs start at their own pace).
  template <class F> static bool WaitFor(F condition) { return WaitForSession(condition); }

private:
  std::unique_ptr<QProcess> StartWindowManager() {
    return Start(FManager.Command.front(), FManager.Command.mid(1), true);
  }
  // A session bus of the session's own, stopped with it (settings daemons it starts go
  // with it).
  bool StartBus() {
    FBus = Start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address")},
                 false);
    if (!FBus->waitForReadyRead(20000)) {
      ADD_FAILURE() << "dbus-daemon did not start";
      return false;
    }
    FBusAddress = QString::fromLatin1(FBus->readLine()).trimmed();
    return true;
  }
  static void Stop(QProcess& p) {
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(5000);
  }
  static bool Require(const char* tool) {
    if (!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return true;
    ADD_FAILURE() << tool << " is not installed (scripts/setup installs it)";
    return false;
  }
  std::unique_ptr<QProcess> Start(const QString& program, const QStringList& args, bool inSession) {
    auto p = std::make_unique<QProcess>();
    if (inSession) p->setProcessEnvironment(Environment());
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(program, args);
    p->waitForStarted(10000);
    return p;
  }

  X11WindowManager FManager;
  std::unique_ptr<QProcess> FServer, FBus, FWindowManager, FCompositor;
  QString FDisplay, FBusAddress;
  bool FOk = false;
};
