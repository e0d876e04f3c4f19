#pragma once
// The windowing platform the program starts on. In a Wayland session a client cannot place
// its own top-level windows, and the layered border around a form is such windows; through
// XWayland it can. So where XWayland is there the program runs through it, and where it is
// not the program runs natively without the layered border. Either way it says which on
// its standard error. A platform the user asked for (QT_QPA_PLATFORM) is kept.

#include <QByteArray>
#include <QString>
#include <functional>

struct TspPlatformChoice {
  // The QT_QPA_PLATFORM to start with; empty: the environment's as it is.
  QByteArray Platform;
  // What the program says about it; empty: nothing.
  QString ConsoleLine;
  bool operator==(const TspPlatformChoice&) const = default;
};

// `variable` gives an environment variable's value (empty when unset).
TspPlatformChoice ChooseWindowPlatform(const std::function<QByteArray(const char*)>& variable);

// Makes the choice for this process from its environment, sets it and writes the line. To
// be called before the application object exists.
void ChooseWindowPlatformAtStart();
