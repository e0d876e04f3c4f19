// skintool: inspect, unpack, pack, compose and review skin packages.
// Exit status 0 on success, 1 on bad input (one line on standard error), 2 on bad usage.

#include "commands.h"
#include "platform/program_version.h"
#include "skin/render/skin_error.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>

namespace {
// Printed to standard output for help, and to standard error on bad usage.
const char* kUsage = "usage:\n"
                     "  skintool info PACKAGE\n"
                     "  skintool unpack PACKAGE DIR\n"
                     "  skintool pack DESCRIPTION OUTPUT\n"
                     "  skintool compose PACKAGE RECORD WIDTH HEIGHT OUTPUT.bmp\n"
                     "  skintool builtin NAME OUTPUT\n"
                     "  skintool sheet PACKAGE OUTPUT.png\n"
                     "  skintool --help | --version\n";

// ArgCount is the exact number of operands after the command name. Run receives those operands and
// returns the exit status.
struct Command {
  int ArgCount;
  std::function<int(const QStringList&)> Run;
};
} // namespace

int main(int argc, char** argv) {
  // Text and pictures are drawn without a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The folder lives until main returns, so the runtime path stays valid for the whole run.
  QTemporaryDir runtimeDir;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
  QApplication app(argc, argv);

  const std::map<QString, Command> commands = {
      {"info", {1, RunInfo}},       {"unpack", {2, RunUnpack}},   {"pack", {2, RunPack}},
      {"compose", {5, RunCompose}}, {"builtin", {2, RunBuiltin}}, {"sheet", {2, RunSheet}},
  };
  // The arguments are read from the application after it is built, dropping the program name.
  QStringList args = app.arguments().mid(1);
  // Help and version count only when given as the sole argument.
  if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args == QStringList{QStringLiteral("--version")}) {
    PrintProgramVersion("skintool");
    return 0;
  }
  const auto it = args.isEmpty() ? commands.end() : commands.find(args.first());
  // An unknown command or a wrong operand count gives status 2. For example, "compose P R 10 20"
  // has four operands where five are needed.
  if (it == commands.end() || args.size() - 1 != it->second.ArgCount) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  args.removeFirst();
  try {
    return it->second.Run(args);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "skintool: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skintool: %s\n", e.what());
  }
  return 1;
}
