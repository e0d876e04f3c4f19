#include "store/store_sql.h"

#include "store/field_text.h"
#include "store/store_error.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

[[noreturn]] void RaiseConversion(const QVariant& value, const char* target,
                                  const QString& fieldName) {
  throw EVariantError("Could not convert variant of type (" + VariantTypeName(value).toStdString() +
                      ") into type (" + target + ") for field '" + fieldName.toStdString() + "'");
}

// SQLite's declared types are free text; read them the way SQLite's affinity rules do,
// with yes/no and dates, which SQLite has no class for, recognised first.
TFieldKind KindOfDeclaredType(const QString& declared) {
  // The tests run in order and the first match wins. datetime and timestamp are tried before date,
  // which would also match them. int is tried before the text and real names, so FLOATING POINT
  // reads as Integer. numeric and decimal read as Float, and an empty or unknown type as Other.
  const QString type = declared.trimmed().toLower();
  if (type.startsWith(QLatin1String("bool")) || type == QLatin1String("bit") ||
      type == QLatin1String("yesno"))
    return TFieldKind::Boolean;
  if (type.startsWith(QLatin1String("datetime")) || type.startsWith(QLatin1String("timestamp")))
    return TFieldKind::DateTime;
  if (type.startsWith(QLatin1String("date"))) return TFieldKind::Date;
  if (type.contains(QLatin1String("int"))) return TFieldKind::Integer;
  if (type.contains(QLatin1String("char")) || type.contains(QLatin1String("clob")) ||
      type.contains(QLatin1String("text")))
    return TFieldKind::Text;
  if (type.contains(QLatin1String("real")) || type.contains(QLatin1String("floa")) ||
      type.contains(QLatin1String("doub")) || type.startsWith(QLatin1String("numeric")) ||
      type.startsWith(QLatin1String("decimal")))
    return TFieldKind::Float;
  return TFieldKind::Other;
}

// information_schema spells types out in full. character and character varying both read as Text,
// and timestamp with or without time zone reads as DateTime. A type not named here, such as uuid
// or bytea, reads as Other.
TFieldKind KindOfPostgresType(const QString& dataType) {
  const QString type = dataType.toLower();
  if (type == QLatin1String("boolean")) return TFieldKind::Boolean;
  if (type == QLatin1String("date")) return TFieldKind::Date;
  if (type.startsWith(QLatin1String("timestamp"))) return TFieldKind::DateTime;
  if (type == QLatin1String("integer") || type == QLatin1String("bigint") ||
      type == QLatin1String("smallint"))
    return TFieldKind::Integer;
  if (type == QLatin1String("text") || type.startsWith(QLatin1String("character")))
    return TFieldKind::Text;
  if (type == QLatin1String("real") || type == QLatin1String("double precision") ||
      type == QLatin1String("numeric"))
    return TFieldKind::Float;
  return TFieldKind::Other;
}

// Used only for engines other than SQLite and PostgreSQL. Unsigned integers count as Integer.
TFieldKind KindOfMetaType(int typeId) {
  switch (typeId) {
  case QMetaType::Bool:
    return TFieldKind::Boolean;
  case QMetaType::QDate:
    return TFieldKind::Date;
  case QMetaType::QDateTime:
    return TFieldKind::DateTime;
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    return TFieldKind::Integer;
  case QMetaType::Double:
    return TFieldKind::Float;
  case QMetaType::QString:
    return TFieldKind::Text;
  default:
    return TFieldKind::Other;
  }
}

// The table name is bound as a value, never spliced into the statement. A failure names the table
// and carries the driver's text.
void RunCatalogQuery(QSqlQuery& query, const QString& table) {
  query.setForwardOnly(true);
  query.addBindValue(table);
  if (!query.exec())
    throw EDatabaseError("Cannot read the columns of table '" + table.toStdString() +
                         "': " + query.lastError().text().toStdString());
}

// Marks the table's only primary-key column as its row key when `integerKey` accepts it.
template <class Accept> void MarkRowKey(std::vector<TColumnInfo>& columns, Accept integerKey) {
  int key = -1;
  for (int i = 0; i < int(columns.size()); ++i) {
    if (!columns[i].PrimaryKey) continue;
    // A second primary-key column means a key of several columns, so no column is marked. With pk
    // at columns 0 and 2, this returns at i = 2.
    if (key >= 0) return; // a key of several columns
    key = i;
  }
  if (key >= 0 && integerKey(key)) columns[key].RowKey = true;
}

// Matching is done after trimming and lower-casing. Anything not listed, the empty text included,
// sets *ok false and returns false.
bool TextToBool(const QString& text, bool* ok) {
  const QString t = text.trimmed().toLower();
  *ok = true;
  if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("yes") ||
      t == QLatin1String("1") || t == QLatin1String("-1"))
    return true;
  if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("no") ||
      t == QLatin1String("0"))
    return false;
  *ok = false;
  return false;
}

// A text keeps only its first ten characters, so a timestamp stored as text yields its yyyy-MM-dd
// part. Any other type, or text that is no ISO date, gives an invalid date, which callers treat as
// failure.
QDate ToDate(const QVariant& value) {
  switch (value.typeId()) {
  case QMetaType::QDate:
    return value.toDate();
  case QMetaType::QDateTime:
    return value.toDateTime().date();
  case QMetaType::QString:
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
  default:
    return {};
  }
}

// SQLite's texts put a space between date and time, which the ISO parser refuses, so the space at
// index 10 becomes T. A ten-character text holding only a date falls back to the start of that
// day.
QDateTime ToDateTime(const QVariant& value) {
  switch (value.typeId()) {
  case QMetaType::QDate:
    return value.toDate().startOfDay();
  case QMetaType::QDateTime:
    return value.toDateTime();
  case QMetaType::QString: {
    QString text = value.toString().trimmed();
    if (text.size() > 10 && text[10] == ' ') text[10] = 'T';
    QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!stamp.isValid() && text.size() == 10)
      stamp = QDate::fromString(text, Qt::ISODate).startOfDay();
    return stamp;
  }
  default:
    return {};
  }
}

} // namespace

// Example: a"b becomes "a""b".
QString QuoteIdentifier(const QString& name) {
  QString quoted = name;
  quoted.replace('"', QLatin1String("\"\""));
  return '"' + quoted + '"';
}

bool IsSQLite(const QSqlDatabase& db) {
  return db.driverName() == QLatin1String("QSQLITE");
}

QString FoldedAToZ(const QString& expression) {
  // lower() folds as the locale does: more than A to Z (É), and in a Turkish one I to a
  // dotless ı, which would lose rows the rule keeps. translate() maps these 26 letters only.
  return QStringLiteral("translate(") + expression +
         QStringLiteral(", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')");
}

// This is the same 26-letter mapping that FoldedAToZ asks of the server, so text folded here
// compares equal with a column folded there. É stays as it is.
QString FoldAToZ(const QString& text) {
  QString folded = text;
  for (QChar& c : folded)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return folded;
}

// Each branch fills columns in the table's column order. A missing table gives no catalogue rows
// and so an empty list.
std::vector<TColumnInfo> ReadTableColumns(const QSqlDatabase& db, const QString& table) {
  std::vector<TColumnInfo> columns;
  if (IsSQLite(db)) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    RunCatalogQuery(query, table);
    // declared runs in step with columns, so the row-key test below finds a column's declared type
    // by its index.
    QStringList declared;
    while (query.next()) {
      // pk is the column's place in the key, 0 when it is not part of it; any nonzero value marks
      // a primary-key column.
      columns.push_back({query.value(0).toString(), KindOfDeclaredType(query.value(1).toString()),
                         query.value(2).toInt() != 0});
      declared << query.value(1).toString().trimmed();
    }
    MarkRowKey(columns, [&](int i) {
      // Only this exact type makes the column the rowid; INT PRIMARY KEY and the like
      // allow many rows with a null key.
      return declared[i].compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    });
    return columns;
  }
  // Only the connection's current schema is searched. Padded is set only when data_type is exactly
  // character, not character varying.
  if (db.driverName() == QLatin1String("QPSQL")) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "SELECT c.column_name, c.data_type, EXISTS (SELECT 1 FROM "
        "information_schema.table_constraints t JOIN information_schema.key_column_usage k "
        "ON k.constraint_name = t.constraint_name AND k.constraint_schema = t.constraint_schema "
        "WHERE t.constraint_type = 'PRIMARY KEY' AND t.table_schema = c.table_schema "
        "AND t.table_name = c.table_name AND k.column_name = c.column_name) "
        "FROM information_schema.columns c "
        "WHERE c.table_schema = current_schema() AND c.table_name = ? "
        "ORDER BY c.ordinal_position"));
    RunCatalogQuery(query, table);
    while (query.next()) {
      const QString type = query.value(1).toString();
      columns.push_back({query.value(0).toString(), KindOfPostgresType(type),
                         query.value(2).toBool(), false,
                         type.compare(QLatin1String("character"), Qt::CaseInsensitive) == 0});
    }
    // A primary key is unique and never null.
    MarkRowKey(columns, [&](int i) { return columns[i].Kind == TFieldKind::Integer; });
    return columns;
  }
  // Any other engine: what Qt's driver knows of the table.
  const QString escaped = db.driver()->escapeIdentifier(table, QSqlDriver::TableName);
  const QSqlRecord record = db.record(escaped);
  const QSqlIndex primary = db.primaryIndex(escaped);
  for (int i = 0; i < record.count(); ++i) {
    const QSqlField field = record.field(i);
    columns.push_back({field.name(), KindOfMetaType(field.metaType().id()),
                       primary.count() == 1 && primary.fieldName(0) == field.name()});
  }
  MarkRowKey(columns, [&](int i) { return columns[i].Kind == TFieldKind::Integer; });
  return columns;
}

// Yes/no is handled before the null test because a null yes/no becomes false rather than staying
// null. For the other kinds, a failed conversion returns the raw value: for Integer, the text 12
// becomes 12 and abc stays abc.
QVariant NormalizeValue(const QVariant& raw, TFieldKind kind) {
  // A yes/no column holds false when stored without a value; a row written by other means
  // may hold a null or a text that is no yes/no at all ('', 'maybe'), which reads as false
  // too: the role flags then grant nothing, and no screen stops on them.
  if (kind == TFieldKind::Boolean) {
    if (raw.isNull()) return QVariant(false);
    if (raw.typeId() == QMetaType::Bool) return raw;
    if (raw.typeId() == QMetaType::QString) {
      bool ok = false;
      const bool flag = TextToBool(raw.toString(), &ok);
      return QVariant(ok && flag);
    }
    return QVariant(raw.toLongLong() != 0);
  }
  if (raw.isNull()) return {};
  switch (kind) {
  case TFieldKind::Boolean:
    break;
  case TFieldKind::Integer: {
    if (raw.typeId() == QMetaType::LongLong) return raw;
    bool ok = false;
    const qlonglong number = raw.toLongLong(&ok);
    return ok ? QVariant(number) : raw;
  }
  case TFieldKind::Float: {
    bool ok = false;
    const double number = raw.toDouble(&ok);
    return ok ? QVariant(number) : raw;
  }
  case TFieldKind::Date: {
    const QDate date = ToDate(raw);
    return date.isValid() ? QVariant(date) : raw;
  }
  case TFieldKind::DateTime: {
    const QDateTime stamp = ToDateTime(raw);
    return stamp.isValid() ? QVariant(stamp) : raw;
  }
  case TFieldKind::Text:
    if (raw.typeId() == QMetaType::QString) return raw;
    if (raw.typeId() == QMetaType::QByteArray) return QString::fromUtf8(raw.toByteArray());
    return QVariant(raw.toString());
  case TFieldKind::Other:
    break;
  }
  return raw;
}

// Null binds as null for every kind, yes/no included, unlike in NormalizeValue. SQLite gets 1 or 0
// and ISO texts, which the readers above parse back; PostgreSQL gets bool, QDate and QDateTime.
QVariant BindableValue(const QSqlDatabase& db, const QVariant& value, TFieldKind kind,
                       const QString& fieldName) {
  if (value.isNull()) return {};
  const bool sqlite = IsSQLite(db);
  switch (kind) {
  case TFieldKind::Boolean: {
    bool flag = false;
    if (value.typeId() == QMetaType::Bool) {
      flag = value.toBool();
    } else if (value.typeId() == QMetaType::QString) {
      bool ok = false;
      flag = TextToBool(value.toString(), &ok);
      if (!ok) RaiseConversion(value, "Boolean", fieldName);
    } else {
      bool ok = false;
      flag = value.toLongLong(&ok) != 0;
      if (!ok) RaiseConversion(value, "Boolean", fieldName);
    }
    return sqlite ? QVariant(flag ? 1 : 0) : QVariant(flag);
  }
  case TFieldKind::Integer: {
    bool ok = false;
    const qlonglong number = value.typeId() == QMetaType::QString
                                 ? value.toString().trimmed().toLongLong(&ok)
                                 : value.toLongLong(&ok);
    // A bool is refused even though it would convert to 1 or 0. Text is trimmed first, so " 42 "
    // binds as 42.
    if (!ok || value.typeId() == QMetaType::Bool) RaiseConversion(value, "Integer", fieldName);
    return QVariant(number);
  }
  case TFieldKind::Float: {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::Bool) RaiseConversion(value, "Double", fieldName);
    return QVariant(number);
  }
  case TFieldKind::Date: {
    const QDate date = ToDate(value);
    if (!date.isValid()) RaiseConversion(value, "Date", fieldName);
    return sqlite ? QVariant(date.toString(Qt::ISODate)) : QVariant(date);
  }
  case TFieldKind::DateTime: {
    const QDateTime stamp = ToDateTime(value);
    if (!stamp.isValid()) RaiseConversion(value, "Date", fieldName);
    // Seconds are kept and milliseconds dropped. ToDateTime turns the space back into T when
    // reading.
    return sqlite ? QVariant(stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                  : QVariant(stamp);
  }
  case TFieldKind::Text: {
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(Qt::ISODate);
    if (!value.canConvert<QString>()) RaiseConversion(value, "String", fieldName);
    const QString text = value.toString();
    // PostgreSQL keeps no NUL in a text, and its driver would cut the statement there; the
    // same refusal on SQLite keeps one rule for both stores.
    if (text.contains(QChar(0)))
      throw EDatabaseError("Cannot store field '" + fieldName.toStdString() +
                           "': the text holds a NUL character");
    return QVariant(text);
  }
  case TFieldKind::Other:
    break;
  }
  return value;
}
