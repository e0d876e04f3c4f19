#pragma once
// The shelter's tables, for installers and the upgrade: the application itself never creates
// them.

#include <QSqlDatabase>
#include <QStringList>

#include "store/store_error.h"

// The schema this version makes. 1: Users and Animals with their indexes (no version record);
// 2: the history of changes and the version record.
constexpr int kShelterSchemaVersion = 2;

// Column order of Users and Animals; AnimalName must stay the second column of Animals.
const QStringList& UsersFieldNames();
const QStringList& AnimalsFieldNames();

const QStringList& HistoryFieldNames();
// Every table the shelter's schema makes, the tables of the data first.
const QStringList& ShelterTableNames();

// Creates Users, Animals and History in one transaction, with the types of the connection's engine
// (SQLite or PostgreSQL): ID assigned by the store, yes/no columns NOT NULL DEFAULT false,
// CheckIn and CheckOut dates, a unique index on Username with A to Z made small, indexes on the
// lower-cased AnimalName and Type, and the version record. Raises
// EDatabaseError when a table exists already or the engine refuses.
void CreateShelterSchema(QSqlDatabase& db);

// The schema version the database records; 1 for a database of the first schema (it has no
// version record), 0 for one without the shelter's tables.
int ShelterSchemaVersion(const QSqlDatabase& db);

// Accounts whose user names differ only in capitals, which the upgrade will not merge.
class ESharedUserNames : public EDatabaseError {
public:
  using EDatabaseError::EDatabaseError;
};

struct TUpgradeResult {
  int From = 0;
  int To = 0;
};

// Brings a database of an earlier schema up to this one in one transaction, keeping every
// row: the indexes it lacks and the history. Does nothing to a current one. Raises
// ESharedUserNames (listing them, changing nothing) when accounts share a user name in
// different capitals, EDatabaseError for a database of a newer schema, one without the
// shelter's tables, or one the engine refuses to change.
TUpgradeResult UpgradeShelterSchema(QSqlDatabase& db);
