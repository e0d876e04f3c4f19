// vorns-backup: backs up a shelter's database while the application runs, and restores it.

#include "backup.h"
#include "platform/program_version.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

namespace {

// Printed to standard output for --help, and to standard error after every usage error.
const char* const kUsage =
    "Usage: vorns-backup DIR|URI OUT\n"
    "       vorns-backup --restore [--force] BACKUP DIR|URI\n"
    "       vorns-backup --help | --version\n"
    "Copies the database of the working directory DIR (cfg/Data.mdb) or of the PostgreSQL\n"
    "server URI (postgresql://USER@HOST:PORT/DATABASE) into the new file OUT while the\n"
    "application may be writing; an existing OUT is never replaced. --restore puts a backup\n"
    "back into DIR or the server database.\n"
    "  --force  replace an existing database (close the application on every workstation\n"
    "           first)\n"
    "The server's password comes from PGPASSWORD or ~/.pgpass, never from the URI.\n";

// Every command-line mistake returns status 2, which main passes on directly. This keeps usage
// errors apart from failures at run time, which return 1.
int UsageError(const QString& message) {
  std::fprintf(stderr, "vorns-backup: %s\n%s", qPrintable(message), kUsage);
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bool restore = false;
  bool force = false;
  QStringList operands;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // Anything after "--", and a lone "-", counts as an operand. So "vorns-backup -- -odd out.bak"
    // gives the operands "-odd" and "out.bak".
    if (optionsEnd || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
      operands << arg;
    } else if (arg == QLatin1String("--")) {
      optionsEnd = true;
    } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == QLatin1String("--version")) {
      PrintProgramVersion("vorns-backup");
      return 0;
    } else if (arg == QLatin1String("--restore")) {
      restore = true;
    } else if (arg == QLatin1String("--force")) {
      force = true;
    } else {
      return UsageError(QStringLiteral("unknown option %1").arg(arg));
    }
  }
  if (force && !restore) return UsageError(QStringLiteral("--force goes with --restore only"));
  // Options may come anywhere among the operands. The two operands keep their order: source and
  // OUT for a backup, BACKUP and target for a restore.
  if (operands.size() != 2)
    return UsageError(QString::fromLatin1(
        restore ? "--restore needs a backup and a working directory or server URI"
                : "give a working directory or server URI and the backup file"));

  // Backup and Restore report failure by throwing. The message goes to standard error with status
  // 1. On success they return one line, which is printed to standard output.
  try {
    const QString line =
        restore ? Restore(operands[0], operands[1], force) : Backup(operands[0], operands[1]);
    std::printf("%s\n", qPrintable(line));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorns-backup: %s\n", e.what());
    return 1;
  }
}
