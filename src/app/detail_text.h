#pragma once
// A stored value made fit for one line of a details text: whatever a row holds (line breaks,
// tabs, direction overrides, a name of any length) shows as one readable line that leaves
// the lines after it as they are.

#include <QString>

// The longest value a details line shows, in characters; longer ones end in an ellipsis.
inline constexpr int kDetailValueLength = 200;

// `value` on one line: control characters become blanks, the direction controls that would
// carry over into the following lines go, and a value longer than kDetailValueLength is cut
// (never inside a character) and ends in an ellipsis.
QString DetailValueText(const QString& value);
