/*
 * Resolves paths against the working directory current at each call.
 */
#include "app/work_path.h"

#include <QDir>

QString WorkPath(const QString& relative) {
  return QDir::current().absoluteFilePath(relative);
}

QString NativeWorkPath(const QString& relative) {
  return QDir::toNativeSeparators(WorkPath(relative));
}
