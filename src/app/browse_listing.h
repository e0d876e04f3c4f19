#pragma once
// What the Browse results list shows for the animals a search found: each animal's name,
// and for a name that more than one listed animal bears, its kind and ID beside it, so that
// two "Bella"s can be told apart. The key of each listed row stays beside its text: a pick
// opens exactly the row that was listed, never the first of its name.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct TListedAnimal {
  QString Name;
  QString Kind; // empty when the row has none
  QVariant Key;
};

// The list's texts, one per animal in the same order: the name alone where it is the only
// one of its name (compared exactly), else "Name (Kind, ID n)" or "Name (ID n)" without a
// kind. Linear in the number of animals.
QStringList ListedTexts(const std::vector<TListedAnimal>& animals);
