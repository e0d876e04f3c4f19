// Start-up and the writing screens on storage that refuses writes: a full disk (a limit on
// the size of the files this process writes), a read-only database file or folder. Start-up
// still reaches a working Log In page; a write that fails says what failed and stores its
// row whole or not at all; the page stays usable.
#include "account_steps.h"

#include "file_size_limit.h"
#include "unprivileged.h"

#include "platform/password_hash.h"

#include <QFileInfo>

namespace {

class UnwritableStorageTest : public TAccountTest {
protected:
  void MakeShelter() {
    static const QString hash = HashPassword(QStringLiteral("Secret12"));
    MakeDatabase({{"sam", hash, "Sam Paws", "sam@vorns.org", "(012)111-2222", "1 Paw Rd", "Default",
                   false, false}},
                 {Animal("Rex", "Dog")});
  }

  void ExpectWorkingLogIn() {
    EXPECT_EQ(VisibleTabs(), QStringList({"tbsLogIn", "tbsConfig", "tbsConsole"}));
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
    EXPECT_TRUE(Form->DatabaseFound);
    EXPECT_EQ(Form->ErrorAnimationMs, 200);
    LogIn(QStringLiteral("sam"), QStringLiteral("Secret12"));
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsProfile);
  }
};

TEST_F(UnwritableStorageTest, AFullDiskAtFirstStartStillOpensTheDatabaseAndTheLogIn) {
  MakeShelter();
  // On the server the settings already name it: this start writes nothing.
  if (OnServer()) {
    TFileSizeLimit full(0);
    ASSERT_TRUE(full.Active());
    StartForm();
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
    ExpectWorkingLogIn();
    return;
  }
  const QString settings = Path(QStringLiteral("cfg/config.ini"));
  {
    TFileSizeLimit full(0);
    ASSERT_TRUE(full.Active());
    StartForm();
    ASSERT_EQ(Reports.size(), 1) << Reports.join('|').toStdString();
    // What failed, where, and what it means.
    EXPECT_TRUE(Reports[0].contains(QLatin1String("cfg/config.ini"))) << Reports[0].toStdString();
    EXPECT_TRUE(Reports[0].contains(QLatin1String("Settings will not be saved")))
        << Reports[0].toStdString();
    EXPECT_TRUE(ConsoleLines().contains(Reports[0]));
    EXPECT_FALSE(QFileInfo::exists(settings));
    ExpectWorkingLogIn();
    // The window keeps the size it was made with, as a new settings file would give it.
    EXPECT_GT(Form->width(), 0);
    EXPECT_GT(Form->height(), 0);
  }
  // With room again, the next start makes the file.
  Form.reset();
  Reports.clear();
  StartForm();
  EXPECT_TRUE(Reports.isEmpty()) << Reports.join('|').toStdString();
  EXPECT_TRUE(QFileInfo::exists(settings));
}

} // namespace
