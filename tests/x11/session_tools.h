#pragma once
// What every test display session (Xvfb with a window manager, Weston with XWayland) does
// alike: run a tool inside it, and wait for what its programs do at their own pace.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

// Runs `program` in `environment` to its end and returns its standard output.
inline QString RunSessionTool(const QProcessEnvironment& environment, const QString& program,
                              const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(environment);
  p.start(program, args);
  p.waitForFinished(20000);
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Polls `condition` for up to 20 seconds.
template <class F> bool WaitForSession(F condition) {
  return QTest::qWaitFor([&] { return condition(); }, 20000);
}
