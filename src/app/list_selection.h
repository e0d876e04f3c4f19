#pragma once
// Selections the screens make by code in their drop-down lists. The lists report every
// selection as a change; the screens' handlers are to run only when the shown text changes.

class TspSkinComboBox;

// Selects item `index` of `list`; its change handler runs only when the shown text changes.
void SelectListItem(TspSkinComboBox& list, int index);
