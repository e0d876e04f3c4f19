// What every installed command answers on its command line: --help (usage on standard
// output), --version (its name and the release) and a wrong argument (the usage on standard
// error and a non-zero status), without a display.

#include "tool_run.h"

#include <gtest/gtest.h>

namespace {

struct Command {
  const char* Name;
  const char* Program;
};

const Command kCommands[] = {
    {"vorns", VORNS_PROGRAM}, {"vorns-install", VORNS_INSTALL},   {"vorns-backup", VORNS_BACKUP},
    {"skintool", SKINTOOL},   {"save-the-vorns", VORNS_LAUNCHER}, {"vorns-history", VORNS_HISTORY},
};

// No display: the answers must not need one (the wrong argument of the program may come
// after Qt has read its own, so Qt gets a platform that needs no display).
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return environment;
}

ToolRun RunCommand(const Command& command, const QStringList& args) {
  return RunProgram(QString::fromLocal8Bit(command.Program), args, 60000, {}, WithoutDisplay());
}

TEST(CommandLine, EveryCommandAnswersHelpVersionAndAWrongArgument) {
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.Name);
    const QByteArray name(command.Name);

    const ToolRun help = RunCommand(command, {"--help"});
    EXPECT_TRUE(Succeeded(help));
    EXPECT_TRUE(help.Out.toLower().startsWith("usage:") && help.Out.contains(name))
        << help.Out.toStdString();

    const ToolRun version = RunCommand(command, {"--version"});
    EXPECT_TRUE(Succeeded(version));
    EXPECT_EQ(version.Out, name + " (Save The Vorns) " VORNS_VERSION "\n");

    for (const QStringList& wrong : {QStringList{"--frobnicate"}, QStringList{"-x"}}) {
      SCOPED_TRACE(wrong.join(' ').toStdString());
      const ToolRun r = RunCommand(command, wrong);
      EXPECT_TRUE(r.Exited);
      EXPECT_EQ(r.Status, 2);
      EXPECT_TRUE(r.Out.isEmpty());
      EXPECT_TRUE(r.Err.toLower().contains("usage:") && r.Err.contains(name))
          << r.Err.toStdString();
    }
  }
}

} // namespace
