#pragma once
// Paths below the working directory, taken at the moment of use (start-up may change it).

#include <QString>

// The working directory joined with a relative path given with forward slashes.
QString WorkPath(const QString& relative);
// The same with the platform's separators, for what is shown.
QString NativeWorkPath(const QString& relative);
