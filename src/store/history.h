#pragma once
// The shelter's history: one row per change, written in the transaction of the change it
// records, so that no change is stored without its row and no row outlives a rolled-back
// change. Rows hold the changed row's values before and after as lines a person can read;
// a password hash is never among them.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

enum class THistoryAction {
  Registered,
  ProfileChanged,
  AnimalAdded,
  Promoted,
  Demoted,
  Deleted,
  Restored,
  ReceiptWritten,
};

// The action as the history stores and shows it ("registered", "deleted", ...).
QString HistoryActionName(THistoryAction action);

// Who makes a change and where.
struct THistoryActor {
  QString Account;
  QString Workstation;
  // `account` on this machine (its host name).
  static THistoryActor OnThisWorkstation(const QString& account);
};

struct THistoryChange {
  THistoryAction Action = THistoryAction::ProfileChanged;
  QString Table;
  qint64 RowId = 0;
  QString Before;
  QString After;
};

struct THistoryEntry {
  qint64 Id = 0;
  QDateTime At; // UTC
  QString Account;
  QString Workstation;
  QString Action;
  QString Table;
  qint64 RowId = 0;
  QString Before;
  QString After;
};

// A row's values as "Field: value" lines in column order: yes/no as "Yes" or "No", dates as
// yyyy-MM-dd, line breaks and backslashes escaped so that each value stays on its line. Null
// values and the Password column are left out.
QString HistoryRowText(const QStringList& names, const QVariantList& values);
// The values of HistoryRowText's lines by field name, unescaped; lines without ": " are
// skipped.
std::vector<std::pair<QString, QString>> ParseHistoryRowText(const QString& text);

// True when the database keeps a history (a database of the first schema does not).
bool HasHistory(const QSqlDatabase& db);

// HistoryRowText of the row `id` of `table` as stored now; empty when there is none.
QString ReadRowText(const QSqlDatabase& db, const QString& table, qint64 id);

// Adds the history row of `change`, stamped now in UTC, in the caller's transaction.
// Returns its ID. Raises EDatabaseError when the store refuses.
qint64 WriteHistory(const QSqlDatabase& db, const THistoryActor& actor,
                    const THistoryChange& change);

// What a recorded write tells the history of the row it writes, inside its transaction.
// Without a history (an older database) it records nothing.
class THistoryRecorder {
public:
  THistoryRecorder(const QSqlDatabase& db, const QString& table, const THistoryActor& actor,
                   THistoryAction action);
  // Before the row `id` changes or goes: reads it as it is (a deleted account's password is
  // kept apart for its restore). Not for a row being added.
  void Before(qint64 id);
  // Once the row `id` is added, changed or deleted: writes the history row, with the row as
  // it is now (nothing after a delete). A write that changes nothing does not call it.
  void Written(qint64 id);

private:
  QSqlDatabase FDb;
  bool FKeeping = false;
  THistoryActor FActor;
  THistoryChange FChange;
  QVariant FPassword;
};

// Runs `write` in a transaction that holds the right to write `table`, with a recorder for
// the history of what it writes: no change is stored without its history row, and a history
// row never outlives a rolled-back change. Rolls back and rethrows what `write` raises.
void RunRecordedWrite(const QString& connectionName, const QString& table,
                      const THistoryActor& actor, THistoryAction action,
                      const std::function<void(THistoryRecorder&)>& write);

// The newest `count` history rows with an ID below `beforeId` (all when 0), newest first.
std::vector<THistoryEntry> ReadHistory(const QSqlDatabase& db, int count, qint64 beforeId = 0);
std::optional<THistoryEntry> ReadHistoryEntry(const QSqlDatabase& db, qint64 id);
