#pragma once
// The process's resident memory as the kernel counts it, for tests and benchmarks that bound
// how much a step takes: the peak is reset first, so that what ran before cannot hide a rise.
#include <QByteArray>
#include <QFile>
#include <QString>

// A value of /proc/self/status in MB ("VmRSS:" now, "VmHWM:" the peak); -1 when unreadable.
inline double ProcessStatusMB(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}

// Measures how far the resident memory rises above its current level from construction on.
class TPeakMemoryRise {
public:
  TPeakMemoryRise() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    FReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    FStart = ProcessStatusMB("VmRSS:");
  }
  // Whether the peak could be reset (and so the figure means something).
  bool Valid() const { return FReset && FStart >= 0; }
  double MB() const { return ProcessStatusMB("VmHWM:") - FStart; }

private:
  bool FReset = false;
  double FStart = 0;
};
