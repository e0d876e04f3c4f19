#include "store/listed_rows.h"
#include "store/sql_error.h"
#include "store/table_cursor.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

// The pass that lets the database leave out the rows a visitor's own test would reject.

namespace {

using TTextMatch = TTableCursor::TTextMatch;

// The tests the database can make: the matches up to the first on a field that is not
// text, whose text form the database does not know.
struct TDatabaseTests {
  QStringList Nulls;
  QStringList Equals;
  QVariantList Texts;
  // For each field read, the first match that settles it without reading it: the server's
  // test is exact and the visitor reads the field for the tests alone. -1 where it is read.
  std::vector<int> Settled;
};

TDatabaseTests DatabaseTests(const std::vector<TColumnInfo>& columns,
                             const std::vector<int>& indexes,
                             const std::vector<TTextMatch>& matches, bool sqlite, bool postgres,
                             bool natural) {
  TDatabaseTests tests;
  const int count = int(indexes.size());
  tests.Settled.assign(count, -1);
  for (const TTextMatch& match : matches) {
    const TColumnInfo& column = columns[match.Index];
    // The server's text of a padded value is not the one read (the blanks go).
    if (column.Kind != TFieldKind::Text || column.Padded) break;
    const QString name = QuoteIdentifier(column.Name);
    if (postgres) {
      // No stored text holds a NUL or a lone surrogate, and neither can be sent: the visitor
      // alone judges such a search text.
      if (match.Text.contains(QChar(0)) || QString::fromUtf8(match.Text.toUtf8()) != match.Text)
        break;
      // The rule itself, which an index on the same expression answers.
      const QString folded = FoldedAToZ(name);
      if (match.TestOnly && natural)
        for (int i = 0; i < count; ++i)
          if (indexes[i] == match.Index && tests.Settled[i] < 0)
            tests.Settled[i] = int(tests.Nulls.size());
      tests.Nulls << folded + QStringLiteral(" IS NULL");
      tests.Equals << folded + QStringLiteral(" = ?");
      tests.Texts << FoldAToZ(match.Text);
      continue;
    }
    // lower(x) is null exactly when x is: written so, one index on lower(x) serves both. A
    // blob in a text column of SQLite never equals a text in SQL, yet reads as one.
    tests.Nulls << QStringLiteral("(lower(") + name + QStringLiteral(") IS NULL") +
                       (sqlite
                            ? QStringLiteral(" OR typeof(") + name + QStringLiteral(") = 'blob')")
                            : QStringLiteral(")"));
    tests.Equals << QStringLiteral("lower(") + name + QStringLiteral(") = lower(?)") +
                        (sqlite
                             ? QStringLiteral(" AND typeof(") + name + QStringLiteral(") <> 'blob'")
                             : QString());
    tests.Texts << match.Text;
  }
  return tests;
}

// The query of the rows kept, and how a row of it reads.
struct TNarrowedQuery {
  QString Sql;
  QVariantList Values;
  int PartCount = 0;
  // Whether each row names the part it comes from (after the key).
  bool Marked = false;
  // For each field read, its place among the fields the query reads; -1 when settled by the
  // first part and not read at all.
  std::vector<int> Places;
};

// The rows kept, in parts that exclude each other: for each test, those equal in every
// earlier one and null in this one; and those equal in all. Where the test is lower(), it
// folds A to Z (SQLite no more), so no row the exact test accepts is lost. In the natural
// order each part is a query of its own, joined with UNION ALL; another order is the
// server's to make, over the parts joined with OR.
TNarrowedQuery NarrowedQuery(const TDatabaseTests& tests, const std::vector<TColumnInfo>& columns,
                             const std::vector<int>& indexes, const QString& quotedKey,
                             const QString& quotedTable, const QString& order, bool natural) {
  QStringList parts;
  QList<QVariantList> partValues;
  for (qsizetype i = 0; i <= tests.Nulls.size(); ++i) {
    QStringList terms = tests.Equals.mid(0, i);
    if (i < tests.Nulls.size()) terms << tests.Nulls[i];
    parts << (terms.isEmpty() ? QStringLiteral("1 = 1") : terms.join(QStringLiteral(" AND ")));
    partValues << tests.Texts.mid(0, i);
  }

  // A settled field is known from the part a row comes from, which each row then names:
  // equal to the match's text in the parts after the match's own, null in its own. Settled
  // by the first part, it is not read at all.
  const std::vector<int>& settled = tests.Settled;
  const int count = int(indexes.size());
  TNarrowedQuery query;
  query.PartCount = int(parts.size());
  query.Marked = std::any_of(settled.begin(), settled.end(), [](int m) { return m >= 0; });
  query.Places.assign(count, -1);
  int placeCount = 0;
  for (int i = 0; i < count; ++i)
    if (settled[i] != 0) query.Places[i] = placeCount++;
  const auto select = [&](qsizetype part) {
    QString list = QStringLiteral("SELECT ") + quotedKey;
    if (query.Marked) list += QStringLiteral(", ") + QString::number(part);
    for (int i = 0; i < count; ++i)
      if (query.Places[i] >= 0)
        list += QStringLiteral(", ") + (settled[i] >= 0 && settled[i] <= part
                                            ? QStringLiteral("NULL")
                                            : QuoteIdentifier(columns[indexes[i]].Name));
    return list + QStringLiteral(" FROM ") + quotedTable + QStringLiteral(" WHERE ");
  };
  if (natural) {
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) query.Sql += QStringLiteral(" UNION ALL ");
      query.Sql += select(i) + parts[i];
      query.Values += partValues[i];
    }
  } else {
    query.Sql = select(0) + '(' + parts.join(QStringLiteral(") OR (")) + ')' + order;
    for (const QVariantList& part : partValues) query.Values += part;
  }
  return query;
}

// The rows read: their keys and one flat array of values, a row every field count (a search
// by kind brings a fifth of the table).
struct TReadRows {
  std::vector<qlonglong> Keys;
  std::vector<QVariant> Cells;
};

// Reads the rows of `query`, each settled field given the value its part says: the match's
// text after the match's own part, null in it.
TReadRows ReadRows(const QSqlDatabase& db, const TNarrowedQuery& query, const TDatabaseTests& tests,
                   const std::vector<TColumnInfo>& columns, const std::vector<int>& indexes,
                   const std::vector<TTextMatch>& matches, bool postgres, bool natural,
                   const QString& tableName) {
  const int count = int(indexes.size());
  const std::vector<int>& settled = tests.Settled;
  const std::vector<int>& places = query.Places;
  std::vector<TFieldKind> kinds;
  for (int index : indexes) kinds.push_back(columns[index].Kind);
  std::vector<QVariant> matchTexts;
  for (const TTextMatch& match : matches) matchTexts.emplace_back(match.Text);
  TReadRows read;
  const auto settle = [&](int i, int part, QVariant&& value) {
    const int match = settled[i];
    if (match < 0 || match > part)
      read.Cells.push_back(std::move(value));
    else if (match < part)
      read.Cells.push_back(matchTexts[match]);
    else
      read.Cells.emplace_back();
  };
  // Text and whole numbers can come from the server as one row of lists: a search by kind
  // brings 200,000 rows, each a message and a value apiece otherwise.
  const bool listed =
      postgres && natural && std::all_of(indexes.begin(), indexes.end(), [&](int index) {
        const TColumnInfo& column = columns[index];
        return (column.Kind == TFieldKind::Text && !column.Padded) ||
               column.Kind == TFieldKind::Integer;
      });
  std::vector<TFieldKind> placeKinds;
  for (int i = 0; i < count; ++i)
    if (places[i] >= 0) placeKinds.push_back(kinds[i]);
  std::vector<int> partOf;
  std::vector<std::vector<QVariant>> lists;
  if (listed && ReadAsLists(db, query.Sql, query.Values, query.Marked ? query.PartCount : 0,
                            placeKinds, read.Keys, partOf, lists)) {
    read.Cells.reserve(read.Keys.size() * count);
    for (std::size_t r = 0; r < read.Keys.size(); ++r)
      for (int i = 0; i < count; ++i)
        settle(i, partOf[r], places[i] < 0 ? QVariant() : std::move(lists[places[i]][r]));
    return read;
  }
  read.Keys.clear();
  QSqlQuery sql(db);
  // Qt reads a forward-only PostgreSQL result row by row, each in a message of its own.
  sql.setForwardOnly(IsSQLite(db));
  if (!sql.prepare(query.Sql)) RaiseSql("Cannot read table '" + tableName + "'", sql.lastError());
  for (int i = 0; i < query.Values.size(); ++i) sql.bindValue(i, query.Values[i]);
  if (!sql.exec()) RaiseSql("Cannot read table '" + tableName + "'", sql.lastError());
  if (sql.size() > 0) {
    read.Keys.reserve(sql.size());
    read.Cells.reserve(std::size_t(sql.size()) * count);
  }
  const int first = query.Marked ? 2 : 1;
  while (sql.next()) {
    read.Keys.push_back(sql.value(0).toLongLong());
    const int part = query.Marked ? sql.value(1).toInt() : 0;
    for (int i = 0; i < count; ++i)
      settle(i, part,
             places[i] < 0 ? QVariant() : NormalizeValue(sql.value(first + places[i]), kinds[i]));
  }
  if (sql.lastError().isValid()) RaiseSql("Cannot read table '" + tableName + "'", sql.lastError());
  // Handed out after the statement ends: an unfinished one would keep SQLite's read lock.
  sql.finish();
  return read;
}

// Hands the rows read to `visit` in the key list's order (without a key list, `direct`,
// as they came; in the natural order sorted by key first). The rows come in the key list's
// order, with gaps: each is found by walking on. One that is not ahead (added or moved by
// another connection since) sends the rest through a look-up, handed out in the key list's
// order.
void HandOut(TReadRows& read, int count, bool natural, bool direct,
             const std::vector<qlonglong>& keyList,
             const std::function<bool(const std::vector<QVariant>& values)>& visit) {
  const std::vector<qlonglong>& keys = read.Keys;
  std::vector<std::size_t> order(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (natural && !std::is_sorted(keys.begin(), keys.end()))
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<QVariant> row(count);
  const auto hand = [&](std::size_t at) {
    for (int i = 0; i < count; ++i) row[i] = std::move(read.Cells[at * count + i]);
    return visit(row);
  };

  std::size_t next = 0;
  bool diverged = false;
  QHash<qlonglong, std::size_t> later;
  for (const std::size_t at : order) {
    const qlonglong key = keys[at];
    if (direct) {
      if (!hand(at)) return;
      continue;
    }
    if (!diverged) {
      std::size_t ahead = next;
      while (ahead < keyList.size() && keyList[ahead] != key) ++ahead;
      if (ahead < keyList.size()) {
        next = ahead + 1;
        if (!hand(at)) return;
        continue;
      }
      diverged = true;
    }
    later.insert(key, at);
  }
  if (later.isEmpty()) return;
  for (; next < keyList.size(); ++next) {
    const auto found = later.constFind(keyList[next]);
    if (found != later.constEnd() && !hand(*found)) return;
  }
}

} // namespace

void TTableCursor::ReadColumns(
    const std::vector<int>& indexes, const std::vector<TTextMatch>& matches,
    const std::function<bool(const std::vector<QVariant>& values)>& visit) {
  CheckActive();
  for (int index : indexes) Column(index);
  for (const TTextMatch& match : matches) Column(match.Index);
  CheckBrowseMode();
  // Without a key list yet, the rows as they come are the table as it is now.
  const bool direct = FKeysPending;
  if (!direct && FRows.Empty()) return;

  const QSqlDatabase db = Database();
  const bool sqlite = IsSQLite(db);
  const bool postgres = db.driverName() == QLatin1String("QPSQL");
  // In the natural order each part is a query of its own, which an index on the tested
  // field can answer alone (a search by kind finds a fifth of the table), and the rows are
  // put in key order here rather than sorted by the server, on disk when they are many.
  const bool natural = FSort.isEmpty();
  const TDatabaseTests tests = DatabaseTests(FColumns, indexes, matches, sqlite, postgres, natural);
  const TNarrowedQuery query =
      NarrowedQuery(tests, FColumns, indexes, FQuotedKey, FQuotedTable, FOrder, natural);
  TReadRows read =
      ReadRows(db, query, tests, FColumns, indexes, matches, postgres, natural, FTableName);
  HandOut(read, int(indexes.size()), natural, direct, FRows.Keys(), visit);
}
