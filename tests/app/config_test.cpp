// The settings: the record against the file (creation, reading defaults, saving order) and
// the Configuration page in the running window (start-up lines, the skin choice, Apply,
// the skin switch, saving at shutdown).
#include "app_fixture.h"

#include "file_size_limit.h"
#include "skin/frame/vestimar.h"

#include "app/config_page.h"
#include "app/ini_config.h"
#include "app/login_page.h"
#include "platform/platform_error.h"
#include "platform/profile_file.h"
#include "skin/controls/button.h"
#include "skin/controls/check_radio_box.h"
#include "skin/controls/edit.h"
#include "skin/controls/label.h"
#include "skin/controls/list_box.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"
#include "skin/controls/password_edit.h"
#include "skin/controls/scroll_box.h"
#include "skin/controls/spin_edit.h"
#include "skin/data/skin_data.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QScreen>

namespace {
// A file that cannot be opened, such as one never written, reads as an empty array, so comparing
// it against an expected text fails the test instead of stopping it.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate drops any longer old content, so the file holds exactly these bytes. A failed open ends
// only this helper; gtest still records the fatal failure.
void WriteAll(const QString& path, const QByteArray& data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(data);
}

// A settings file from its lines, CR LF ended.
QByteArray IniText(const QStringList& lines) {
  // Every line ends in CR LF, the last one too, and an empty entry becomes a bare "\r\n". For
  // example, {"[A]", "", "k=1"} gives "[A]\r\n\r\nk=1\r\n".
  QByteArray data;
  for (const QString& line : lines) data += line.toUtf8() + "\r\n";
  return data;
}

// The settings file sits directly under the fixture's folder. The record and file functions are
// called here without a running window.
class ConfigFileTest : public TAppTest {
protected:
  QString IniPath() const { return Path(QStringLiteral("config.ini")); }
};

class ConfigPageTest : public TAppTest {
protected:
  // The running program creates and looks for the settings in cfg/. The start-up tests check the
  // console lines and stored paths against this location.
  QString IniPath() const { return Path(QStringLiteral("cfg/config.ini")); }

  // A settings file in cfg/ before start-up.
  void MakeIni(const QStringList& lines) {
    // The folder has to exist first, or WriteAll's open fails.
    MakeFolder(QStringLiteral("cfg"));
    WriteAll(IniPath(), IniText(lines));
  }

  TConfigPage& Page() const { return Form->ConfigPage(); }

  // Pending events from the page switch are processed before the caller clicks or grabs images, so
  // the Configuration sheet is shown and laid out.
  void ShowConfigPage() {
    Form->pctMain->SetActivePage(Form->tbsConfig);
    QApplication::processEvents();
  }

  // The click lands at the centre of the item's rectangle in the inner list, so the choice goes
  // through the same mouse handling as a user's click rather than a direct ItemIndex change.
  void ClickItem(TspSkinListBox* list, int index) {
    TspListBox* inner = list->ListBox();
    QTest::mouseClick(inner, Qt::LeftButton, {}, inner->ItemRect(index).center());
  }
};
} // namespace

TEST_F(ConfigFileTest, CreationWritesEveryKeyInOrderAsOneFile) {
  TProfileFile ini(IniPath());
  // The fields run in this order: left, top, width and height, then the database path and the
  // config path. This matches the keys they produce in the expected text.
  TConfigCreation creation{
      12, -3, 970, 671, QStringLiteral("/w/cfg/Data.mdb"), QStringLiteral("/w/cfg/config.ini")};
  // The version, creator, skin, error duration and the user flags come from WriteConfigDefaults
  // itself, not from the creation values. Only the bounds and the two paths are passed in.
  WriteConfigDefaults(ini, creation);
  // The whole file is compared byte for byte. This pins the section order Details, Dimensions,
  // User, the blank line after each section, the key order and the CR LF endings.
  EXPECT_EQ(ReadAll(IniPath()), IniText({"[Details]",
                                         "AppVersion=0.1.0",
                                         "AppCreator=Quennel",
                                         "",
                                         "[Dimensions]",
                                         "isRemember=1",
                                         "left=12",
                                         "top=-3",
                                         "width=970",
                                         "height=671",
                                         "",
                                         "[User]",
                                         "SkinColor=Blue",
                                         "DatabasePath=/w/cfg/Data.mdb",
                                         "ConfigPath=/w/cfg/config.ini",
                                         "ErrorDur=200",
                                         "isRemember=0",
                                         "userName=",
                                         "valDB=0",
                                         "logErrors=0",
                                         "checkUpdate=0"}));

  // Reading the new file back returns every value written, so creation and ReadConfig agree on
  // names and types.
  const auto config = ReadConfig(ini);
  EXPECT_EQ(config->AppVersion(), "0.1.0");
  EXPECT_EQ(config->AppCreator(), "Quennel");
  EXPECT_TRUE(config->RememberDimensions());
  EXPECT_EQ(config->FormLeft(), 12);
  EXPECT_EQ(config->FormTop(), -3);
  EXPECT_EQ(config->FormWidth(), 970);
  EXPECT_EQ(config->FormHeight(), 671);
  EXPECT_EQ(config->SkinColor(), "Blue");
  EXPECT_EQ(config->DatabasePath(), "/w/cfg/Data.mdb");
  EXPECT_EQ(config->ConfigPath(), "/w/cfg/config.ini");
  EXPECT_EQ(config->ErrorDur(), 200);
  EXPECT_FALSE(config->RememberUser());
  EXPECT_EQ(config->UserName(), "");
  EXPECT_FALSE(config->ValidateDB());
  EXPECT_FALSE(config->LogErrors());
  EXPECT_FALSE(config->CheckUpdate());
}

TEST_F(ConfigFileTest, AbsentKeysReadTheirDefaultsAndNamesAreCaseBlind) {
  // An old, hand-edited file: names in other cases, most keys missing.
  WriteAll(IniPath(), IniText({"[details]", "APPVERSION=0.0.9", "[USER]", "skincolor=Orange",
                               "USERNAME=Milo", "errordur=75", "ISREMEMBER=0"}));
  // Section and key names match in any case: "[USER]", "skincolor" and "ERRORDUR" are all found.
  const auto config = ReadConfig(TProfileFile(IniPath()));
  EXPECT_EQ(config->AppVersion(), "0.0.9");
  EXPECT_EQ(config->AppCreator(), "");
  // The Dimensions isRemember key is absent, and an absent boolean reads as true. The file's
  // "ISREMEMBER=0" sits under [USER], so it sets only RememberUser.
  EXPECT_TRUE(config->RememberDimensions());
  // Absent numbers read as 0 and absent strings as empty.
  EXPECT_EQ(config->FormLeft(), 0);
  EXPECT_EQ(config->FormWidth(), 0);
  EXPECT_EQ(config->SkinColor(), "Orange");
  EXPECT_EQ(config->DatabasePath(), "");
  EXPECT_EQ(config->UserName(), "Milo");
  EXPECT_EQ(config->ErrorDur(), 75);
  EXPECT_FALSE(config->RememberUser());
  EXPECT_TRUE(config->ValidateDB());
  EXPECT_TRUE(config->LogErrors());
  EXPECT_TRUE(config->CheckUpdate());

  // No file at all: every default.
  const auto none = ReadConfig(TProfileFile(Path(QStringLiteral("missing.ini"))));
  EXPECT_EQ(none->SkinColor(), "");
  EXPECT_EQ(none->ErrorDur(), 0);
  EXPECT_TRUE(none->RememberUser());
}

TEST_F(ConfigFileTest, SavingKeepsTheKeyOrderLeavesThePathsAndWritesTheNameOnlyWhenRemembered) {
  // The file starts with a User section holding a path and a name. The save has to keep both in
  // place.
  WriteAll(IniPath(), IniText({"[User]", "DatabasePath=kept", "userName=Old"}));
  TiniConfig config;
  config.SetDetails(QStringLiteral("0.1.0"), QStringLiteral("Quennel"));
  config.SetDimensions(false, 5, 6, 700, 500);
  // The arguments after the skin are the database path, the config path, the error duration, then
  // RememberUser, valDB, logErrors and checkUpdate. They are read off the expected keys: 425,
  // isRemember=0, valDB=1, logErrors=0, checkUpdate=1.
  config.SetUserSettings(QStringLiteral("Green"), QStringLiteral("changed"),
                         QStringLiteral("changed"), 425, false, true, false, true);
  config.SetUserName(QStringLiteral("New"));
  TProfileFile ini(IniPath());
  WriteConfig(ini, config);
  // The existing User keys keep their place and their values. DatabasePath stays "kept" although
  // "changed" was passed, and userName stays "Old" because RememberUser is false. New keys follow
  // them, and the absent sections are appended in the order Details, then Dimensions.
  EXPECT_EQ(ReadAll(IniPath()), IniText({"[User]",
                                         "DatabasePath=kept",
                                         "userName=Old",
                                         "SkinColor=Green",
                                         "ErrorDur=425",
                                         "isRemember=0",
                                         "valDB=1",
                                         "logErrors=0",
                                         "checkUpdate=1",
                                         "",
                                         "[Details]",
                                         "AppVersion=0.1.0",
                                         "AppCreator=Quennel",
                                         "",
                                         "[Dimensions]",
                                         "isRemember=0",
                                         "left=5",
                                         "top=6",
                                         "width=700",
                                         "height=500"}));

  // With RememberUser now true, the next save writes the name. The empty paths are passed to show
  // that the paths are not written at all.
  config.SetUserSettings(QStringLiteral("Green"), {}, {}, 425, true, true, false, true);
  WriteConfig(ini, config);
  EXPECT_EQ(ReadConfig(ini)->UserName(), "New");
  EXPECT_TRUE(ReadAll(IniPath()).contains("userName=New\r\n"));
}

TEST_F(ConfigFileTest, AFailedSaveLeavesTheFileAsItWas) {
  const QByteArray before = IniText({"[User]", "userName=Old", "isRemember=1"});
  WriteAll(IniPath(), before);
  TiniConfig config;
  // RememberUser is true here, so the save reaches the userName key.
  config.SetUserSettings(QStringLiteral("Blue"), {}, {}, 200, true, false, false, false);
  // A name that a profile file cannot hold fails the write half-way through the keys.
  config.SetUserName(QStringLiteral("two\nlines"));
  TProfileFile ini(IniPath());
  // The other keys are written before the name fails. The byte comparison that follows shows that
  // none of them reached the disk.
  EXPECT_THROW(WriteConfig(ini, config), EProfileFileError);
  EXPECT_EQ(ReadAll(IniPath()), before);
  // The file object still saves afterwards.
  ini.WriteString(QStringLiteral("User"), QStringLiteral("valDB"), QStringLiteral("1"));
  EXPECT_TRUE(ReadAll(IniPath()).contains("valDB=1"));
}

// The match is exact and case-sensitive. Any name other than "Blue", "Green" or "Orange" gives 3,
// including "Purple", the fourth entry of the skin list.
TEST(SkinIndexOfColor, OnlyTheExactNamesOfTheFirstThreeSkinsSelectThem) {
  const struct {
    const char* Color;
    int Index;
  } cases[] = {{"Blue", 0},  {"Green", 1}, {"Orange", 2}, {"Purple", 3},
               {"green", 3}, {"BLUE", 3},  {"", 3},       {"Red", 3}};
  for (const auto& c : cases)
    EXPECT_EQ(SkinIndexOfColor(QString::fromLatin1(c.Color)), c.Index) << c.Color;
}

TEST_F(ConfigPageTest, FirstStartCreatesTheFolderAndTheFileWithTheirConsoleLines) {
  StartForm();
  const QStringList lines = ConsoleLines();
  // The program prints paths with native separators, so the expected texts are converted the same
  // way.
  const QString iniPath = QDir::toNativeSeparators(IniPath());
  // Other console lines may come before these, so the block is found by its first line. The next
  // assertion ensures that the two following lines exist before they are indexed.
  const qsizetype created = lines.indexOf("Created Configuration Directory Successfully!");
  ASSERT_GE(created, 0) << lines.join('\n').toStdString();
  ASSERT_GT(lines.size(), created + 2);
  EXPECT_EQ(lines[created + 1], "Creating Ini File at " + iniPath);
  EXPECT_EQ(lines[created + 2], "Set Config Variables");

  TProfileFile ini(IniPath());
  ASSERT_TRUE(QFileInfo::exists(IniPath()));
  // A newly created file remembers the window's bounds but not the user name, and it stores the
  // name as empty.
  EXPECT_TRUE(ini.ReadBool("Dimensions", "isRemember", false));
  EXPECT_FALSE(ini.ReadBool("User", "isRemember", true));
  EXPECT_EQ(ini.ReadString("User", "userName", "x"), "");
  // The width stored at creation is the window's width as started.
  EXPECT_EQ(ini.ReadInteger("Dimensions", "width", 0), Form->width());
  EXPECT_EQ(ini.ReadString("User", "DatabasePath", {}),
            QDir::toNativeSeparators(Path("cfg/Data.mdb")));
  EXPECT_EQ(ini.ReadString("User", "ConfigPath", {}), iniPath);

  // The page shows the new record.
  EXPECT_EQ(Page().lbxConfigSkins->ItemIndex(), 0);
  EXPECT_EQ(Page().spnConfigDuration->Value(), 200);
  EXPECT_TRUE(Page().cbxConfigDimen->Checked());
  EXPECT_FALSE(Page().cbxConfigUsername->Checked());
  EXPECT_FALSE(Page().cbxConfigLog->Checked());
  EXPECT_EQ(Page().edtConfigDB->Text(), QDir::toNativeSeparators(Path("cfg/Data.mdb")));
}

// Every value in the file is applied before the test looks: the window bounds, the skin, the
// page's controls and the remembered name in the Log In field.
TEST_F(ConfigPageTest, AnExistingFileIsFoundAndApplied) {
  MakeIni({"[Dimensions]", "isRemember=1", "left=30", "top=40", "width=740", "height=700", "[User]",
           "SkinColor=Orange", "ErrorDur=900", "isRemember=1", "userName=Milo", "valDB=0",
           "logErrors=1", "checkUpdate=0"});
  StartForm();
  EXPECT_TRUE(
      ConsoleLines().contains("Config File Found at " + QDir::toNativeSeparators(IniPath())));
  // This line appears only when the file is created, so its absence shows the existing file was
  // used as it stood.
  EXPECT_FALSE(ConsoleLines().contains("Set Config Variables"));
  EXPECT_EQ(Form->pos(), QPoint(30, 40));
  EXPECT_EQ(Form->size(), QSize(740, 700));
  // "Orange" selects skin 2 on the frame and in the page's list alike.
  EXPECT_EQ(Form->spSkinForm->SkinIndex(), 2);
  EXPECT_EQ(Page().lbxConfigSkins->ItemIndex(), 2);
  EXPECT_EQ(Page().spnConfigDuration->Value(), 900);
  EXPECT_TRUE(Page().cbxConfigDimen->Checked());
  EXPECT_TRUE(Page().cbxConfigUsername->Checked());
  EXPECT_FALSE(Page().cbxConfigValidate->Checked());
  EXPECT_TRUE(Page().cbxConfigLog->Checked());
  EXPECT_FALSE(Page().cbxConfigUpdate->Checked());
  EXPECT_EQ(Form->LoginPage().edtLLogin->Text(), "Milo");
}

TEST_F(ConfigPageTest, SkinColorIsMatchedExactlyAndAMissingSizeKeepsTheLayoutsSize) {
  // "green" names no skin; isRemember is absent and reads as true, the bounds as 0.
  MakeIni({"[User]", "SkinColor=green"});
  StartForm();
  EXPECT_EQ(Page().lbxConfigSkins->ItemIndex(), 3);
  EXPECT_EQ(Form->spSkinForm->SkinIndex(), 3);
  // The zero left and top are applied as they are.
  EXPECT_EQ(Form->pos(), QPoint(0, 0));
  // A window of no size could not be seen or used: the layout's size stays.
  EXPECT_EQ(Form->Client()->size(), QSize(TfrmMain::kClientWidth, TfrmMain::kClientHeight));
}

TEST_F(ConfigPageTest, ARememberedSizeBeyondTheDesktopShrinksToIt) {
  const struct {
    int Width, Height;
    bool WidthLimited, HeightLimited;
    QSize Expected; // when not limited
  } cases[] = {
      {2000000000, 2000000000, true, true, {}},
      {100000, 600, true, false, {0, 600}},
      {-5, 500, false, false, {-1, 500}}, // -1: the layout's width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
    MakeIni({"[Dimensions]", "isRemember=1", "left=0", "top=0", "width=" + QString::number(c.Width),
             "height=" + QString::number(c.Height)});
    StartForm();
    // The layout's client area in the skinned frame.
    const QSize layout =
        Form->frmSkin->FormSizeForClient(QSize(TfrmMain::kClientWidth, TfrmMain::kClientHeight));
    // expandedTo takes the larger of each dimension. A desktop smaller than the layout therefore
    // limits the window to the layout's size, never below it.
    const QSize largest = Form->screen()->virtualSize().expandedTo(layout);
    const int width = c.Expected.width() < 0 ? layout.width() : c.Expected.width();
    EXPECT_EQ(Form->width(), c.WidthLimited ? largest.width() : width);
    EXPECT_EQ(Form->height(), c.HeightLimited ? largest.height() : c.Expected.height());
    // A non-null grab shows the window can still be painted at the size it ended up with.
    EXPECT_FALSE(Form->grab().isNull());
    // Destroying the window lets the next case start a fresh one from its own file, which MakeIni
    // overwrites.
    Form.reset();
  }
}

// Hostile settings files, generated: start-up says what it did or falls back sensibly, ends
// usable on the Log In page with the window on the screen and inside its work area (where
// the layout fits), loses no file, and shutdown writes a file that reads back whole.
TEST_F(ConfigPageTest, HostileSettingsFilesLeaveTheProgramUsableAndLoseNothing) {
  // A fixed seed makes the garbage the same on every run, so a failing case can be repeated.
  QRandomGenerator random(20261213);
  const auto garbage = [&](int size) {
    QByteArray bytes(size, '\0');
    for (char& b : bytes) b = char(random.bounded(256));
    // Forcing one NUL byte makes the content certainly not text, whatever the random bytes turned
    // out to be.
    bytes[size / 2] = '\0'; // surely no text
    return bytes;
  };
  // The text is encoded as raw QString code units after an FF FE mark. The mark names
  // little-endian order, which matches the code units on a little-endian host.
  const auto utf16 = [](const QStringList& lines) {
    const QString text = QString::fromUtf8(IniText(lines));
    QByteArray bytes("\xFF\xFE");
    // Each QChar takes two bytes, hence size * 2.
    bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
  };
  // The values are passed as text, so numbers outside int, such as 2147483648, can be written.
  const auto dimensions = [](const char* left, const char* top, const char* width,
                             const char* height) {
    return IniText({"[Dimensions]", "isRemember=1", QString("left=") + left, QString("top=") + top,
                    QString("width=") + width, QString("height=") + height});
  };
  const auto skin = [](const QString& name) { return IniText({"[User]", "SkinColor=" + name}); };
  const struct {
    const char* Name;
    QByteArray Content;
    // Only unreadable files are moved aside. Every other case must start without a report and
    // without a .bad file.
    bool SetAside; // unreadable: kept beside, reported, defaults used
    // After a file is set aside, the fresh defaults give skin 0. Files with no usable SkinColor
    // give 3, and the UTF-16 file's Orange gives 2.
    int SkinIndex;
  } cases[] = {
      {"megabytes of garbage", garbage(3 << 20), true, 0},
      {"binary garbage under the size limit", garbage(200 << 10), true, 0},
      {"one line of a million characters", QByteArray(1000000, 'x'), false, 3},
      {"UTF-16 with a byte order mark",
       utf16({"[Dimensions]", "isRemember=1", "left=30", "top=40", "width=700", "height=600",
              "[User]", "SkinColor=Orange"}),
       false, 2},
      {"negative and 2^31 sizes far off the screen",
       dimensions("-2000000000", "2147483647", "-5", "2147483648"), false, 3},
      {"sizes beyond any screen at its far corner", dimensions("799", "799", "2147483647", "99999"),
       false, 3},
      {"an unknown skin", skin("Chartreuse"), false, 3},
      {"an empty skin name", skin(""), false, 3},
      {"a skin name of 10,000 characters", skin(QString(10000, 'Q')), false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The folder is cleared each time, so a .bad file left by an earlier case cannot make a later
    // case pass or fail.
    QDir(Path("cfg")).removeRecursively();
    MakeFolder("cfg");
    WriteAll(IniPath(), c.Content);
    // Reports are cleared so that the count checked below belongs to this case alone.
    Reports.clear();
    StartForm();
    // Usable: start-up ran to its end.
    EXPECT_EQ(Form->pctMain->ActivePage(), Form->tbsLogIn);
    EXPECT_EQ(Form->spSkinForm->SkinIndex(), c.SkinIndex);
    if (c.SetAside) {
      // The single report names the set-aside file and also appears on the console. The .bad file
      // holds the original bytes unchanged.
      ASSERT_EQ(Reports.size(), 1);
      EXPECT_TRUE(Reports[0].contains("config.ini.bad")) << Reports[0].toStdString();
      EXPECT_TRUE(ConsoleLines().contains(Reports[0]));
      EXPECT_EQ(ReadAll(IniPath() + ".bad"), c.Content);
    } else {
      EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
      EXPECT_FALSE(QFileInfo::exists(IniPath() + ".bad"));
    }
    // On the screen: inside its work area where it fits, else from its top-left corner.
    const QRect area = Form->screen()->availableGeometry();
    const QRect bounds = Form->geometry();
    const QSize layout =
        Form->frmSkin->FormSizeForClient(QSize(TfrmMain::kClientWidth, TfrmMain::kClientHeight));
    EXPECT_TRUE(area.contains(bounds.topLeft())) << bounds.x() << "," << bounds.y();
    // The window may exceed the work area only as far as the layout's own size.
    EXPECT_LE(bounds.width(), std::max(area.width(), layout.width()));
    EXPECT_LE(bounds.height(), std::max(area.height(), layout.height()));
    // The far edges are checked only when the window fits. Otherwise only its top-left corner has
    // to lie inside the area.
    if (bounds.width() <= area.width()) {
      EXPECT_LE(bounds.right(), area.right());
    }
    if (bounds.height() <= area.height()) {
      EXPECT_LE(bounds.bottom(), area.bottom());
    }
    EXPECT_FALSE(Form->grab().isNull());

    // Shutdown writes a settings file that reads back, with the window's bounds.
    CloseForm();
    TProfileFile ini(IniPath());
    std::unique_ptr<TiniConfig> saved;
    ASSERT_NO_THROW(saved = ReadConfig(ini));
    // The saved version is the one in the record. It is the defaults' "0.1.0" after a set-aside,
    // and empty when read from a file without a Details section.
    EXPECT_EQ(saved->AppVersion(), c.SetAside ? "0.1.0" : "");
    if (saved->RememberDimensions()) {
      EXPECT_EQ(QRect(saved->FormLeft(), saved->FormTop(), saved->FormWidth(), saved->FormHeight()),
                bounds);
    }
    // No NUL byte from the garbage or from the UTF-16 input is carried into the saved file.
    EXPECT_FALSE(ReadAll(IniPath()).contains('\0'));
    Form.reset();
  }
}

TEST_F(ConfigPageTest, ApplyChangesOnlyTheRecordUntilShutdownWritesIt) {
  MakeIni({"[Details]", "AppVersion=0.1.0", "AppCreator=Quennel", "[Dimensions]", "isRemember=0",
           "[User]", "SkinColor=Blue", "ErrorDur=200", "isRemember=1", "userName=Milo", "valDB=0",
           "logErrors=0", "checkUpdate=0"});
  // These snapshots of the file and the console show that Apply reaches neither.
  const QByteArray before = ReadAll(IniPath());
  StartForm();
  ShowConfigPage();
  const QStringList consoleBefore = ConsoleLines();

  // Remember Username off, Check Update on, a longer duration, then Apply.
  QTest::mouseClick(Page().cbxConfigUsername, Qt::LeftButton);
  QTest::mouseClick(Page().cbxConfigUpdate, Qt::LeftButton);
  Page().spnConfigDuration->SetValue(425);
  QTest::mouseClick(Page().btnConfigApply, Qt::LeftButton);
  EXPECT_FALSE(Form->Config->RememberUser());
  EXPECT_TRUE(Form->Config->CheckUpdate());
  EXPECT_EQ(Form->Config->ErrorDur(), 425);
  EXPECT_EQ(Form->Config->SkinColor(), "Blue");
  // Neither the file nor the console hears of it.
  EXPECT_EQ(ReadAll(IniPath()), before);
  EXPECT_EQ(ConsoleLines(), consoleBefore);

  // A login attempt changes the name in the record, but the record no longer remembers it.
  Form->LoginPage().edtLLogin->SetText(QStringLiteral("Someone"));
  Form->LoginPage().edtLPassword->SetText(QString());
  Form->LoginPage().btnLLoginClick();
  EXPECT_EQ(Form->Config->UserName(), "Someone");

  CloseForm();
  TProfileFile ini(IniPath());
  // The saved name stays "Milo". With remembering off, shutdown leaves userName as it was, as in
  // the file-level saving test.
  EXPECT_FALSE(ini.ReadBool("User", "isRemember", true));
  EXPECT_EQ(ini.ReadString("User", "userName", {}), "Milo");
  EXPECT_TRUE(ini.ReadBool("User", "checkUpdate", false));
  EXPECT_EQ(ini.ReadInteger("User", "ErrorDur", 0), 425);
}

TEST_F(ConfigPageTest, ApplyIsLostWhenTheProgramEndsWithoutClosing) {
  StartForm();
  const QByteArray before = ReadAll(IniPath());
  ShowConfigPage();
  QTest::mouseClick(Page().cbxConfigLog, Qt::LeftButton);
  QTest::mouseClick(Page().btnConfigApply, Qt::LeftButton);
  EXPECT_TRUE(Form->Config->LogErrors());
  // Destroying the window without closing it skips the shutdown save, so the applied change never
  // reaches the disk.
  Form.reset(); // no shutdown sequence
  EXPECT_EQ(ReadAll(IniPath()), before);
}

TEST_F(ConfigPageTest, AShutdownThatCannotWriteTheSettingsIsReportedAndTheWindowStays) {
  StartForm();
  const QByteArray before = ReadAll(IniPath());
  ShowConfigPage();
  QTest::mouseClick(Page().cbxConfigUpdate, Qt::LeftButton);
  QTest::mouseClick(Page().btnConfigApply, Qt::LeftButton);
  {
    // A full disk: the settings cannot be written.
    TFileSizeLimit limit(16);
    ASSERT_TRUE(limit.Active());
    // The close is refused and reported once. The window stays visible, and the file keeps its
    // previous bytes.
    Form->close();
  }
  ASSERT_EQ(Reports.size(), 1);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(ReadAll(IniPath()), before);
  // With room again, closing stores what the user set.
  Form->close();
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(TProfileFile(IniPath()).ReadBool("User", "checkUpdate", false));
}

TEST_F(ConfigPageTest, ShutdownStoresTheWindowsBoundsWhenRemembered) {
  StartForm();
  // The file created at first start remembers the bounds, so shutdown stores these values.
  Form->move(20, 25);
  Form->resize(750, 660);
  CloseForm();
  TProfileFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("Dimensions", "left", 0), 20);
  EXPECT_EQ(ini.ReadInteger("Dimensions", "top", 0), 25);
  EXPECT_EQ(ini.ReadInteger("Dimensions", "width", 0), 750);
  EXPECT_EQ(ini.ReadInteger("Dimensions", "height", 0), 660);
  // The next start puts the window back there.
  StartForm();
  EXPECT_EQ(Form->pos(), QPoint(20, 25));
  EXPECT_EQ(Form->size(), QSize(750, 660));
}

TEST_F(ConfigPageTest, ClickingASkinRepaintsEveryControlInItAndApplyRemembersIt) {
  StartForm();
  ShowConfigPage();
  // The skins share their neutral surfaces: the accent shows on the tabs, the selected item
  // and the check mark. The header is neutral: its gauge has no skin.
  const auto accented = [this] {
    return std::vector<QWidget*>{Form->pctMain, Page().lbxConfigSkins, Page().cbxConfigDimen};
  };
  const auto neutral = [this] {
    return std::vector<QWidget*>{Form->pnlMainHeader,      Page().edtConfigDB,
                                 Page().spnConfigDuration, Page().btnConfigApply,
                                 Page().cbxConfigValidate, Page().sbConfig};
  };
  // The pointer is parked at the window's bottom-right corner and focus is cleared before each set
  // of grabs. Hover and focus looks then cannot make two sets differ.
  const auto pictures = [&] {
    // Nothing shows its hot or focused look.
    QTest::mouseMove(Form.get(), QPoint(Form->width() - 2, Form->height() - 2));
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    std::vector<QImage> images;
    // Accented widgets come first, so image indexes below accented().size() are the accented ones.
    for (const auto& group : {accented(), neutral()})
      for (QWidget* w : group) images.push_back(w->grab().toImage());
    return images;
  };
  const std::vector<QImage> blue = pictures();

  // Index 2 is Orange. The click alone switches the frame's skin and the list's selection.
  ClickItem(Page().lbxConfigSkins, 2);
  EXPECT_EQ(Form->spSkinForm->SkinIndex(), 2);
  EXPECT_EQ(Page().lbxConfigSkins->ItemIndex(), 2);
  const std::vector<QImage> switched = pictures();
  // Only Apply remembers the choice.
  EXPECT_EQ(Form->Config->SkinColor(), "Blue");
  QTest::mouseClick(Page().btnConfigApply, Qt::LeftButton);
  EXPECT_EQ(Form->Config->SkinColor(), "Orange");
  // Shutdown writes the applied "Orange", which the next start reads.
  CloseForm();
  EXPECT_EQ(TProfileFile(IniPath()).ReadString("User", "SkinColor", {}), "Orange");

  // A window started in that skin looks the same as the one switched to it.
  StartForm();
  ShowConfigPage();
  EXPECT_EQ(Form->spSkinForm->SkinIndex(), 2);
  const std::vector<QImage> orange = pictures();
  // Accented images must differ from the Blue ones. Every image, neutral ones included, must match
  // the window started in Orange, so the switch leaves no control painted in the old skin.
  for (size_t i = 0; i < blue.size(); ++i) {
    if (i < accented().size()) {
      EXPECT_NE(switched[i], blue[i]) << i;
    }
    EXPECT_EQ(switched[i], orange[i]) << i;
  }
}

TEST_F(ConfigPageTest, ThePageHoldsItsControlsWithTheirTexts) {
  StartForm();
  TConfigPage& page = Page();
  EXPECT_EQ(page.lbxConfigSkins->Items(), QStringList({"Blue", "Green", "Orange", "Purple"}));
  EXPECT_EQ(page.lbxConfigSkins->toolTip(), "Skin Colour Of Application");
  // The error duration runs from 1 to 2000 in steps of 25.
  EXPECT_EQ(page.spnConfigDuration->MinValue(), 1);
  EXPECT_EQ(page.spnConfigDuration->MaxValue(), 2000);
  EXPECT_EQ(page.spnConfigDuration->Increment(), 25);
  EXPECT_TRUE(page.edtConfigDB->ReadOnly());
  EXPECT_TRUE(page.edtConfigFolder->ReadOnly());
  // The read-only folder field shows the settings file's full path with native separators.
  EXPECT_EQ(page.edtConfigFolder->Text(), QDir::toNativeSeparators(IniPath()));
  EXPECT_EQ(page.btnConfigApply->Caption(), "Apply And Save Changes");
  EXPECT_EQ(page.cbxConfigDimen->Caption(), "Remember Application Dimensions");
  EXPECT_EQ(page.cbxConfigUsername->toolTip(), "Remembers Last Username Typed");
  // Every row lies in the scroll box, in the order of the page.
  QWidget* box = page.sbConfig->Client();
  const std::vector<QWidget*> rows{
      page.lblSkinColor,      page.lbxConfigSkins,    page.lblDatabaseLocation,
      page.edtConfigDB,       page.lblConfigLocation, page.edtConfigFolder,
      page.lblConfigError,    page.spnConfigDuration, page.cbxConfigDimen,
      page.cbxConfigUsername, page.cbxConfigValidate, page.cbxConfigLog,
      page.cbxConfigUpdate,   page.btnConfigApply};
  // Each row is a direct child of the scroll box's client, has a non-empty size, and lies strictly
  // below the row before it.
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->parentWidget(), box) << i;
    EXPECT_FALSE(rows[i]->size().isEmpty()) << i;
    if (i > 0) {
      EXPECT_GT(rows[i]->y(), rows[i - 1]->y()) << i;
    }
  }
  // The scroll box uses the page's own vertical scroll bar.
  EXPECT_EQ(page.sbConfig->VScrollBar(), page.scbConfig);
}
