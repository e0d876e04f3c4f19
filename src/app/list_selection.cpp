/*
 * Selects a list item by index, setting the same text again when that item's text already shows,
 * and the index otherwise.
 */
#include "app/list_selection.h"

#include "skin/controls/combo_box.h"

void SelectListItem(TspSkinComboBox& list, int index) {
  const QStringList& items = list.Items();
  // An out-of-range index, negative included, always goes to SetItemIndex.
  if (index >= 0 && index < items.size() && items.at(index) == list.Text())
    list.SetText(items.at(index)); // the same text: selected quietly
  else
    list.SetItemIndex(index);
}
