// The menu entry's launcher, run as a separate program on a temporary home: where it makes the
// working directory, that it makes it only once and whole, and that an administrator's
// settings come into a new one. The program it starts is replaced by a script that notes the
// folder it was started in; the installer is the real one.

#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes,
               QFileDevice::Permissions extra = QFileDevice::Permissions()) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
  f.setPermissions(f.permissions() | extra);
}

const QFileDevice::Permissions kExecutable = QFileDevice::ExeOwner | QFileDevice::ExeUser;

// A home, a folder of programs laid out as the package lays them out (the launcher beside the
// installer and the program), and an empty /etc folder.
class Launcher : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Scratch.isValid());
    QDir().mkpath(Path("bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORNS_LAUNCHER), Bin("save-the-vorns")));
    QFile::setPermissions(Bin("save-the-vorns"),
                          QFile::permissions(Bin("save-the-vorns")) | kExecutable);
    // The receipt scripts the installer copies: stand-ins, as the package's own are not here.
    WriteFile(Path("assets/jquery/dist/jquery.min.js"), "window.jQuery = {};\n");
    WriteFile(Path("assets/qrcodejs/qrcode.min.js"), "var QRCode = function () {};\n");
    UseInstaller("exec '" VORNS_INSTALL "' --assets '" + Path("assets").toUtf8() + "' \"$@\"\n");
    WriteFile(Bin("vorns"), "#!/bin/sh\npwd >>'" + Path("started").toUtf8() + "'\n", kExecutable);
    QDir().mkpath(Path("home"));
    Environment.insert(QStringLiteral("HOME"), Path("home"));
    Environment.remove(QStringLiteral("XDG_DATA_HOME"));
    Environment.insert(QStringLiteral("SAVE_THE_VORNS_SYSCONFDIR"), Path("etc"));
  }

  QString Path(const QString& relative) const { return Scratch.filePath(relative); }
  QString Bin(const QString& name) const { return Path("bin/" + name); }
  QString DefaultWorkDir() const { return Path("home/.local/share/save-the-vorns"); }

  void UseInstaller(const QByteArray& script) {
    QFile::remove(Bin("vorns-install"));
    WriteFile(Bin("vorns-install"), "#!/bin/sh\n" + script, kExecutable);
  }

  ToolRun Start() { return RunProgram(Bin("save-the-vorns"), {}, 180000, {}, Environment); }
  // The folders the stand-in program was started in, one a line.
  std::string StartedIn() const { return ReadBytes(Path("started")).toStdString(); }
  // What a start leaves in a data folder besides the working directory.
  static std::string LeftOvers(const QString& dataHome) {
    return QDir(dataHome)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QStringLiteral(".save-the-vorns"))
        .join(' ')
        .toStdString();
  }

  QTemporaryDir Scratch;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(Launcher, FirstStartMakesTheWorkingDirectoryInTheUsersDataFolder) {
  struct Case {
    const char* Name;
    QString XdgDataHome;  // empty: unset
    const char* Expected; // below the scratch folder
  };
  // A relative XDG_DATA_HOME names no folder and is ignored.
  const Case cases[] = {{"unset", QString(), "home/.local/share/save-the-vorns"},
                        {"absolute", Path("data"), "data/save-the-vorns"},
                        {"relative", "relative/data", "home/.local/share/save-the-vorns"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QDir(Path("home")).removeRecursively();
    QDir(Path("data")).removeRecursively();
    QDir().mkpath(Path("home"));
    QFile::remove(Path("started"));
    if (c.XdgDataHome.isEmpty())
      Environment.remove(QStringLiteral("XDG_DATA_HOME"));
    else
      Environment.insert(QStringLiteral("XDG_DATA_HOME"), c.XdgDataHome);

    const QString workDir = Path(QString::fromLatin1(c.Expected));
    EXPECT_TRUE(Succeeded(Start()));
    EXPECT_EQ(StartedIn(), (workDir + '\n').toStdString());
    EXPECT_TRUE(QFileInfo(workDir + "/cfg/Data.mdb").isFile());
    EXPECT_TRUE(QFileInfo(workDir + "/gen/js/jquery.min.js").isFile());
    EXPECT_FALSE(QFileInfo::exists(workDir + "/cfg/config.ini"));
    EXPECT_EQ(LeftOvers(QFileInfo(workDir).path()), "");
  }
}

TEST_F(Launcher, LaterStartsReuseTheWorkingDirectoryAsItIs) {
  ASSERT_TRUE(Succeeded(Start()));
  // The user's own data since the first start; an installer run would replace it.
  WriteFile(DefaultWorkDir() + "/cfg/Data.mdb", "the shelter's own data");
  WriteFile(DefaultWorkDir() + "/img/usr/Mine.jpg", "a picture of the user's");
  UseInstaller("echo 'installer run again' >&2\nexit 1\n");

  EXPECT_TRUE(Succeeded(Start()));
  EXPECT_EQ(StartedIn(), (DefaultWorkDir() + '\n' + DefaultWorkDir() + '\n').toStdString());
  EXPECT_EQ(ReadBytes(DefaultWorkDir() + "/cfg/Data.mdb"), "the shelter's own data");
  EXPECT_EQ(ReadBytes(DefaultWorkDir() + "/img/usr/Mine.jpg"), "a picture of the user's");
}

TEST_F(Launcher, AnAdministratorsSettingsNameTheServerOfANewWorkingDirectory) {
  const QByteArray settings = "[Database]\nServer=postgresql://vorns@db.shelter.lan:5432/vorns\n";
  WriteFile(Path("etc/config.ini"), settings);
  EXPECT_TRUE(Succeeded(Start()));
  EXPECT_EQ(StartedIn(), (DefaultWorkDir() + '\n').toStdString());
  EXPECT_EQ(ReadBytes(DefaultWorkDir() + "/cfg/config.ini"), settings);
  // The pictures and receipt files a workstation of a server needs as well.
  EXPECT_TRUE(QFileInfo(DefaultWorkDir() + "/gen/js/qrcode.min.js").isFile());
}

TEST_F(Launcher, AnInterruptedFirstStartLeavesNothingTheNextStartWouldReuse) {
  // The installer stops after its first folder, as when it is killed or the disk fills.
  UseInstaller("mkdir -p \"$1/img\"\nexit 1\n");
  const ToolRun failed = Start();
  EXPECT_TRUE(failed.Exited && failed.Status != 0);
  EXPECT_EQ(StartedIn(), "");
  EXPECT_FALSE(QFileInfo::exists(DefaultWorkDir()));
  EXPECT_EQ(LeftOvers(Path("home/.local/share")), "");

  UseInstaller("exec '" VORNS_INSTALL "' --assets '" + Path("assets").toUtf8() + "' \"$@\"\n");
  EXPECT_TRUE(Succeeded(Start()));
  EXPECT_TRUE(QFileInfo(DefaultWorkDir() + "/cfg/Data.mdb").isFile());
}

} // namespace
