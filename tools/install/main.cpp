// vorns-install DIR: makes DIR a working directory of the shelter application.
// vorns-install --server URI: the shelter's database on a PostgreSQL server.
// vorns-install --upgrade DIR|URI: brings a database of an earlier version up to date.

#include "install_error.h"
#include "installer.h"
#include "store/shelter_schema.h"
#include "store/store_location.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

namespace {

// VORNS_DEFAULT_ASSETS is joined to the text at compile time, so it must expand to a string
// literal.
const char* const kUsage =
    "Usage: vorns-install [--force] [--assets NODE_MODULES] DIR\n"
    "       vorns-install [--force] --server postgresql://[USER@]HOST[:PORT]/DATABASE\n"
    "       vorns-install --upgrade DIR|postgresql://[USER@]HOST[:PORT]/DATABASE\n"
    "Makes DIR a working directory of Save The Vorns: cfg/Data.mdb with sample accounts and\n"
    "animals, pictures in img/, an empty img/usr/, and the receipt assets in gen/.\n"
    "With --server, the tables and sample data go to that PostgreSQL database; the password\n"
    "comes from ~/.pgpass or PGPASSWORD, never from the settings.\n"
    "With --upgrade, a database made by an earlier version (DIR's cfg/Data.mdb or the server's)\n"
    "gets what this version keeps, in one transaction, keeping every row.\n"
    "  --force          replace an existing database and rewrite every file made here\n"
    "  --assets FOLDER  the node_modules folder holding jquery and qrcodejs\n"
    "                   (default: " VORNS_DEFAULT_ASSETS ")\n";

// Usage errors return 2; failures at run time return 1.
int UsageError(const char* message) {
  std::fprintf(stderr, "vorns-install: %s\n%s", message, kUsage);
  return 2;
}

// Equal From and To mean the schema was already current and nothing changed.
int Upgrade(const QString& target) {
  try {
    std::unique_ptr<TStoreConnection> connection = OpenShelterDatabase(target);
    QSqlDatabase db = connection->Database();
    const TUpgradeResult result = UpgradeShelterSchema(db);
    // Schema numbers come back from UpgradeShelterSchema; equal values print the "already up to
    // date" line.
    if (result.From == result.To)
      std::printf("Database already up to date (schema %d)\n", result.To);
    else
      std::printf("Database upgraded from schema %d to %d\n", result.From, result.To);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorns-install: %s\n", e.what());
    return 1;
  }
}

} // namespace

int main(int argc, char** argv) {
  TInstallOptions options;
  QString server;
  bool upgrade = false;
  // The default is set before parsing, so a later --assets overrides it.
  options.Assets = QString::fromLocal8Bit(VORNS_DEFAULT_ASSETS);
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // Help is checked for each argument, so it wins wherever it stands, even after an invalid
    // option.
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == QLatin1String("--upgrade")) {
      upgrade = true;
    } else if (arg == QLatin1String("--force")) {
      options.Force = true;
    } else if (arg == QLatin1String("--assets")) {
      if (++i >= argc) return UsageError("--assets needs a folder");
      options.Assets = QString::fromLocal8Bit(argv[i]);
    } else if (arg.startsWith(QLatin1String("--assets="))) {
      // mid(9) skips the nine characters of "--assets=", so "--assets=/opt/nm" gives "/opt/nm".
      options.Assets = arg.mid(9);
    } else if (arg == QLatin1String("--server")) {
      if (++i >= argc) return UsageError("--server needs a postgresql:// address");
      server = QString::fromLocal8Bit(argv[i]);
    } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      return UsageError("unknown option");
    } else if (options.Directory.isEmpty()) {
      options.Directory = arg;
    } else {
      return UsageError("more than one directory given");
    }
  }
  if (upgrade) {
    // --upgrade refuses --force and --server; its target comes from the operand, which may be a
    // directory or an address.
    if (options.Force || !server.isEmpty())
      return UsageError("--upgrade takes a directory or an address, nothing else");
    if (options.Directory.isEmpty()) return UsageError("--upgrade needs a directory or address");
    // Database work needs only QCoreApplication. The GUI application is built only for the
    // directory install, which draws pictures.
    QCoreApplication app(argc, argv);
    return Upgrade(options.Directory);
  }
  if (!server.isEmpty()) {
    // With --server, no directory operand is allowed.
    if (!options.Directory.isEmpty()) return UsageError("give a directory or --server, not both");
    QCoreApplication app(argc, argv);
    try {
      for (const QString& line : InstallServer(server, options.Force))
        std::printf("%s\n", qPrintable(line));
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vorns-install: %s\n", e.what());
      return 1;
    }
  }
  // Without --upgrade or --server, a directory operand is required.
  if (options.Directory.isEmpty()) return UsageError("no directory given");

  // Pictures are drawn off-screen; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The temporary folder lives until main returns, so the runtime path stays valid while the
  // application runs. It is removed on exit.
  QTemporaryDir runtimeDir;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
  // QGuiApplication is needed here because Install loads a font and paints pictures.
  QGuiApplication app(argc, argv);

  try {
    for (const QString& line : Install(options)) std::printf("%s\n", qPrintable(line));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorns-install: %s\n", e.what());
    return 1;
  }
}
