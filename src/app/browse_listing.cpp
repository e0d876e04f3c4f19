/*
 * Counts each exact name in a first pass and builds the texts in a second, so every duplicate name
 * gets its suffix.
 */
#include "app/browse_listing.h"

#include <QHash>

QStringList ListedTexts(const std::vector<TListedAnimal>& animals) {
  QHash<QString, int> bearers;
  bearers.reserve(qsizetype(animals.size()));
  for (const TListedAnimal& animal : animals) ++bearers[animal.Name];
  QStringList texts;
  texts.reserve(qsizetype(animals.size()));
  for (const TListedAnimal& animal : animals) {
    if (bearers.value(animal.Name) < 2) {
      texts << animal.Name;
      continue;
    }
    // Two Dogs named Bella with keys 3 and 7 become "Bella (Dog, ID 3)" and "Bella (Dog, ID 7)".
    const QString id = QStringLiteral("ID ") + animal.Key.toString();
    texts << animal.Name + QStringLiteral(" (") +
                 (animal.Kind.isEmpty() ? id : animal.Kind + QStringLiteral(", ") + id) +
                 QLatin1Char(')');
  }
  return texts;
}
