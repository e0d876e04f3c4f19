/*
 * Implements the cursor that holds only the ordered keys of a table's rows and has a TRowStore
 * fetch field values on demand through FetchRows. Open reads the column catalogue, requires an
 * integer row key and defers reading the key list. Each accessor that needs positions calls
 * EnsureKeys, which reads the list once. Moves call CheckBrowseMode first, so a pending edit is
 * posted or dropped before the position changes. Edits stay in FBuffer and FChanged until Post
 * writes an INSERT or UPDATE by key. State and position changes go through Notify to the attached
 * data sources unless controls are disabled.
 */
#include "store/table_cursor.h"

#include "store/data_source.h"
#include "store/field_text.h"
#include "store/sql_error.h"
#include "store/store_error.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <unordered_set>

// The row store's loader captures this and calls FetchRows. FRows is a member, so the store never
// outlives the cursor it calls back into.
TTableCursor::TTableCursor(QString connectionName)
    : FConnectionName(std::move(connectionName)),
      FRows([this](std::span<const qlonglong> keys, std::vector<TRowStore::TRow>& rows) {
        FetchRows(keys, rows);
      }) {}

// Walks a copy of the list, so any detaching that SetDataSet does cannot disturb the loop.
TTableCursor::~TTableCursor() {
  const std::vector<TDataSource*> sources = FDataSources;
  for (TDataSource* source : sources) source->SetDataSet(nullptr);
  FBlockQuery.reset();
  FRangeQuery.reset();
}

void TTableCursor::SetConnectionName(const QString& name) {
  if (Active()) Raise(QStringLiteral("Cannot change the connection of an open table"));
  FConnectionName = name;
}

void TTableCursor::SetTableName(const QString& name) {
  if (Active()) Raise(QStringLiteral("Cannot perform this operation on an open dataset"));
  FTableName = name;
}

// The second argument false looks the connection up without opening it, so a closed connection
// raises here instead of being opened as a side effect.
QSqlDatabase TTableCursor::Database() const {
  QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
  if (!db.isValid()) Raise("No database connection named '" + FConnectionName + "'");
  if (!db.isOpen()) Raise(QStringLiteral("The database connection is not open"));
  return db;
}

void TTableCursor::CheckActive() const {
  if (!Active()) Raise(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

bool TTableCursor::Editing() const {
  return FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert;
}

// Leaves edit or insert mode before a move or a reload. A row with changes is posted, which can
// raise and stop the move. A row without changes is cancelled.
void TTableCursor::CheckBrowseMode() {
  if (!Editing()) return;
  if (FModified)
    Post();
  else
    Cancel();
}

void TTableCursor::Open() {
  if (Active()) return;
  if (FTableName.isEmpty()) Raise(QStringLiteral("No table name given"));
  const QSqlDatabase db = Database();
  std::vector<TColumnInfo> columns = ReadTableColumns(db, FTableName);
  // An empty column list is the only sign of a missing table that the catalogue read gives.
  if (columns.empty()) Raise("Table '" + FTableName + "' not found in the database");

  // Rows are addressed by their key alone: a key that is not a distinct integer in every
  // row (a column merely named ID, a text key, a key of several columns, SQLite's INT
  // PRIMARY KEY that admits nulls) could make an update or a delete hit other rows.
  const auto found =
      std::find_if(columns.begin(), columns.end(), [](const TColumnInfo& c) { return c.RowKey; });
  // Only a column that ReadTableColumns marked RowKey qualifies; its name plays no part.
  if (found == columns.end())
    Raise("Table '" + FTableName +
          "' cannot be opened: its ID is not a unique integer key (INTEGER PRIMARY KEY)");
  const int key = int(found - columns.begin());

  FColumns = std::move(columns);
  FKeyIndex = key;
  FQuotedTable = QuoteIdentifier(FTableName);
  FQuotedKey = QuoteIdentifier(FColumns[FKeyIndex].Name);
  QStringList quoted;
  for (const TColumnInfo& column : FColumns) quoted << QuoteIdentifier(column.Name);
  FSelectList = quoted.join(QStringLiteral(", "));
  FSort.clear();
  // The natural order is the key ascending, and FSort stays empty for it.
  FOrder = OrderClause({}, false);
  // The key list waits for its first use: a search that hands rows out by itself never
  // needs it, and on a server with a million rows it is most of the cost of opening. One
  // row is read now, so that a table that cannot be read fails here.
  QSqlQuery probe(db);
  probe.setForwardOnly(true);
  if (!probe.exec(QStringLiteral("SELECT ") + FQuotedKey + QStringLiteral(" FROM ") + FQuotedTable +
                  QStringLiteral(" LIMIT 1"))) {
    // The error is taken before the columns are cleared. FState is still inactive at this point,
    // so the cursor stays closed when RaiseSql throws.
    const QSqlError error = probe.lastError();
    FColumns.clear();
    FKeyIndex = -1;
    RaiseSql("Cannot read table '" + FTableName + "'", error);
  }
  // Ends the probe so it holds no read lock while the cursor sits open.
  probe.finish();
  FRows.SetKeys({});
  // With the list pending, EnsureKeys will later set position 0 and Bof on its first use.
  FKeysPending = true;
  FPosition = -1;
  FBof = true;
  FEof = false;
  FState = TDataSetState::dsBrowse;
  Notify(TDataEvent::ActiveChange);
}

// The prepared block queries name this table's columns, so they are dropped and rebuilt after the
// next Open.
void TTableCursor::Close() {
  if (!Active()) return;
  FBuffer.clear();
  FChanged.clear();
  FModified = false;
  FBlockQuery.reset();
  FRangeQuery.reset();
  FRows.SetKeys({});
  FKeysPending = false;
  FColumns.clear();
  FKeyIndex = -1;
  FSort.clear();
  FOrder.clear();
  FPosition = -1;
  FBof = FEof = true;
  FState = TDataSetState::dsInactive;
  Notify(TDataEvent::ActiveChange);
}

// For a text field on SQLite, descending, this gives ORDER BY <field> COLLATE NOCASE DESC NULLS
// LAST, <key> ASC. The trailing key makes the order total, so equal values keep the same positions
// from one read to the next. The field must exist: callers check it before calling.
QString TTableCursor::OrderClause(const QString& field, bool descending) const {
  const QString& key = FQuotedKey;
  if (field.isEmpty()) return QStringLiteral(" ORDER BY ") + key + QStringLiteral(" ASC");
  const int index = FieldIndex(field);
  const QSqlDatabase db = Database();
  const bool sqlite = IsSQLite(db);
  const bool postgres = db.driverName() == QLatin1String("QPSQL");
  QString expression = QuoteIdentifier(FColumns[index].Name);
  if (FColumns[index].Kind == TFieldKind::Text) {
    // Names sort as people read them, not by code point: "alice" next to "Alice".
    if (sqlite) expression += QStringLiteral(" COLLATE NOCASE");
    if (postgres) expression = QStringLiteral("lower(") + expression + ')';
  }
  QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
  // Empty values count as the smallest, on every engine.
  if (sqlite || postgres)
    direction += descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
  return QStringLiteral(" ORDER BY ") + expression + direction + QStringLiteral(", ") + key +
         QStringLiteral(" ASC");
}

void TTableCursor::LoadKeys() {
  QSqlQuery query(Database());
  // Qt reads a forward-only PostgreSQL result row by row, each in a message of its own:
  // for a million keys the whole result at once is about a third faster.
  query.setForwardOnly(IsSQLite(Database()));
  if (!query.exec(QStringLiteral("SELECT ") + FQuotedKey + QStringLiteral(" FROM ") + FQuotedTable +
                  FOrder))
    RaiseSql("Cannot read table '" + FTableName + "'", query.lastError());
  std::vector<qlonglong> keys;
  while (query.next()) keys.push_back(query.value(0).toLongLong());
  // An error can also end the loop partway through the rows; without this check a short key list
  // would pass as the whole table.
  if (query.lastError().isValid())
    RaiseSql("Cannot read table '" + FTableName + "'", query.lastError());
  // Replaces the whole key list. Positions held from before no longer apply, so callers reset
  // FPosition afterwards.
  FRows.SetKeys(std::move(keys));
}

// Const because const accessors such as RecordCount and Bof call it. It runs once per Open, and
// after it the first row is current with Bof set.
void TTableCursor::EnsureKeys() const {
  if (!FKeysPending) return;
  // Reading the keys changes nothing a caller can see but what the cursor holds.
  auto* self = const_cast<TTableCursor*>(this);
  self->LoadKeys();
  self->FKeysPending = false;
  self->FPosition = FRows.Empty() ? -1 : 0;
  self->FBof = true;
  self->FEof = FRows.Empty();
}

void TTableCursor::FetchRows(std::span<const qlonglong> keys,
                             std::vector<TRowStore::TRow>& rows) const {
  // Keys must not be empty, since begin[0] and begin[count - 1] are read. For the IN form there
  // must be at most kBlockSize keys.
  const int count = int(keys.size());
  const auto begin = keys.begin();
  // In the natural order a block's keys ascend: one range scan of the key reads them
  // faster than a look-up per key. Other orders name the keys one by one.
  const bool ascending = std::is_sorted(begin, begin + count);
  // Two prepared statements are kept, one for each shape, and built on first use. After that each
  // block only binds and executes.
  std::unique_ptr<QSqlQuery>& query = ascending ? FRangeQuery : FBlockQuery;
  if (!query) {
    auto prepared = std::make_unique<QSqlQuery>(Database());
    const QString& key = FQuotedKey;
    QString condition;
    if (ascending) {
      // For keys 10, 11, 12, 15 this reads BETWEEN 10 AND 15. A row 13 that is not in the key list
      // comes back too and is skipped at the place lookup.
      condition = key + QStringLiteral(" BETWEEN ? AND ?");
    } else {
      QStringList marks;
      for (int i = 0; i < TRowStore::kBlockSize; ++i) marks << QStringLiteral("?");
      condition = key + QStringLiteral(" IN (") + marks.join(',') + ')';
    }
    if (!prepared->prepare(QStringLiteral("SELECT ") + key + QStringLiteral(", ") + FSelectList +
                           QStringLiteral(" FROM ") + FQuotedTable + QStringLiteral(" WHERE ") +
                           condition))
      RaiseSql("Cannot read table '" + FTableName + "'", prepared->lastError());
    prepared->setForwardOnly(true);
    query = std::move(prepared);
  }
  QHash<qlonglong, int> places;
  places.reserve(count);
  // Maps each key to its slot in rows, so results match up in any order the database returns them.
  // rows must have as many entries as keys.
  for (int i = 0; i < count; ++i) places.insert(begin[i], i);
  if (ascending) {
    query->bindValue(0, begin[0]);
    query->bindValue(1, begin[count - 1]);
  } else {
    // The unused places repeat the block's last key, which matches no further row.
    for (int i = 0; i < TRowStore::kBlockSize; ++i)
      query->bindValue(i, begin[std::min(i, count - 1)]);
  }
  if (!query->exec()) RaiseSql("Cannot read table '" + FTableName + "'", query->lastError());
  const int columns = int(FColumns.size());
  // Rows that another connection deleted since the keys were read stay empty; rows it
  // added within the range are not in the key list and are passed over.
  for (TRowStore::TRow& row : rows) row.assign(columns, QVariant());
  while (query->next()) {
    const auto place = places.constFind(query->value(0).toLongLong());
    if (place == places.constEnd()) continue;
    TRowStore::TRow& row = rows[*place];
    for (int c = 0; c < columns; ++c)
      row[c] = NormalizeValue(query->value(c + 1), FColumns[c].Kind);
  }
  const QSqlError error = query->lastError();
  // An unfinished statement would keep SQLite's read lock.
  query->finish();
  if (error.isValid()) RaiseSql("Cannot read table '" + FTableName + "'", error);
}

QStringList TTableCursor::FieldNames() const {
  CheckActive();
  QStringList names;
  for (const TColumnInfo& column : FColumns) names << column.Name;
  return names;
}

int TTableCursor::FieldCount() const {
  CheckActive();
  return int(FColumns.size());
}

// A linear scan; the first name that matches without regard to case wins.
int TTableCursor::FieldIndex(const QString& name) const {
  CheckActive();
  for (int i = 0; i < int(FColumns.size()); ++i)
    if (FColumns[i].Name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

TFieldKind TTableCursor::FieldKind(int index) const {
  return Column(index).Kind;
}

// Checks that the cursor is open and the index is in range; several callers call it only for these
// checks.
const TColumnInfo& TTableCursor::Column(int index) const {
  CheckActive();
  if (index < 0 || index >= int(FColumns.size()))
    Raise(QStringLiteral("Field index %1 out of range").arg(index));
  return FColumns[index];
}

int TTableCursor::RequireField(const QString& name) const {
  const int index = FieldIndex(name);
  if (index < 0) Raise("Field '" + name + "' not found in table '" + FTableName + "'");
  return index;
}

int TTableCursor::RecordCount() const {
  CheckActive();
  EnsureKeys();
  return FRows.Count();
}

// Gives 0 on an empty table, since FPosition is then -1.
int TTableCursor::RecNo() const {
  CheckActive();
  EnsureKeys();
  return FPosition + 1;
}

void TTableCursor::SetRecNo(int recNo) {
  CheckActive();
  EnsureKeys();
  CheckBrowseMode();
  if (FRows.Empty()) return;
  // Out-of-range numbers are clamped. For example, 0 goes to the first row, and 500 on a 20-row
  // table goes to row 20.
  MoveTo(std::clamp(recNo, 1, FRows.Count()) - 1);
}

bool TTableCursor::Bof() const {
  EnsureKeys();
  return FBof;
}
bool TTableCursor::Eof() const {
  EnsureKeys();
  return FEof;
}

// Does no bounds check; callers pass a valid index. The scroll event carries the signed distance,
// and there is none when the row stays the same.
void TTableCursor::MoveTo(int position) {
  const int distance = position - FPosition;
  FPosition = position;
  FBof = FEof = false;
  if (distance != 0) Notify(TDataEvent::DataSetScroll, distance);
}

void TTableCursor::First() {
  CheckActive();
  // Unread keys put the first row first when they come: nothing to read or move yet.
  if (FKeysPending) return;
  CheckBrowseMode();
  if (FRows.Empty()) {
    FBof = FEof = true;
    return;
  }
  MoveTo(0);
  FBof = true;
}

void TTableCursor::Last() {
  CheckActive();
  EnsureKeys();
  CheckBrowseMode();
  if (FRows.Empty()) {
    FBof = FEof = true;
    return;
  }
  MoveTo(FRows.Count() - 1);
  FEof = true;
}

void TTableCursor::Next() {
  MoveBy(1);
}
void TTableCursor::Prior() {
  MoveBy(-1);
}

int TTableCursor::MoveBy(int distance) {
  CheckActive();
  EnsureKeys();
  CheckBrowseMode();
  if (FRows.Empty()) {
    FBof = FEof = true;
    return 0;
  }
  // A zero move leaves Bof and Eof as they were.
  if (distance == 0) return 0;
  // The sum is widened so that a distance near INT_MAX cannot overflow. At position 3 of 5 rows,
  // MoveBy(5) gives wanted 8 and target 4. It sets Eof and returns 1.
  const qlonglong wanted = qlonglong(FPosition) + distance;
  const int last = FRows.Count() - 1;
  const int target = int(std::clamp<qlonglong>(wanted, 0, last));
  const int from = FPosition;
  MoveTo(target);
  FEof = wanted > last;
  FBof = wanted < 0;
  return target - from;
}

QVariant TTableCursor::Field(int index) const {
  Column(index);
  EnsureKeys();
  // In edit or insert the buffer answers for every field, even before any field is set.
  if (Editing()) return FBuffer[index];
  if (FPosition < 0) return {};
  return FRows.Row(FPosition)[index];
}

QVariant TTableCursor::FieldByName(const QString& name) const {
  return Field(RequireField(name));
}

QVariant TTableCursor::FieldAtRow(int row, int index) const {
  Column(index);
  EnsureKeys();
  if (row < 0 || row >= FRows.Count()) Raise(QStringLiteral("Row %1 out of range").arg(row));
  // Only an edit shows its buffer at the current row. A row being inserted is not in the key list
  // yet, so the stored row at that index is shown.
  if (row == FPosition && FState == TDataSetState::dsEdit) return FBuffer[index];
  return FRows.Row(row)[index];
}

void TTableCursor::ReadColumns(
    const std::vector<int>& indexes,
    const std::function<bool(const std::vector<QVariant>& values)>& visit) {
  CheckActive();
  // Every index is checked before anything is posted, so a bad index raises with the edit still
  // open.
  for (int index : indexes) Column(index);
  CheckBrowseMode();
  EnsureKeys();
  if (FRows.Empty()) return;

  QString select = QStringLiteral("SELECT ") + FQuotedKey;
  for (int index : indexes) select += QStringLiteral(", ") + QuoteIdentifier(FColumns[index].Name);
  QSqlQuery query(Database());
  query.setForwardOnly(true);
  // The key list's own order: the rows arrive as the cursor visits them.
  if (!query.exec(select + QStringLiteral(" FROM ") + FQuotedTable + FOrder))
    RaiseSql("Cannot read table '" + FTableName + "'", query.lastError());
  const int count = int(indexes.size());
  std::vector<QVariant> values(count);
  const std::vector<qlonglong>& keys = FRows.Keys();
  std::size_t next = 0;
  // Once another connection's change makes the rows differ from the key list, the rest is
  // kept by key and handed out in the key list's order.
  bool diverged = false;
  QHash<qlonglong, std::vector<QVariant>> later;
  while (query.next()) {
    const qlonglong key = query.value(0).toLongLong();
    for (int i = 0; i < count; ++i)
      values[i] = NormalizeValue(query.value(i + 1), FColumns[indexes[i]].Kind);
    // Rows are handed out while they arrive in key-list order. For keys 5, 8, 9 arriving as 5, 9,
    // 8, key 5 is visited, then 9 and 8 are held. Both are handed out below in the list's order, 8
    // then 9.
    if (!diverged && next < keys.size() && keys[next] == key) {
      ++next;
      if (!visit(values)) return;
    } else {
      diverged = true;
      // Rows whose keys are not in the list are also held here, but they are never handed out.
      later.insert(key, values);
    }
  }
  if (query.lastError().isValid())
    RaiseSql("Cannot read table '" + FTableName + "'", query.lastError());
  // An unfinished statement would keep SQLite's read lock while the rest is handed out.
  query.finish();
  // A key with no row in the result, because the row was deleted since, is visited with all nulls.
  const std::vector<QVariant> deleted(count);
  for (; next < keys.size(); ++next) {
    const auto found = later.constFind(keys[next]);
    if (!visit(found == later.constEnd() ? deleted : *found)) return;
  }
}

bool TTableCursor::Locate(const QString& fieldName, const QString& text) {
  CheckActive();
  EnsureKeys();
  const int index = RequireField(fieldName);
  CheckBrowseMode();
  if (FRows.Empty()) return false;

  QSqlQuery query(Database());
  query.setForwardOnly(true);
  // Reads every row, in no order, because the match is decided in code.
  if (!query.exec(QStringLiteral("SELECT ") + FQuotedKey + QStringLiteral(", ") +
                  QuoteIdentifier(FColumns[index].Name) + QStringLiteral(" FROM ") + FQuotedTable))
    RaiseSql("Cannot search table '" + FTableName + "'", query.lastError());
  // Compared here rather than in SQL: engines fold case differently (SQLite only A to Z,
  // PostgreSQL as its locale says). The rule is the one of the unique user-name index and the
  // Browse search: only the capitals A to Z count as their small letters.
  const QString wanted = FoldAToZ(text);
  const TFieldKind kind = FColumns[index].Kind;
  std::vector<qlonglong> matches;
  while (query.next()) {
    const QVariant value = NormalizeValue(query.value(1), kind);
    // A null field never matches, not even empty text.
    if (value.isNull()) continue;
    QString valueText;
    try {
      valueText = FieldAsString(value);
    } catch (const EVariantError&) {
      continue;
    }
    if (FoldAToZ(valueText) == wanted) matches.push_back(query.value(0).toLongLong());
  }
  if (query.lastError().isValid())
    RaiseSql("Cannot search table '" + FTableName + "'", query.lastError());
  query.finish();
  if (matches.empty()) return false;

  // The first match in the current order, which need not be the database's order.
  int position = -1;
  if (matches.size() == 1) {
    position = FRows.PositionOf(matches.front());
  } else {
    const std::unordered_set<qlonglong> wanted(matches.begin(), matches.end());
    for (int i = 0; i < FRows.Count(); ++i)
      if (wanted.count(FRows.Key(i))) {
        position = i;
        break;
      }
  }
  // A match that was added by another connection after the keys were read has no position, and
  // Locate then returns false.
  if (position < 0) return false;
  MoveTo(position);
  return true;
}

void TTableCursor::Insert() {
  CheckActive();
  EnsureKeys();
  CheckBrowseMode();
  // A new row goes at the current index, or at 0 on an empty table. It enters the key list only
  // when posted.
  FInsertPosition = std::max(FPosition, 0);
  FBuffer.assign(FColumns.size(), QVariant());
  FChanged.assign(FColumns.size(), false);
  FModified = false;
  SetState(TDataSetState::dsInsert);
}

void TTableCursor::Append() {
  Insert();
  // Runs after Insert, so the state change has already been announced with the first insert
  // position.
  FInsertPosition = FRows.Count();
}

void TTableCursor::Edit() {
  CheckActive();
  EnsureKeys();
  // Calling Edit again keeps the buffer and any changes already made.
  if (Editing()) return;
  if (FRows.Empty()) {
    // Nothing to edit: the edit becomes a new row.
    Insert();
    return;
  }
  // The buffer starts as a copy of the cached row, so fields that are not set keep their values.
  FBuffer = FRows.Row(FPosition);
  FChanged.assign(FColumns.size(), false);
  FModified = false;
  SetState(TDataSetState::dsEdit);
}

void TTableCursor::SetField(const QString& name, const QVariant& value) {
  CheckActive();
  if (!Editing()) Raise(QStringLiteral("Dataset not in edit or insert mode"));
  const int index = RequireField(name);
  // The key is assigned by the database and used to address the row, so it can never be set.
  if (index == FKeyIndex) Raise("Field '" + FColumns[index].Name + "' cannot be modified");
  const TColumnInfo& column = FColumns[index];
  // Converted now, so a value the column cannot hold fails here and not at Post.
  FBuffer[index] =
      value.isNull()
          ? QVariant()
          : NormalizeValue(BindableValue(Database(), value, column.Kind, column.Name), column.Kind);
  FChanged[index] = true;
  FModified = true;
  Notify(TDataEvent::RecordChange, 0, column.Name);
}

void TTableCursor::Post() {
  CheckActive();
  if (FState == TDataSetState::dsInsert)
    PostInsert();
  else if (FState == TDataSetState::dsEdit)
    PostEdit();
  else
    Raise(QStringLiteral("Dataset not in edit or insert mode"));
}

QVariant TTableCursor::StoredValue(const QSqlDatabase& db, int index) const {
  const TColumnInfo& column = FColumns[index];
  // Unset yes/no means false.
  const bool unsetFlag = column.Kind == TFieldKind::Boolean && FBuffer[index].isNull();
  return BindableValue(db, unsetFlag ? QVariant(false) : FBuffer[index], column.Kind, column.Name);
}

void TTableCursor::PostInsert() {
  const QSqlDatabase db = Database();
  QStringList names;
  QVariantList values;
  for (int i = 0; i < int(FColumns.size()); ++i) {
    // Yes/no columns are never null, so they are written even when left unset.
    if (i == FKeyIndex || (!FChanged[i] && FColumns[i].Kind != TFieldKind::Boolean)) continue;
    names << QuoteIdentifier(FColumns[i].Name);
    values << StoredValue(db, i);
  }
  QString sql = QStringLiteral("INSERT INTO ") + FQuotedTable;
  if (names.isEmpty()) {
    // With nothing to write, the row is made from defaults alone.
    sql += QStringLiteral(" DEFAULT VALUES");
  } else {
    QStringList marks;
    for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           marks.join(QStringLiteral(", ")) + ')';
  }
  const bool sqlite = IsSQLite(db);
  // Other engines return the new key with RETURNING; SQLite gives it through lastInsertId.
  if (!sqlite) sql += QStringLiteral(" RETURNING ") + FQuotedKey;
  QSqlQuery query(db);
  if (!query.prepare(sql))
    RaiseSql("Cannot insert into table '" + FTableName + "'", query.lastError());
  for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
  if (!query.exec()) RaiseSql("Cannot insert into table '" + FTableName + "'", query.lastError());
  QVariant newKey = sqlite ? query.lastInsertId() : (query.next() ? query.value(0) : QVariant());
  query.finish();
  bool ok = false;
  const qlonglong id = newKey.toLongLong(&ok);
  if (!ok) {
    // Stored, but not addressable: read the table again so the row is not lost from view.
    LoadKeys();
    FPosition = FRows.Empty() ? -1 : FRows.Count() - 1;
  } else {
    // The new key goes at the insert position whatever the sort; for example, Append on 10 rows
    // puts it at index 10. It stays there until the list is read again.
    const int at = std::min<int>(FInsertPosition, FRows.Count());
    FRows.Insert(at, id);
    FPosition = at;
  }
  FBof = FEof = FRows.Empty();
  EndEditing();
}

void TTableCursor::PostEdit() {
  const QSqlDatabase db = Database();
  QStringList assignments;
  QVariantList values;
  for (int i = 0; i < int(FColumns.size()); ++i) {
    // Only fields set through SetField are written. With none set, no statement runs and the edit
    // just ends.
    if (!FChanged[i]) continue;
    assignments << QuoteIdentifier(FColumns[i].Name) + QStringLiteral(" = ?");
    values << StoredValue(db, i);
  }
  if (!assignments.isEmpty()) {
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("UPDATE ") + FQuotedTable + QStringLiteral(" SET ") +
                       assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                       FQuotedKey + QStringLiteral(" = ?")))
      RaiseSql("Cannot update table '" + FTableName + "'", query.lastError());
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    // The key binds to the final marker, after every assigned value.
    query.bindValue(values.size(), FRows.Key(FPosition));
    if (!query.exec()) RaiseSql("Cannot update table '" + FTableName + "'", query.lastError());
    // Raising here skips EndEditing, so the edit and its buffer are still there after the failure.
    if (query.numRowsAffected() == 0)
      Raise(QStringLiteral("Row cannot be located for updating. Some values may have been "
                           "changed since it was last read."));
    FRows.Forget();
  }
  EndEditing();
}

void TTableCursor::Cancel() {
  // A row being inserted never entered the key list, so dropping the buffer undoes it fully.
  if (Editing()) EndEditing();
}

void TTableCursor::EndEditing() {
  FBuffer.clear();
  FChanged.clear();
  FModified = false;
  SetState(TDataSetState::dsBrowse);
  // SetState has already sent StateChange; DataSetChange follows so views reread the row.
  Notify(TDataEvent::DataSetChange);
}

void TTableCursor::Delete() {
  CheckActive();
  EnsureKeys();
  if (FState == TDataSetState::dsInsert) {
    // Deleting a row still being inserted only discards it; nothing reaches the database.
    Cancel();
    return;
  }
  // An edit is dropped, not posted, before the row is deleted.
  Cancel();
  if (FRows.Empty()) Raise(QStringLiteral("Cannot perform this operation on an empty dataset"));
  QSqlQuery query(Database());
  if (!query.prepare(QStringLiteral("DELETE FROM ") + FQuotedTable + QStringLiteral(" WHERE ") +
                     FQuotedKey + QStringLiteral(" = ?")))
    RaiseSql("Cannot delete from table '" + FTableName + "'", query.lastError());
  query.bindValue(0, FRows.Key(FPosition));
  if (!query.exec()) RaiseSql("Cannot delete from table '" + FTableName + "'", query.lastError());
  // When no row was deleted, the key list is left untouched.
  if (query.numRowsAffected() == 0)
    Raise(QStringLiteral("Row cannot be located for deleting. It may have been deleted by "
                         "another user."));
  FRows.Erase(FPosition);
  if (FRows.Empty()) {
    FPosition = -1;
    FBof = FEof = true;
  } else {
    // Deleting the last of 5 rows, at index 4, makes index 3 current.
    FPosition = std::min(FPosition, FRows.Count() - 1);
    FBof = FEof = false;
  }
  Notify(TDataEvent::DataSetChange);
}

void TTableCursor::Refresh() {
  CheckActive();
  EnsureKeys();
  CheckBrowseMode();
  const QVariant current = Bookmark();
  const int old = FPosition;
  LoadKeys();
  // The bookmark is taken before the reload so the same row can be found at its new position.
  int position = current.isValid() ? FRows.PositionOf(current.toLongLong()) : -1;
  // When that row is gone, the same index is kept, clamped to the new count; index 7 with 5 rows
  // gives 4. An empty table gives -1.
  if (position < 0) position = std::min(std::max(old, 0), FRows.Count() - 1);
  FPosition = FRows.Empty() ? -1 : position;
  FBof = FEof = FRows.Empty();
  Notify(TDataEvent::DataSetChange);
}

void TTableCursor::SetSort(const QString& order) {
  CheckActive();
  EnsureKeys();
  CheckBrowseMode();
  const QString text = order.simplified();
  QString field;
  bool descending = false;
  if (!text.isEmpty()) {
    // "Name desc" sorts Name descending. "Last Name" names a field by itself when such a field
    // exists. "[Last Name] DESC" has its brackets stripped. "Name up" raises.
    field = text;
    const int blank = text.lastIndexOf(' ');
    // A field whose name holds a blank sorts ascending when named alone.
    if (blank > 0 && FieldIndex(text) < 0) {
      const QString direction = text.mid(blank + 1);
      if (direction.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
        descending = true;
      else if (direction.compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
        Raise("Cannot sort table '" + FTableName + "' by '" + order +
              "': the direction must be ASC or DESC");
      field = text.left(blank);
    }
    if (field.size() > 2 && field.startsWith('[') && field.endsWith(']'))
      field = field.mid(1, field.size() - 2);
    if (FieldIndex(field) < 0)
      Raise("Cannot sort table '" + FTableName + "': field '" + field + "' not found");
  }
  const QString previousOrder = FOrder;
  const QVariant current = Bookmark();
  // If the reload fails, the previous order is restored, and FSort changes only after success, so
  // Sort and the key list keep agreeing.
  FOrder = OrderClause(field, descending);
  try {
    LoadKeys();
  } catch (...) {
    FOrder = previousOrder;
    throw;
  }
  // Stores the text as given, not the simplified form.
  FSort = order;
  const int position = current.isValid() ? FRows.PositionOf(current.toLongLong()) : -1;
  // The current row stays current; if it is gone, the first row becomes current.
  FPosition = FRows.Empty() ? -1 : std::max(position, 0);
  FBof = FEof = FRows.Empty();
  Notify(TDataEvent::DataSetChange);
}

QVariant TTableCursor::Bookmark() const {
  CheckActive();
  EnsureKeys();
  if (FPosition < 0) return {};
  // The bookmark is the row's key, so it stays valid across sorts and refreshes while the row
  // exists.
  return QVariant(FRows.Key(FPosition));
}

bool TTableCursor::GotoBookmark(const QVariant& bookmark) {
  CheckActive();
  EnsureKeys();
  CheckBrowseMode();
  bool ok = false;
  const qlonglong key = bookmark.toLongLong(&ok);
  // A value that is not an integer, or a key no longer in the list, gives false. A modified row
  // has still been posted by then.
  if (!ok) return false;
  const int position = FRows.PositionOf(key);
  if (position < 0) return false;
  MoveTo(position);
  return true;
}

void TTableCursor::DisableControls() {
  // Calls nest. Two DisableControls calls need two EnableControls calls before events flow again.
  ++FDisableCount;
}

void TTableCursor::EnableControls() {
  if (FDisableCount == 0) return;
  // Extra calls at zero are ignored. The catch-up events go out only when the last level ends and
  // something was suppressed.
  if (--FDisableCount > 0 || !FEventsMissed) return;
  FEventsMissed = false;
  Notify(TDataEvent::ActiveChange);
  if (Active()) Notify(TDataEvent::DataSetChange);
}

void TTableCursor::SetState(TDataSetState state) {
  // Setting the same state sends nothing.
  if (state == FState) return;
  FState = state;
  Notify(TDataEvent::StateChange);
}

void TTableCursor::Notify(TDataEvent event, int info, const QString& field) {
  if (FDisableCount > 0) {
    FEventsMissed = true;
    return;
  }
  // Walks a copy, and skips any source that an earlier handler detached during this same event.
  const std::vector<TDataSource*> sources = FDataSources;
  for (TDataSource* source : sources)
    if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
      source->DataEvent(event, info, field);
}

void TTableCursor::AttachDataSource(TDataSource* source) {
  FDataSources.push_back(source);
}

void TTableCursor::DetachDataSource(TDataSource* source) {
  // Removes every entry for the source.
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), source),
                     FDataSources.end());
}
