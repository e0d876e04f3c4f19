/*
 * Formats shelter history entries as terminal text. HistoryListLine gives one fixed-layout line
 * per entry, and HistoryEntryText gives a block of several lines. Both take their timestamp from
 * When. The block uses Indented to split the stored before and after row text into one "name:
 * value" line per field.
 */
#include "history_report.h"

namespace {

// Converting to UTC makes an entry print the same time whatever the terminal's time zone is.
QString When(const THistoryEntry& entry) {
  return entry.At.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
}

// Empty row text prints "(none)". Each line after the first in a value is indented four spaces, so
// "a\nb" under field note becomes "  note: a\n    b\n".
QString Indented(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("  (none)\n");
  QString lines;
  for (const auto& [name, value] : ParseHistoryRowText(text))
    lines += QStringLiteral("  ") + name + QStringLiteral(": ") +
             QString(value).replace(u'\n', QStringLiteral("\n    ")) + u'\n';
  return lines;
}

} // namespace

QString HistoryListLine(const THistoryEntry& entry) {
  // The ID is right-aligned in a field six wide, so IDs up to 999999 line up. The multi-string arg
  // fills %2 to %6 in one pass, so a % inside an account name is not expanded again.
  return QStringLiteral("%1  %2  %3 on %4  %5  %6 %7")
      .arg(entry.Id, 6)
      .arg(When(entry), entry.Account, entry.Workstation, entry.Action, entry.Table)
      .arg(entry.RowId);
}

QString HistoryEntryText(const THistoryEntry& entry) {
  return QStringLiteral("Entry %1\nWhen: %2\nAccount: %3\nWorkstation: %4\nAction: %5\n"
                        "Row: %6 %7\nBefore:\n%8After:\n%9")
      .arg(entry.Id)
      .arg(When(entry), entry.Account, entry.Workstation, entry.Action, entry.Table)
      .arg(entry.RowId)
      .arg(Indented(entry.Before), Indented(entry.After));
}
