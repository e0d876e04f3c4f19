/*
 * Records each write to a table as a History row: the account and host name, the action, the table
 * and row ID, and the row as text before and after the change. RunRecordedWrite runs the caller's
 * write inside RunExclusiveWrite with a THistoryRecorder. Before reads the row's text ahead of the
 * change, and Written reads it again and inserts the entry. A recorder does nothing when the
 * database has no History table, and KnownToKeepHistory remembers per connection once such a table
 * has been seen. Row text holds one escaped "name: value" line per non-null column, which
 * ParseHistoryRowText splits back.
 */
#include "store/history.h"

#include "store/store_error.h"
#include "store/store_sql.h"
#include "store/store_transaction.h"

#include <QDate>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTimeZone>

namespace {

const QString kPassword = QStringLiteral("Password");

// The driver's trimmed message is appended to what failed, e.g. "Cannot read the row: " followed
// by that message.
[[noreturn]] void Fail(const std::string& what, const QSqlQuery& query) {
  throw EDatabaseError(what + ": " + query.lastError().text().trimmed().toStdString());
}

// A backslash is doubled, and line feed and carriage return become backslash-n and backslash-r.
// Each value therefore stays on one line of a row's text, and a literal backslash cannot be
// mistaken for an escape.
QString Escaped(const QString& value) {
  QString text;
  text.reserve(value.size());
  for (const QChar c : value) {
    if (c == u'\\')
      text += QStringLiteral("\\\\");
    else if (c == u'\n')
      text += QStringLiteral("\\n");
    else if (c == u'\r')
      text += QStringLiteral("\\r");
    else
      text += c;
  }
  return text;
}

QString Unescaped(QStringView value) {
  QString text;
  text.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    // A backslash that ends the text is kept as is. After a backslash, n and r give line breaks,
    // and any other character, a second backslash included, stands for itself; this makes the
    // function the inverse of Escaped.
    if (c != u'\\' || i + 1 == value.size()) {
      text += c;
      continue;
    }
    const QChar next = value[++i];
    text += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
  }
  return text;
}

// Yes/no values become "Yes"/"No" and dates take ISO form, so the text does not depend on the
// locale. Other types use QVariant's own text.
QString ValueText(const QVariant& value) {
  switch (value.typeId()) {
  case QMetaType::Bool:
    return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
  case QMetaType::QDate:
    return value.toDate().toString(Qt::ISODate);
  case QMetaType::QDateTime:
    return value.toDateTime().toString(Qt::ISODate);
  default:
    return value.toString();
  }
}

THistoryEntry EntryOf(const QSqlQuery& query) {
  THistoryEntry entry;
  // The indexes follow the column order of kEntryColumns. "At" holds the ISO UTC text that
  // WriteHistory stores.
  entry.Id = query.value(0).toLongLong();
  entry.At = QDateTime::fromString(query.value(1).toString(), Qt::ISODate);
  entry.Account = query.value(2).toString();
  entry.Workstation = query.value(3).toString();
  entry.Action = query.value(4).toString();
  entry.Table = query.value(5).toString();
  entry.RowId = query.value(6).toLongLong();
  entry.Before = query.value(7).toString();
  entry.After = query.value(8).toString();
  return entry;
}

const QString kEntryColumns =
    QStringLiteral("SELECT \"ID\", \"At\", \"Account\", \"Workstation\", \"Action\", "
                   "\"TableName\", \"RowID\", \"Before\", \"After\" FROM \"History\" ");

QVariant ReadPassword(const QSqlDatabase& db, qint64 id) {
  QSqlQuery query(db);
  query.prepare(QStringLiteral("SELECT \"Password\" FROM \"Users\" WHERE \"ID\" = ?"));
  query.addBindValue(id);
  if (!query.exec()) Fail("Cannot read the account", query);
  // When no such user exists, the result is a null QVariant, which Written takes as no password to
  // keep.
  return query.next() ? query.value(0) : QVariant();
}

// Whether a connection's database keeps a history, asked once per connection that does:
// connection names are never reused within a process, and a history once there stays.
bool KnownToKeepHistory(const QString& connectionName, const QSqlDatabase& db) {
  // Only a positive answer is remembered, so a database without history is asked again for every
  // recorder and a History table created later is picked up. The lock is not held across
  // HasHistory, so two threads may ask at once; inserting the same name twice is harmless.
  static QMutex lock;
  static QSet<QString> keeping;
  {
    const QMutexLocker locked(&lock);
    if (keeping.contains(connectionName)) return true;
  }
  if (!HasHistory(db)) return false;
  const QMutexLocker locked(&lock);
  keeping.insert(connectionName);
  return true;
}

} // namespace

QString HistoryActionName(THistoryAction action) {
  // These texts are what the Action column stores. A value outside the enum gives an empty text.
  switch (action) {
  case THistoryAction::Registered:
    return QStringLiteral("registered");
  case THistoryAction::ProfileChanged:
    return QStringLiteral("profile changed");
  case THistoryAction::AnimalAdded:
    return QStringLiteral("animal added");
  case THistoryAction::Promoted:
    return QStringLiteral("promoted");
  case THistoryAction::Demoted:
    return QStringLiteral("demoted");
  case THistoryAction::Deleted:
    return QStringLiteral("deleted");
  case THistoryAction::Restored:
    return QStringLiteral("restored");
  case THistoryAction::ReceiptWritten:
    return QStringLiteral("receipt written");
  }
  return {};
}

THistoryActor THistoryActor::OnThisWorkstation(const QString& account) {
  return {account, QSysInfo::machineHostName()};
}

QString HistoryRowText(const QStringList& names, const QVariantList& values) {
  QStringList lines;
  for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
    // Null values and any column named Password, in any letter case, are left out, so a password
    // never enters the history text. Pairs beyond the shorter of the two lists are ignored.
    // Example: ID 7 and Name "Rex" plus a line break plus "II" give the lines "ID: 7" and "Name:
    // Rex\nII", with the break escaped.
    if (values[i].isNull() || names[i].compare(kPassword, Qt::CaseInsensitive) == 0) continue;
    lines << names[i] + QStringLiteral(": ") + Escaped(ValueText(values[i]));
  }
  return lines.join(u'\n');
}

std::vector<std::pair<QString, QString>> ParseHistoryRowText(const QString& text) {
  std::vector<std::pair<QString, QString>> fields;
  for (QStringView line : QStringView(text).split(u'\n')) {
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    // The first ": " splits the name from the value, so a value may itself contain ": ". A line
    // without it, or one that starts with it, is skipped.
    if (colon <= 0) continue;
    fields.emplace_back(line.left(colon).toString(), Unescaped(line.mid(colon + 2)));
  }
  return fields;
}

bool HasHistory(const QSqlDatabase& db) {
  // Asked before every recorded write: the catalogue's information views are far too slow
  // for that on the server.
  QSqlQuery query(db);
  query.setForwardOnly(true);
  const bool asked =
      query.exec(IsSQLite(db) ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                               "'table' AND name = 'History'")
                              : QStringLiteral("SELECT count(*) FROM (SELECT "
                                               "to_regclass('\"History\"') AS t) AS h WHERE t "
                                               "IS NOT NULL"));
  // A failed query throws rather than answering no.
  if (!asked || !query.next()) Fail("Cannot read the database's tables", query);
  return query.value(0).toInt() > 0;
}

QString ReadRowText(const QSqlDatabase& db, const QString& table, qint64 id) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  query.prepare(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table) +
                QStringLiteral(" WHERE \"ID\" = ?"));
  query.addBindValue(id);
  if (!query.exec()) Fail("Cannot read the row", query);
  // A missing row gives an empty text.
  if (!query.next()) return {};
  // The drivers name a yes/no column's type even where the value comes as a number.
  const QSqlRecord record = query.record();
  QStringList names;
  QVariantList values;
  for (int i = 0; i < record.count(); ++i) {
    names << record.fieldName(i);
    const QVariant value = query.value(i);
    // A null stays null, so HistoryRowText leaves it out.
    values << (record.field(i).metaType().id() == QMetaType::Bool && !value.isNull()
                   ? QVariant(value.toBool())
                   : value);
  }
  return HistoryRowText(names, values);
}

qint64 WriteHistory(const QSqlDatabase& db, const THistoryActor& actor,
                    const THistoryChange& change) {
  QSqlQuery query(db);
  // The time is stored as UTC in ISO form, the text that EntryOf parses back.
  const QString at = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
  const bool sqlite = IsSQLite(db);
  query.prepare(QStringLiteral("INSERT INTO \"History\" (\"At\", \"Account\", \"Workstation\", "
                               "\"Action\", \"TableName\", \"RowID\", \"Before\", \"After\") "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)") +
                (sqlite ? QString() : QStringLiteral(" RETURNING \"ID\"")));
  // Values are bound in the order of the column list.
  for (const QVariant& value :
       QVariantList{at, actor.Account, actor.Workstation, HistoryActionName(change.Action),
                    change.Table, change.RowId, change.Before, change.After})
    query.addBindValue(value);
  if (!query.exec()) Fail("Cannot record the change", query);
  // SQLite gives the new ID through lastInsertId. The other server returns it as a row through
  // RETURNING, which next() reads.
  if (sqlite) return query.lastInsertId().toLongLong();
  if (!query.next()) Fail("Cannot record the change", query);
  return query.value(0).toLongLong();
}

THistoryRecorder::THistoryRecorder(const QSqlDatabase& db, const QString& table,
                                   const THistoryActor& actor, THistoryAction action)
    : FDb(db), FKeeping(KnownToKeepHistory(db.connectionName(), db)),
      FActor(actor), FChange{action, table, 0, QString(), QString()} {}

void THistoryRecorder::Before(qint64 id) {
  if (!FKeeping) return;
  FChange.Before = ReadRowText(FDb, FChange.Table, id);
  // The password is read separately because HistoryRowText drops it, and it is kept only for a
  // deleted user.
  if (FChange.Action == THistoryAction::Deleted && FChange.Table == QLatin1String("Users"))
    FPassword = ReadPassword(FDb, id);
}

void THistoryRecorder::Written(qint64 id) {
  if (!FKeeping) return;
  FChange.RowId = id;
  // A deleted row is gone by this point, so After stays empty.
  if (FChange.Action != THistoryAction::Deleted)
    FChange.After = ReadRowText(FDb, FChange.Table, id);
  const qint64 historyId = WriteHistory(FDb, FActor, FChange);
  // The kept password is linked by its ID to the history row just written.
  if (FPassword.isNull()) return;
  QSqlQuery keep(FDb);
  keep.prepare(QStringLiteral(
      "INSERT INTO \"DeletedPasswords\" (\"HistoryID\", \"Password\") VALUES (?, ?)"));
  keep.addBindValue(historyId);
  keep.addBindValue(FPassword);
  if (!keep.exec()) Fail("Cannot record the change", keep);
}

void RunRecordedWrite(const QString& connectionName, const QString& table,
                      const THistoryActor& actor, THistoryAction action,
                      const std::function<void(THistoryRecorder&)>& write) {
  RunExclusiveWrite(connectionName, table, [&] {
    // The false argument makes the named connection be taken as it is, without being opened here.
    // The recorder exists only inside the RunExclusiveWrite call, so its reads and the history
    // insert happen within that same call.
    THistoryRecorder recorder(QSqlDatabase::database(connectionName, false), table, actor, action);
    write(recorder);
  });
}

std::vector<THistoryEntry> ReadHistory(const QSqlDatabase& db, int count, qint64 beforeId) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  // Entries come newest first. A beforeId of 0 or below starts at the newest entry, and passing
  // the lowest ID of one page gives the next page. Example: a count of 50 with beforeId 120 gives
  // at most 50 IDs below 120, highest first.
  query.prepare(kEntryColumns + (beforeId > 0 ? QStringLiteral("WHERE \"ID\" < ? ") : QString()) +
                QStringLiteral("ORDER BY \"ID\" DESC LIMIT ?"));
  if (beforeId > 0) query.addBindValue(beforeId);
  query.addBindValue(count);
  if (!query.exec()) Fail("Cannot read the history", query);
  std::vector<THistoryEntry> entries;
  while (query.next()) entries.push_back(EntryOf(query));
  return entries;
}

std::optional<THistoryEntry> ReadHistoryEntry(const QSqlDatabase& db, qint64 id) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  query.prepare(kEntryColumns + QStringLiteral("WHERE \"ID\" = ?"));
  query.addBindValue(id);
  if (!query.exec()) Fail("Cannot read the history", query);
  // No entry with that ID gives nullopt.
  if (!query.next()) return std::nullopt;
  return EntryOf(query);
}
