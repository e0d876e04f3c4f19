// The Profile page on its own, in a fake window: what it asks of the shell alone shows
// where its buttons lead.
#include "app/app_state.h"
#include "app/ini_config.h"
#include "app/page_shell.h"
#include "app/profile_page.h"
#include "app/web_host.h"
#include "platform/profile_file.h"
#include "skin/controls/button.h"
#include "skin/controls/label.h"
#include "skin/controls/page_control.h"
#include "store/data_source.h"
#include "store/table_cursor.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window that records, in order, what a page asks of it.
class TRecordingShell : public TPageShell {
public:
  // Each request the page makes is appended here as a short text. The test compares the whole
  // list, so both the entries and their order are checked.
  QStringList Log;
  // This is the answer LocateCurrentUser gives. False stands for an account whose row can no
  // longer be found.
  bool AccountFound = true;

  // Both skin accessors return null, so the page is built in this window with no skin objects at
  // all.
  TspSkinData* SkinData() const override { return nullptr; }
  TspSkinHint* SkinHint() const override { return nullptr; }
  // Only the code is logged, so an expected entry reads "error" and the number; both texts are
  // dropped.
  void ShowError(const QString&, int code, const QString&) override {
    Log << QStringLiteral("error %1").arg(code);
  }
  void ShowError(const TErrorCode&) override { Log << QStringLiteral("error"); }
  // Only the message goes into the log; the second argument is ignored.
  void LogMessage(const QString& message, const QString&) override { Log << message; }
  // Pages are logged by their numeric value. Page below builds the same text, so the expected logs
  // stay in step with this method.
  void ShowPage(TAppPage page) override { Log << QStringLiteral("page %1").arg(int(page)); }
  void ShowTabs(const QString& group) override { Log << "tabs " + group; }
  void ShowAnimalTab(const QString& caption) override { Log << "animal tab " + caption; }
  void ShowProcessing() override { Log << QStringLiteral("processing"); }
  bool HasDatabase() const override { return true; }
  // The cursor and its source are plain members, so a page can read and move them with no database
  // behind them.
  TTableCursor& Cursor() override { return FCursor; }
  TDataSource& CursorSource() override { return FSource; }
  // Logs "open" plus the table name. The Adopt cases rely on this to show Animals being opened
  // before the Browse page is asked for.
  void OpenTable(TTableCursor&, const QString& tableName) override { Log << "open " + tableName; }
  void FillFieldList(TspSkinComboBox&, const TTableCursor&) override {}
  QString CurrentAccount() const override { return FAccount; }
  void SetCurrentAccount(const QString& userName) override { FAccount = userName; }
  // Logs "locate" before answering, so even a failed lookup leaves its entry in the log.
  bool LocateCurrentUser() override {
    Log << QStringLiteral("locate");
    return AccountFound;
  }
  std::vector<TImage*> AccountPictures() const override { return {}; }
  TAppState& State() override { return FState; }
  std::unique_ptr<TiniConfig>& Settings() override { return FSettings; }
  std::unique_ptr<TProfileFile>& SettingsFile() override { return FSettingsFile; }
  QWidget& Window() override { return FWindow; }
  void OpenUrl(const QString& url) override { Log << "url " + url; }
  QDateTime Now() const override { return {}; }
  // This is a default-constructed generator, so it always starts from the same seed and its draws
  // repeat from run to run.
  QRandomGenerator& RandomNumbers() override { return FRandom; }

private:
  TTableCursor FCursor;
  TDataSource FSource;
  QString FAccount;
  TAppState FState;
  std::unique_ptr<TiniConfig> FSettings;
  std::unique_ptr<TProfileFile> FSettingsFile;
  QWidget FWindow;
  QRandomGenerator FRandom;
};

// Builds the same "page N" text that ShowPage logs, for writing the expected logs.
QString Page(TAppPage page) {
  return QStringLiteral("page %1").arg(int(page));
}

} // namespace

TEST(ProfilePageInAFakeShell, ButtonsAskTheShellAndTheOtherPages) {
  // One click: the object name of the button, what LocateCurrentUser will answer, and the exact
  // log expected afterwards.
  struct TCase {
    const char* Button;
    bool AccountFound;
    QStringList Log;
  };
  const std::vector<TCase> cases = {
      {"btnProfileAdopt", true, {"open Animals", Page(TAppPage::Browse)}},
      // Item 1 of the Browse field list is AnimalName.
      {"btnProfileAdoptFeatured", true, {"open Animals", Page(TAppPage::Browse), "search 1 Rex"}},
      {"btnProfileDonate", true, {"url " + DonationUrl()}},
      // The row first: shown before filling, so that a null field leaves the Edit page shown.
      {"btnProfileEdit", true, {"locate", Page(TAppPage::Edit), "edit asked"}},
      // The account deleted meanwhile: the shell reported it, nothing else happens.
      {"btnProfileEdit", false, {"locate"}},
  };
  for (const TCase& c : cases) {
    // Each case gets a fresh shell, so every log starts empty and no account or state carries over
    // from an earlier case.
    TRecordingShell shell;
    shell.AccountFound = c.AccountFound;
    // Search and account-edit requests go through the app state, not the shell. These handlers
    // write them into the same log, so their order relative to the shell calls is checked too.
    shell.State().OnSearchAsked([&shell](int item, const QString& text) {
      shell.Log << QStringLiteral("search %1 %2").arg(item).arg(text);
    });
    shell.State().OnAccountEditAsked([&shell](const TTableCursor&) { shell.Log << "edit asked"; });
    // The sheet is created with pages as its parent, so pages owns it, and the page under test
    // builds its controls onto that sheet.
    TspSkinPageControl pages;
    auto* sheet = new TspSkinTabSheet(&pages);
    TProfilePage page(shell, sheet);
    // This is the name the featured-adopt case expects to see passed to the search, as "search 1
    // Rex".
    page.lblProfileFeatureName->SetCaption(QStringLiteral("Rex"));
    // Buttons are looked up by object name below the sheet. A renamed button fails the ASSERT that
    // follows instead of being dereferenced as null.
    auto* button = sheet->findChild<TspSkinButton*>(QString::fromLatin1(c.Button));
    ASSERT_NE(button, nullptr) << c.Button;
    // The click handler is called directly, with the button as its sender; no mouse event is
    // involved.
    button->OnClick(button);
    // The suffix tells the two Edit cases apart, since the same button name appears twice in the
    // table.
    EXPECT_EQ(shell.Log, c.Log) << c.Button << (c.AccountFound ? "" : " (account gone)");
  }
}
