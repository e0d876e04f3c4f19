/*
 * Puts back a row that a history entry records as deleted. RestoreDeletedRow first checks the
 * connection, that the database keeps a history, that the entry exists and records a deletion, and
 * that its table still has columns. Inside RunExclusiveWrite it checks that the old ID is free. It
 * then rebuilds the column values from the entry's Before text through ParseHistoryRowText and
 * StoredValue, adds any kept password, and inserts the row. In the same write it records a
 * Restored history row and removes the kept password.
 */
#include "store/history_restore.h"

#include "store/store_sql.h"
#include "store/store_transaction.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The driver's trimmed error text follows `what`, so the message gives both the step and the
// store's reason.
[[noreturn]] void Fail(const std::string& what, const QSqlQuery& query) {
  throw EDatabaseError(what + ": " + query.lastError().text().trimmed().toStdString());
}

[[noreturn]] void Refuse(const QString& why) {
  throw ERestoreRefused(QStringLiteral("Cannot restore: %1").arg(why).toStdString());
}

// The stored form of a value HistoryRowText wrote for a column of `kind`.
QVariant StoredValue(const QString& text, TFieldKind kind) {
  // Reverses HistoryRowText's forms: only the exact text "Yes" gives true, so "No" gives false.
  // Dates and date-times are parsed as ISO text. A number that does not parse becomes 0.
  switch (kind) {
  case TFieldKind::Boolean:
    return text == QLatin1String("Yes");
  case TFieldKind::Date:
    return QDate::fromString(text, Qt::ISODate);
  case TFieldKind::DateTime:
    return QDateTime::fromString(text, Qt::ISODate);
  case TFieldKind::Integer:
    return text.toLongLong();
  case TFieldKind::Float:
    return text.toDouble();
  default:
    return text;
  }
}

// What holds `id` in `table` now, for the refusal: the row's text, or empty when free.
QString Holder(const QSqlDatabase& db, const QString& table, qint64 id) {
  return ReadRowText(db, table, id);
}

void CheckUserNameFree(const QSqlDatabase& db, const QString& name) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  // Both sides are folded, so "Ann" and "ANN" collide: SQLite compares lower() of the column,
  // other databases compare the FoldedAToZ expression.
  query.prepare(QStringLiteral("SELECT \"ID\", \"Username\" FROM \"Users\" WHERE ") +
                (IsSQLite(db)
                     ? QStringLiteral("lower(\"Username\") = ?")
                     : FoldedAToZ(QStringLiteral("\"Username\"")) + QStringLiteral(" = ?")));
  query.addBindValue(FoldAToZ(name));
  if (!query.exec()) Fail("Cannot read the accounts", query);
  if (query.next())
    Refuse(QStringLiteral("the user name \"%1\" is taken by the account with ID %2")
               .arg(query.value(1).toString())
               .arg(query.value(0).toLongLong()));
}

// A null QVariant means no password was kept for this entry, which is the case for any row that is
// not an account.
QVariant KeptPassword(const QSqlDatabase& db, qint64 historyId) {
  QSqlQuery query(db);
  query.prepare(
      QStringLiteral("SELECT \"Password\" FROM \"DeletedPasswords\" WHERE \"HistoryID\" = ?"));
  query.addBindValue(historyId);
  if (!query.exec()) Fail("Cannot read the kept password", query);
  return query.next() ? query.value(0) : QVariant();
}

void Exec(QSqlQuery& query, const char* what) {
  if (!query.exec()) Fail(what, query);
}

} // namespace

qint64 RestoreDeletedRow(const QString& connectionName, qint64 historyId,
                         const THistoryActor& actor) {
  QSqlDatabase db = QSqlDatabase::database(connectionName, false);
  if (!db.isValid() || !db.isOpen()) throw EDatabaseError("The database connection is not open");
  if (!HasHistory(db))
    Refuse(QStringLiteral("the database keeps no history yet; upgrade it first"));
  const std::optional<THistoryEntry> entry = ReadHistoryEntry(db, historyId);
  if (!entry) Refuse(QStringLiteral("the history has no entry %1").arg(historyId));
  // Compared by the stored action name, so only deletions can be restored.
  if (entry->Action != HistoryActionName(THistoryAction::Deleted))
    Refuse(QStringLiteral("entry %1 records no deletion (it records \"%2\")")
               .arg(historyId)
               .arg(entry->Action));
  const QString table = entry->Table;
  const std::vector<TColumnInfo> columns = ReadTableColumns(db, table);
  if (columns.empty()) Refuse(QStringLiteral("the table \"%1\" does not exist").arg(table));

  // The ID and user-name checks run inside the write, so they see the table as the insert will.
  RunExclusiveWrite(connectionName, table, [&] {
    if (!Holder(db, table, entry->RowId).isEmpty())
      Refuse(QStringLiteral("ID %1 of %2 is taken by another row").arg(entry->RowId).arg(table));
    const auto fields = ParseHistoryRowText(entry->Before);
    // The ID is bound explicitly, so the row comes back under its old ID.
    QStringList names{QStringLiteral("\"ID\"")};
    QVariantList values{entry->RowId};
    // Walks the table's present columns, not the text's fields. A field whose column is gone is
    // dropped. A column with no line (null when deleted, or added since) is left out of the INSERT
    // and takes its default.
    for (const TColumnInfo& column : columns) {
      if (column.Name == QLatin1String("ID")) continue;
      for (const auto& [name, text] : fields) {
        if (name != column.Name) continue;
        if (table == QLatin1String("Users") && name == QLatin1String("Username"))
          CheckUserNameFree(db, text);
        names << QuoteIdentifier(column.Name);
        values << BindableValue(db, StoredValue(text, column.Kind), column.Kind, column.Name);
      }
    }
    const QVariant password = KeptPassword(db, historyId);
    if (!password.isNull()) {
      names << QStringLiteral("\"Password\"");
      values << password;
    }
    QStringList marks;
    // One placeholder per value; names and values are built in step.
    for (qsizetype i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO ") + QuoteIdentifier(table) + QStringLiteral(" (") +
                   names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   marks.join(QStringLiteral(", ")) + ')');
    for (const QVariant& value : values) insert.addBindValue(value);
    Exec(insert, "Cannot restore the row");
    // The restore's history row has an empty Before. Its After is read back from the table, so it
    // shows the values as stored.
    WriteHistory(db, actor,
                 {THistoryAction::Restored, table, entry->RowId, QString(),
                  ReadRowText(db, table, entry->RowId)});
    QSqlQuery forget(db);
    forget.prepare(QStringLiteral("DELETE FROM \"DeletedPasswords\" WHERE \"HistoryID\" = ?"));
    forget.addBindValue(historyId);
    Exec(forget, "Cannot restore the row");
  });
  return entry->RowId;
}
