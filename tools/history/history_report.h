#pragma once
// The history as a terminal shows it.

#include "store/history.h"

#include <QString>

// One line per entry: ID, time (UTC), account and workstation, action, table and row.
QString HistoryListLine(const THistoryEntry& entry);
// The entry with its values before and after, one field per line.
QString HistoryEntryText(const THistoryEntry& entry);
