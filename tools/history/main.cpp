// vorns-history DIR|URI list|show N|restore N: the history of a shelter database from a
// terminal.

#include "history_report.h"
#include "store/history_restore.h"
#include "store/store_location.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <pwd.h>
#include <unistd.h>

namespace {

// Printed for --help, and to standard error after every usage error.
const char* const kUsage =
    "Usage: vorns-history DIR|postgresql://[USER@]HOST[:PORT]/DATABASE COMMAND\n"
    "Reads the history of changes of a shelter database: DIR's cfg/Data.mdb or a server's.\n"
    "Commands:\n"
    "  list [COUNT]  the newest COUNT entries (default 50), newest first\n"
    "  show N        entry N with the values before and after\n"
    "  restore N     puts back the row entry N records as deleted, under its old ID\n";

int UsageError(const char* message) {
  std::fprintf(stderr, "vorns-history: %s\n%s", message, kUsage);
  return 2;
}

// Only whole numbers above zero pass. "0", "-3", "12x" and an empty string all fail, and every
// caller turns that failure into a usage error.
bool ReadNumber(const char* text, qint64* number) {
  bool ok = false;
  *number = QString::fromLocal8Bit(text).toLongLong(&ok);
  return ok && *number > 0;
}

// The terminal's user stands for the account: the tool runs outside the application.
THistoryActor Technician() {
  // getpwuid returns null for a user ID with no password entry; the login then reads "?". The
  // account shown becomes, for example, "vorns-history (root)".
  const passwd* entry = getpwuid(getuid());
  const QString login = entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("?");
  return THistoryActor::OnThisWorkstation(QStringLiteral("vorns-history (%1)").arg(login));
}

void Print(const QString& text) {
  std::fputs(qPrintable(text), stdout);
}

} // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument.
  if (argc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // All arguments are checked before QCoreApplication exists, so usage errors exit without
  // starting Qt or touching the database.
  if (argc < 3) return UsageError("a database and a command are needed");
  const QString target = QString::fromLocal8Bit(argv[1]);
  const QString command = QString::fromLocal8Bit(argv[2]);
  qint64 number = 50;
  if (command == QLatin1String("list")) {
    // A plain "list" keeps the default of 50. A fourth argument must be a positive count, and a
    // fifth is refused.
    if (argc > 4 || (argc == 4 && !ReadNumber(argv[3], &number)))
      return UsageError("list takes a count above 0");
  } else if (command == QLatin1String("show") || command == QLatin1String("restore")) {
    if (argc != 4 || !ReadNumber(argv[3], &number))
      return UsageError("show and restore take an entry number");
  } else {
    return UsageError("unknown command");
  }

  QCoreApplication app(argc, argv);
  try {
    std::unique_ptr<TStoreConnection> connection = OpenShelterDatabase(target);
    const QSqlDatabase db = connection->Database();
    // A database without a history is reported with status 1 and left untouched.
    if (!HasHistory(db)) {
      std::fprintf(stderr, "vorns-history: the database keeps no history yet; upgrade it with "
                           "vorns-install --upgrade\n");
      return 1;
    }
    if (command == QLatin1String("list")) {
      // The count is capped at 1000000 before narrowing to int, so a count such as 5000000000
      // cannot wrap.
      for (const THistoryEntry& entry : ReadHistory(db, int(qMin<qint64>(number, 1000000))))
        Print(HistoryListLine(entry) + u'\n');
    } else if (command == QLatin1String("show")) {
      const std::optional<THistoryEntry> entry = ReadHistoryEntry(db, number);
      if (!entry) {
        std::fprintf(stderr, "vorns-history: the history has no entry %lld\n", number);
        return 1;
      }
      Print(HistoryEntryText(*entry));
    } else {
      // The entry is read before restoring, so its table can name the restored row in the message.
      const std::optional<THistoryEntry> entry = ReadHistoryEntry(db, number);
      // The restore uses the connection's name rather than the database handle, and records the
      // terminal's user as the one who acted.
      const qint64 id = RestoreDeletedRow(connection->Name(), number, Technician());
      Print(QStringLiteral("Restored %1 ID %2 (entry %3)\n").arg(entry->Table).arg(id).arg(number));
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorns-history: %s\n", e.what());
    return 1;
  }
}
