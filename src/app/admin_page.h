#pragma once
// The Admin page: either table in a read-only grid over the shared cursor, sorted by any
// column either way, with the selected row's values and picture, Delete and, for accounts,
// Promote/Demote (member -> employee -> administrator -> employee).

#include <QString>
#include <QVariant>

struct THistoryActor;
class TPageShell;
class TImage;
class TspSkinButton;
class TspSkinComboBox;
class TspSkinDBGrid;
class TspSkinPanel;
class TspSkinScrollBar;
class TspSkinStdLabel;
class TspSkinTabSheet;
class TspSkinTextLabel;
class TTableCursor;

class TAdminPage {
public:
  // What showing a row does when the animal's kind has no picture: the user's own click or
  // key hears of it (code 492); following the cursor's moves only hides the picture.
  enum class TMissingPicture { Report, Hide };

  TAdminPage(TPageShell& shell, TspSkinTabSheet* sheet);

  // The table chooser changed: the cursor on that table, its fields in the sort list, the
  // details emptied and the buttons fitted to the table.
  void cbxAdminDBChange();
  // Either sort list changed: the cursor sorted by the field and the direction shown.
  void cbxAdminDBFieldChange();
  // A cell clicked or a key released in the grid: the current row's values and picture.
  void dbgAdminCellClick();
  void dbgAdminKeyUp();
  // Deletes the row whose details are shown, at once.
  void btnAdminDeleteClick();
  // Promotes or demotes the account whose details are shown; never the administrator's own.
  void btnAdminPromoteClick();

  // Another page reopened Animals, which dropped the sort: the direction goes back to
  // ascending, quietly (no sort runs).
  void SortDropped();
  // After a page change with the cursor open: its fields into the sort list, and with the
  // Admin page shown the table chooser on the cursor's table.
  void FollowCursorTable(bool adminShown);

  TspSkinStdLabel* lblAdminHeader = nullptr;
  TspSkinPanel* pnlAdminAlign = nullptr;
  TImage* imgAdminDB = nullptr;
  TspSkinTextLabel* lblAdminDB = nullptr;
  TspSkinButton* btnAdminDelete = nullptr;
  TspSkinButton* btnAdminPromote = nullptr;
  TspSkinPanel* pnlAdminDB = nullptr;
  TspSkinComboBox* cbxAdminDB = nullptr;
  TspSkinStdLabel* lblAdminDBSort = nullptr;
  TspSkinComboBox* cbxAdminDBField = nullptr;
  TspSkinComboBox* cbxAdminDBType = nullptr;
  TspSkinDBGrid* dbgAdmin = nullptr;
  TspSkinScrollBar* scbAdminDB = nullptr;
  TspSkinScrollBar* scbAdminDBH = nullptr;

private:
  // The details and the picture of the cursor's current row.
  void ShowCurrentRow(TMissingPicture missing = TMissingPicture::Report);
  // Empty details and no picture: no row is shown, so none can be acted on.
  void ClearDetails();
  // Delete and Promote/Demote are enabled only while the details show a row.
  void EnableRowActions(bool enabled);
  // Whenever the current record moves or its data changes while a row is shown, the details
  // show the current row: the details, the grid's highlight and the record never part.
  void FollowCurrentRow();
  // The role's picture and the button's caption for the current account.
  void ShowAccountPicture(const TTableCursor& users, TMissingPicture missing);
  // The kind's picture for the current animal; code 492 without one when asked to report.
  void ShowAnimalPicture(const TTableCursor& animals, TMissingPicture missing);
  // Whether the cursor has a current row: an empty table has none.
  bool HasCurrentRow() const;
  // Whether the details shown are those of the current row: the rows the buttons act on.
  bool ShowsCurrentRow() const;
  // Who the history names for the changes made here: the administrator on this workstation.
  THistoryActor Actor() const;

  TPageShell& FShell;
  // The row whose details are shown, by table and key; none while they are empty.
  QString FShownTable;
  QVariant FShownRow;
};
