// vorns: the desktop application of the animal shelter "Save The Vorns". It works in the
// current directory (cfg/, img/, log/, gen/ below it); besides --help and --version it takes
// only Qt's own options (-platform, -display ...).

#include "app/app_fonts.h"
#include "app/main_form.h"
#include "app/version.h"
#include "app/vorns_application.h"
#include "platform/program_version.h"
#include "platform/window_platform.h"

#include <QDirIterator>
#include <QIcon>
#include <cstdio>
#include <cstring>

namespace {

const char* const kUsageLine = "Usage: vorns [--help] [--version]\n";
const char* const kDescription =
    "Starts Save The Vorns in the current directory, a working directory made by vorns-install\n"
    "(cfg/, img/, log/, gen/). The menu entry starts it through save-the-vorns, which makes\n"
    "the user's own working directory on the first start.\n";

// Answered before the application object exists, so that they need no display.
bool AnswerHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsageLine, stdout);
      std::fputs(kDescription, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      PrintProgramVersion("vorns");
      return true;
    }
  }
  return false;
}

// The program's icon in every size the build renders (the hicolor tree compiled in), for the
// title bar, the taskbar and the window switcher.
QIcon ProgramIcon() {
  QIcon icon;
  QDirIterator sizes(QStringLiteral(":/icons/hicolor"), {QStringLiteral("save-the-vorns.png")},
                     QDir::Files, QDirIterator::Subdirectories);
  while (sizes.hasNext()) icon.addFile(sizes.next());
  return icon;
}

} // namespace

int main(int argc, char** argv) {
  if (AnswerHelpOrVersion(argc, argv)) return 0;
  // Before the application object: it opens the platform.
  ChooseWindowPlatformAtStart();
  TVornsApplication app(argc, argv);
  // What the application object left are not Qt's options.
  const QStringList rest = TVornsApplication::arguments().mid(1);
  if (!rest.isEmpty()) {
    std::fprintf(stderr, "vorns: unknown argument %s\n%s", qPrintable(rest.first()), kUsageLine);
    return 2;
  }
  TVornsApplication::setApplicationName(QString::fromLatin1(kAppTitle));
  // The desktop groups the windows under the menu entry and shows its icon for them.
  TVornsApplication::setDesktopFileName(QStringLiteral("save-the-vorns"));
  TVornsApplication::setWindowIcon(ProgramIcon());
  RegisterAppFonts();
  TfrmMain form;
  form.show();
  return app.exec();
}
