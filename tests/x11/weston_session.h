#pragma once
// A private Wayland session for the tests: a headless Weston with XWayland, on a socket and a
// runtime folder of its own, started by the fixture and stopped with it. Programs reach it
// through WAYLAND_DISPLAY and, through XWayland, DISPLAY. Weston's own window manager handles
// the X windows; what Weston shows, Wayland's windows too, is read from its scene graph. A
// missing tool fails the test.

#include "session_tools.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class WestonSession {
public:
  // Starts Weston and waits until its XWayland answers; check Ok() (failures are reported).
  WestonSession() {
    for (const char* tool : {"weston", "weston-debug", "Xwayland", "xdotool", "xwininfo", "xprop"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
        ADD_FAILURE() << tool << " is not installed (scripts/setup installs it)";
        return;
      }
    // Weston wants its runtime folder private (QTemporaryDir makes it 0700).
    if (!FRuntime.isValid()) {
      ADD_FAILURE() << "no runtime folder for weston";
      return;
    }
    static int sessions = 0;
    FSocket =
        QStringLiteral("vorns-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++sessions);
    const QString log = FRuntime.filePath(QStringLiteral("weston.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    FWeston.setProcessEnvironment(env);
    FWeston.setProcessChannelMode(QProcess::MergedChannels);
    FWeston.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--xwayland"),
                   QStringLiteral("--debug"), QStringLiteral("--no-config"),
                   QStringLiteral("--idle-time=0"), QStringLiteral("--width=1280"),
                   QStringLiteral("--height=1024"), QStringLiteral("--socket=") + FSocket,
                   QStringLiteral("--log=") + log});
    if (!FWeston.waitForStarted(10000)) {
      ADD_FAILURE() << "weston did not start";
      return;
    }
    // Weston names XWayland's display in its log once it listens there.
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    if (!WaitFor([&] {
          QFile file(log);
          if (!file.open(QIODevice::ReadOnly)) return false;
          const auto m = listening.match(QString::fromLocal8Bit(file.readAll()));
          if (m.hasMatch()) FDisplay = m.captured(1);
          return m.hasMatch() || FWeston.state() == QProcess::NotRunning;
        }) ||
        FDisplay.isEmpty()) {
      QFile file(log);
      file.open(QIODevice::ReadOnly);
      ADD_FAILURE() << "weston gave no X display: " << file.readAll().toStdString()
                    << FWeston.readAll().toStdString();
      return;
    }
    // XWayland starts with its first client.
    if (!WaitFor([this] {
          return Run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).trimmed() ==
                 QLatin1String("1280 1024");
        })) {
      ADD_FAILURE() << "XWayland on " << FDisplay.toStdString() << " did not answer";
      return;
    }
    FOk = true;
  }
  ~WestonSession() {
    if (FWeston.state() == QProcess::NotRunning) return;
    FWeston.terminate();
    if (!FWeston.waitForFinished(10000)) FWeston.kill();
    FWeston.waitForFinished(5000);
  }

  bool Ok() const { return FOk; }
  QString Display() const { return FDisplay; }
  // The environment of a program run in the session: a Wayland session's, in which Qt
  // would take its Wayland platform unless the program picks another (no QT_QPA_PLATFORM).
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), FSocket);
    env.insert(QStringLiteral("DISPLAY"), FDisplay);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
  }
  // Runs a tool in the session to its end and returns its standard output.
  QString Run(const QString& program, const QStringList& args) const {
    return RunSessionTool(Environment(), program, args);
  }
  // The windows Weston shows for the process `pid`, one line each as its scene graph names
  // them ("View 0 (role xdg_toplevel, PID 123, ... top-level window 'Title' ...").
  QStringList ViewsOf(qint64 pid) const {
    QStringList views;
    const QString pidText = QStringLiteral("PID %1,").arg(pid);
    for (const QString& line :
         Run(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")}).split('\n'))
      if (line.trimmed().startsWith(QLatin1String("View ")) && line.contains(pidText))
        views << line.trimmed();
    return views;
  }
  // Polls `condition` for up to 20 seconds (the programs start at their own pace).
  template <class F> static bool WaitFor(F condition) { return WaitForSession(condition); }

private:
  QTemporaryDir FRuntime;
  QProcess FWeston;
  QString FSocket, FDisplay;
  bool FOk = false;
};
