#pragma once
// Bringing back a row the history records as deleted: whole, under its old ID, with its
// restore recorded in the same transaction.

#include "store/history.h"
#include "store/store_error.h"

// The restore cannot be made; the message says why in words an administrator can act on.
class ERestoreRefused : public EDatabaseError {
public:
  using EDatabaseError::EDatabaseError;
};

// Puts back the row the history entry `historyId` records as deleted and records the
// restore. A deleted account gets back its password too. Returns the restored row's ID.
// Raises ERestoreRefused when the entry is missing or records no deletion, when the ID is
// taken, or (for an account) when another account holds the user name in any capitals;
// EDatabaseError when the store refuses. Nothing changes when it raises.
qint64 RestoreDeletedRow(const QString& connectionName, qint64 historyId,
                         const THistoryActor& actor);
