#pragma once
// What a page may ask of the window it lives in: the skin its controls paint from, error
// reports and console lines, switching pages, the table cursor the pages share, the current
// account and the announcements other pages react to. A page holds this and nothing of the
// window or of another page, so that a page can be driven by a fake of it.

#include <QString>
#include <memory>
#include <vector>

class QDateTime;
class QRandomGenerator;
class QWidget;
class TAppState;
class TDataSource;
class TImage;
class TProfileFile;
class TTableCursor;
class TiniConfig;
class TspSkinComboBox;
class TspSkinData;
class TspSkinHint;
struct TErrorCode;

// The window's pages, by what they show.
enum class TAppPage {
  LogIn,
  Register,
  Profile,
  Edit,
  Employee,
  Browse,
  Admin,
  Config,
  Console,
  Animal
};

class TPageShell {
public:
  virtual ~TPageShell() = default;

  // The skin every control paints from and the hint window the hinted controls share.
  virtual TspSkinData* SkinData() const = 0;
  virtual TspSkinHint* SkinHint() const = 0;

  // Fills the error banner and writes the error line to the console.
  virtual void ShowError(const QString& title, int code, const QString& details) = 0;
  virtual void ShowError(const TErrorCode& error) = 0;
  // One console line: Message in bold, then ":" and Detail when Detail is not empty.
  virtual void LogMessage(const QString& message, const QString& detail = {}) = 0;

  // Makes a page current.
  virtual void ShowPage(TAppPage page) = 0;
  // Makes exactly the tabs of a group visible: "Login", "Register", "User", "Employee" or
  // "Admin" (code 154 for any other), always with Configuration and Console.
  virtual void ShowTabs(const QString& group) = 0;
  // The Animal tab, visible under the animal's caption.
  virtual void ShowAnimalTab(const QString& caption) = 0;
  // The "Processing..." overlay of an adoption.
  virtual void ShowProcessing() = 0;

  // Whether start-up found the database; without it no page reads a table.
  virtual bool HasDatabase() const = 0;
  // The one cursor over Users or Animals, and the data source the Admin grid shows it by.
  virtual TTableCursor& Cursor() = 0;
  virtual TDataSource& CursorSource() = 0;
  // Closes the cursor, names the table and opens it again.
  virtual void OpenTable(TTableCursor& cursor, const QString& tableName) = 0;
  // The cursor's field names into the combo box, the first selected.
  virtual void FillFieldList(TspSkinComboBox& comboBox, const TTableCursor& cursor) = 0;

  // The user name of the last login attempt that got past the name check.
  virtual QString CurrentAccount() const = 0;
  virtual void SetCurrentAccount(const QString& userName) = 0;
  // The cursor on the current account's row in Users; code 491 and false when it is gone.
  virtual bool LocateCurrentUser() = 0;
  // The images that show the account's picture.
  virtual std::vector<TImage*> AccountPictures() const = 0;
  // What pages announce to each other.
  virtual TAppState& State() = 0;

  // The settings record and file, from start-up to shutdown; and the window they place.
  virtual std::unique_ptr<TiniConfig>& Settings() = 0;
  virtual std::unique_ptr<TProfileFile>& SettingsFile() = 0;
  virtual QWidget& Window() = 0;

  // The surroundings: the browser, the clock, the random numbers.
  virtual void OpenUrl(const QString& url) = 0;
  virtual QDateTime Now() const = 0;
  virtual QRandomGenerator& RandomNumbers() = 0;
};
