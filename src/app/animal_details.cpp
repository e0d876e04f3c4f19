/*
 * Fills a details label from named fields of the cursor's current row, one tab-separated line per
 * field. Each append copies the label's lines, adds one and sets them all back, so earlier lines
 * stay shown.
 */
#include "app/animal_details.h"

#include "skin/controls/label.h"
#include "store/field_text.h"
#include "store/table_cursor.h"

namespace {
QString FieldText(const TTableCursor& cursor, const char* field) {
  return FieldTextOrEmpty(cursor.FieldByName(QString::fromLatin1(field)));
}
} // namespace

void AddDetailLine(TspSkinTextLabel& label, const QString& line) {
  QStringList lines = label.Lines();
  lines << line;
  label.SetLines(lines);
}

// Each line is appended before the next field is read, in the order ID, name, type, colour, breed,
// sex.
void AddAnimalDetailLines(TspSkinTextLabel& label, const TTableCursor& cursor) {
  AddDetailLine(label, QStringLiteral("ID: \t") + FieldText(cursor, "ID"));
  AddDetailLine(label, QStringLiteral("Name: \t") + FieldText(cursor, "AnimalName"));
  AddDetailLine(label, QStringLiteral("Type: \t") + FieldText(cursor, "Type"));
  AddDetailLine(label, QStringLiteral("Colour: \t") + FieldText(cursor, "Colour"));
  AddDetailLine(label, QStringLiteral("Breed: \t") + FieldText(cursor, "Breed"));
  AddDetailLine(label, QStringLiteral("Sex: \t") + FieldText(cursor, "Sex"));
}
