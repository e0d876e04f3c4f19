#pragma once
// The details lines an animal shows on the Browse and the Animal pages.

class QString;
class TTableCursor;
class TspSkinTextLabel;

// Appends the six detail lines of the cursor's current animal (ID, name, kind, colour, breed,
// sex) to `label`, one at a time: a null field ends the caller with the conversion error and
// leaves the lines before it shown.
void AddAnimalDetailLines(TspSkinTextLabel& label, const TTableCursor& cursor);
// Appends one line to a details label.
void AddDetailLine(TspSkinTextLabel& label, const QString& line);
