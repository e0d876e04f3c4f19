// The settings file service on real files in a temporary folder.

#include "file_size_limit.h"
#include "platform/platform_error.h"
#include "platform/profile_file.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A missing or unreadable file yields the marker text instead of an empty array, so a test that
// expects the file untouched cannot pass merely because the file is gone.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// On failure the ASSERT macros leave only this helper; the calling test goes on with the failure
// recorded.
void WriteAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(data), data.size());
}

// Each test gets a fresh temporary folder, removed with the fixture, and a path in it to a file
// that does not exist yet.
class ProfileFileTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // The member order matters: dir is constructed before path, so filePath is asked of a folder
  // that already exists.
  QString path = dir.filePath(QStringLiteral("config.ini"));
};

TEST_F(ProfileFileTest, CreatesTheFileOnFirstWriteAndReadsValuesBack) {
  TProfileFile ini(path);
  EXPECT_EQ(ini.ReadString("User", "SkinColor", "dflt"), "dflt");
  EXPECT_FALSE(QFile::exists(path)) << "reading must not create the file";

  ini.WriteString("Details", "AppVersion", "0.1.0");
  ini.WriteBool("Dimensions", "isRemember", true);
  ini.WriteInteger("Dimensions", "left", -12);
  ini.WriteString("User", "userName", "");
  ini.WriteString("User", "DatabasePath", "/home/a b/cfg/Data.mdb");
  ini.WriteBool("User", "valDB", false);
  // The value holds a non-ASCII letter, quotes, '=' and ';', and must come back verbatim, so none
  // of these may be quoted on write or taken as a comment or separator after the first '='.
  ini.WriteString("User", "Motto", QString::fromUtf8("Tür = \"offen\" ; ja"));

  // A second object sees what the first wrote: nothing is cached.
  const TProfileFile other(path);
  EXPECT_EQ(other.ReadString("Details", "AppVersion", ""), "0.1.0");
  EXPECT_TRUE(other.ReadBool("Dimensions", "isRemember", false));
  EXPECT_EQ(other.ReadInteger("Dimensions", "left", 0), -12);
  EXPECT_EQ(other.ReadString("User", "userName", "dflt"), "") << "an empty value is a value";
  EXPECT_TRUE(other.ValueExists("User", "userName"));
  EXPECT_EQ(other.ReadString("User", "DatabasePath", ""), "/home/a b/cfg/Data.mdb");
  EXPECT_FALSE(other.ReadBool("User", "valDB", true));
  EXPECT_EQ(other.ReadString("User", "Motto", ""), QString::fromUtf8("Tür = \"offen\" ; ja"));
  EXPECT_EQ(other.ReadString("User", "missing", "dflt"), "dflt");
  EXPECT_EQ(other.ReadString("Nowhere", "left", "dflt"), "dflt");
  EXPECT_FALSE(other.SectionExists("Nowhere"));
  // A section written as "User" is found as "USER".
  EXPECT_TRUE(other.SectionExists("USER"));
}

TEST_F(ProfileFileTest, WritesCrLfLinesInFirstWrittenOrderAndReplacesValuesInPlace) {
  TProfileFile ini(path);
  ini.WriteString("Details", "AppVersion", "0.1.0");
  ini.WriteString("Details", "AppCreator", "Quennel");
  ini.WriteBool("Dimensions", "isRemember", true);
  ini.WriteInteger("Dimensions", "left", 10);
  ini.WriteString("User", "SkinColor", "Blue");
  // Later writes change values where they stand and add keys to their own section.
  ini.WriteInteger("Dimensions", "LEFT", 20);
  ini.WriteInteger("Dimensions", "top", 30);
  // The lowercase "details" finds the existing [Details] section, so the new value replaces the
  // old line instead of starting a second section.
  ini.WriteString("details", "AppVersion", "0.2.0");

  // Sections appear in the order they were first written, separated by one empty line. Headers and
  // keys keep their first-written case, so the later LEFT write changed only the value of "left".
  EXPECT_EQ(ReadAll(path), QByteArray("[Details]\r\n"
                                      "AppVersion=0.2.0\r\n"
                                      "AppCreator=Quennel\r\n"
                                      "\r\n"
                                      "[Dimensions]\r\n"
                                      "isRemember=1\r\n"
                                      "left=20\r\n"
                                      "top=30\r\n"
                                      "\r\n"
                                      "[User]\r\n"
                                      "SkinColor=Blue\r\n"));
}

TEST_F(ProfileFileTest, MatchesSectionAndKeyNamesWithoutRegardToCase) {
  TProfileFile ini(path);
  ini.WriteString("User", "userName", "mira");
  EXPECT_EQ(ini.ReadString("user", "Username", ""), "mira");
  EXPECT_EQ(ini.ReadString("USER", "USERNAME", ""), "mira");

  // The second write matches the existing key without regard to case and replaces its value, yet
  // leaves the key's spelling as "userName".
  ini.WriteString("USER", "Username", "Mira Two");
  EXPECT_EQ(ReadAll(path), QByteArray("[User]\r\nuserName=Mira Two\r\n"))
      << "one key, keeping the case it was first written in";
}

TEST_F(ProfileFileTest, ReadsLfOnlyFilesWithJunkLinesAndKeepsThemOnRewrite) {
  // The file has a UTF-8 byte order mark, a comment line, a key before any section, spaces around
  // a key and value, lines without '=', a header without ']', an empty key, a header padded inside
  // its brackets, two [User] sections, and a last line with no line end.
  WriteAll(path, "\xEF\xBB\xBF; written by hand\n"
                 "orphan=before any section\n"
                 "[Dimensions]\n"
                 "  isRemember =  0  \n"
                 "this line is junk\n"
                 "width=abc\n"
                 "height=12abc\n"
                 "top=99999999999\n"
                 "left=+7\n"
                 "isRemember=1\n"
                 "[User\n"
                 "=no key\n"
                 "[ User ]\r\n"
                 "checkUpdate=-3\n"
                 "SkinColor=Green\n"
                 "[User]\n"
                 "SkinColor=Orange"); // no final line end
  TProfileFile ini(path);
  // The padded line reads as isRemember=0 once key and value are trimmed, and because it comes
  // first it hides the later isRemember=1.
  EXPECT_FALSE(ini.ReadBool("Dimensions", "isRemember", true)) << "the first of two keys wins";
  // A value that is not a whole integer ("abc", "12abc") or does not fit an int ("99999999999")
  // gives the default, while a leading '+' is accepted.
  EXPECT_EQ(ini.ReadInteger("Dimensions", "width", 5), 5);
  EXPECT_EQ(ini.ReadInteger("Dimensions", "height", 5), 5);
  EXPECT_EQ(ini.ReadInteger("Dimensions", "top", 5), 5) << "out of range";
  EXPECT_EQ(ini.ReadInteger("Dimensions", "left", 5), 7);
  // "[ User ]" is trimmed to User, so checkUpdate=-3 is found there, and ReadBool takes any
  // nonzero integer as true.
  EXPECT_TRUE(ini.ReadBool("User", "checkUpdate", false)) << "any nonzero integer";
  EXPECT_EQ(ini.ReadString("User", "SkinColor", ""), "Green") << "the first section wins";
  // A key above the first header belongs to no section and cannot be reached, even with an empty
  // section name.
  EXPECT_EQ(ini.ReadString("", "orphan", "dflt"), "dflt");
  EXPECT_FALSE(ini.ValueExists("Dimensions", "this line is junk"));

  ini.WriteString("User", "userName", "x");
  // Every line is kept byte for byte, the byte order mark included, apart from line ends, which
  // become CRLF; the last line also gains one. The new key goes to the end of the first [User]
  // section, ahead of the second header.
  EXPECT_EQ(ReadAll(path), QByteArray("\xEF\xBB\xBF; written by hand\r\n"
                                      "orphan=before any section\r\n"
                                      "[Dimensions]\r\n"
                                      "  isRemember =  0  \r\n"
                                      "this line is junk\r\n"
                                      "width=abc\r\n"
                                      "height=12abc\r\n"
                                      "top=99999999999\r\n"
                                      "left=+7\r\n"
                                      "isRemember=1\r\n"
                                      "[User\r\n"
                                      "=no key\r\n"
                                      "[ User ]\r\n"
                                      "checkUpdate=-3\r\n"
                                      "SkinColor=Green\r\n"
                                      "userName=x\r\n"
                                      "[User]\r\n"
                                      "SkinColor=Orange\r\n"));
}

TEST_F(ProfileFileTest, AnUpdateSavesItsWritesOnceAtItsEnd) {
  TProfileFile ini(path);
  ini.WriteString("User", "userName", "old");
  const QByteArray before = ReadAll(path);

  // Updates nest: writes stay in memory until the EndUpdate that matches the first BeginUpdate.
  ini.BeginUpdate();
  ini.WriteString("User", "userName", "new");
  ini.BeginUpdate();
  ini.WriteInteger("Dimensions", "left", 4);
  ini.EndUpdate();
  EXPECT_EQ(ini.ReadString("User", "userName", ""), "new") << "reads see the pending writes";
  EXPECT_EQ(ReadAll(path), before) << "nothing saved before the outermost end";
  ini.EndUpdate();
  // One save holds both pending writes.
  EXPECT_EQ(ReadAll(path), QByteArray("[User]\r\nuserName=new\r\n\r\n[Dimensions]\r\nleft=4\r\n"));

  // A failed save drops the pending writes and leaves the object usable.
  TProfileFile nowhere(dir.filePath("missing/config.ini"));
  // The folder "missing" does not exist, so the save at EndUpdate fails and throws.
  nowhere.BeginUpdate();
  nowhere.WriteString("User", "userName", "x");
  EXPECT_THROW(nowhere.EndUpdate(), EProfileFileError);
  EXPECT_EQ(nowhere.ReadString("User", "userName", "none"), "none");

  // Destroyed inside an update: as if the program had stopped there.
  {
    // This object is destroyed with its update still open. The read on ini below still finds
    // "new", which shows that the pending write was never saved.
    TProfileFile abandoned(path);
    abandoned.BeginUpdate();
    abandoned.WriteString("User", "userName", "lost");
  }
  EXPECT_EQ(ini.ReadString("User", "userName", ""), "new");
}

TEST_F(ProfileFileTest, RefusesNamesAndValuesThatWouldBreakTheFile) {
  TProfileFile ini(path);
  ini.WriteString("User", "userName", "kept");
  const QByteArray before = ReadAll(path);
  // Each case would break the line structure on reading back. A line end in a value or section
  // could start a new header or key, an empty or ']'-holding section name cannot be written as a
  // header, and an empty key, a key with '=', a key starting with ';' or a key with leading spaces
  // would read back as something else.
  const struct {
    const char *Section, *Key, *Value;
  } cases[] = {
      {"User", "userName", "bob\r\n[User]\r\nSkinColor=Blue"},
      {"User", "userName", "bob\nx"},
      {"", "userName", "v"},
      {"Us]er", "userName", "v"},
      {"User", "", "v"},
      {"User", "a=b", "v"},
      {"User", ";note", "v"},
      {"User", " padded", "v"},
      {"Us\ner", "k", "v"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ini.WriteString(c.Section, c.Key, c.Value), EProfileFileError)
        << c.Section << " / " << c.Key;
  }
  // Refused writes leave no trace: the file is byte for byte as before.
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ProfileFileTest, AFailedSaveRaisesNamingTheFileAndKeepsTheOldContent) {
  // A read-only folder: the temporary file cannot be made.
  const QString cfg = dir.filePath("cfg");
  ASSERT_TRUE(QDir().mkpath(cfg));
  const QString file = cfg + "/config.ini";
  WriteAll(file, "[User]\r\nuserName=old\r\n");
  // The parent folder stays writable so that the fixture can remove it. The file itself stays
  // writable by its owner, so the failure shows that a save does not write into the existing file
  // in place.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(cfg,
                        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  {
    TUnprivileged guard;
    TProfileFile ini(file);
    EXPECT_EQ(ini.ReadString("User", "userName", ""), "old");
    try {
      ini.WriteString("User", "userName", "new");
      ADD_FAILURE() << "the write into a read-only folder succeeded";
    } catch (const EProfileFileError& e) {
      // The error message must contain the full path of the file.
      EXPECT_NE(std::string(e.what()).find(file.toStdString()), std::string::npos) << e.what();
    }
  }
  // Write permission on the folder is given back so that the folder can be listed here and removed
  // with the fixture.
  QFile::setPermissions(cfg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ReadAll(file), QByteArray("[User]\r\nuserName=old\r\n"));
  // Hidden entries are listed too, so that a leftover dot-named temporary file would be caught.
  EXPECT_EQ(QDir(cfg).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});

  // A folder that does not exist is not created.
  TProfileFile nowhere(dir.filePath("missing/config.ini"));
  EXPECT_THROW(nowhere.WriteString("User", "userName", "x"), EProfileFileError);
  EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

TEST_F(ProfileFileTest, AFullDiskLeavesTheOldFileWhole) {
  QByteArray old = "[User]\r\n";
  // Each line is 12 to 14 bytes, so the file is 8 + 10·12 + 90·13 + 100·14 = 2698 bytes, well past
  // the 1024-byte limit set below.
  for (int i = 0; i < 200; ++i) old += "key" + QByteArray::number(i) + "=value\r\n";
  WriteAll(path, old);
  TProfileFile ini(path);

  // A file size limit makes every write past it fail, as a full disk does.
  TFileSizeLimit limit(1024);
  // Without an active limit no write would fail and the test would prove nothing.
  ASSERT_TRUE(limit.Active());
  EXPECT_THROW(ini.WriteString("User", "key7", "changed"), EProfileFileError);
  // The limit is lifted before the checks below, so that reading back and cleaning up are not
  // affected by it.
  limit.Lift();

  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"})
      << "no temporary file left behind";
}

TEST_F(ProfileFileTest, RefusesFilesItCannotOrShouldNotRead) {
  // Too large for a settings file: refused instead of read into memory.
  WriteAll(path, QByteArray(TProfileFile::kMaxFileSize + 1, 'x'));
  TProfileFile big(path);
  EXPECT_THROW(big.ReadString("User", "userName", ""), EProfileFileError);
  EXPECT_THROW(big.WriteString("User", "userName", "x"), EProfileFileError);
  // The oversized file is neither truncated nor rewritten by the refused write.
  EXPECT_EQ(QFile(path).size(), TProfileFile::kMaxFileSize + 1);

  // A folder where the file should be.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("folder.ini")));
  TProfileFile folder(dir.filePath("folder.ini"));
  // A path naming a folder fails both when reading and when writing.
  EXPECT_THROW(folder.ReadString("User", "userName", ""), EProfileFileError);
  EXPECT_THROW(folder.WriteString("User", "userName", "x"), EProfileFileError);

  // A pipe would keep the reader waiting for a writer: refused without opening it.
  const QString pipe = dir.filePath("pipe.ini");
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_THROW(TProfileFile(pipe).ReadString("User", "userName", ""), EProfileFileError);

  // Binary content (NUL characters) is no settings file: neither read nor edited.
  const QByteArray binary("[User]\r\nuserName=a\0b\r\n", 22);
  WriteAll(path, binary);
  TProfileFile nul(path);
  EXPECT_THROW(nul.ReadString("User", "userName", ""), EProfileFileError);
  EXPECT_THROW(nul.WriteString("User", "userName", "x"), EProfileFileError);
  EXPECT_EQ(ReadAll(path), binary);
}

// A file saved as UTF-16 (Notepad's "Unicode"), either byte order, reads as its text, and the
// next write saves it as 8-bit text with the value changed.
TEST_F(ProfileFileTest, ReadsUtf16FilesWithAByteOrderMarkAndRewritesThemAsEightBitText) {
  // U+00EB is a non-ASCII letter, which becomes the two bytes C3 AB once the file is saved again
  // as UTF-8.
  const QString text = QStringLiteral("[User]\r\nuserName=Zo\u00EB\r\nSkinColor=Green\r\n");
  for (const bool littleEndian : {true, false}) {
    SCOPED_TRACE(littleEndian ? "little-endian" : "big-endian");
    // Each pass starts with the byte order mark for its byte order.
    QByteArray data(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    for (const QChar c : text) {
      // Every character of the text is one UTF-16 code unit, split here into its high and low
      // byte. For example, U+00EB gives EB 00 in little-endian order and 00 EB in big-endian
      // order.
      const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
      data += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                           : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    WriteAll(path, data);
    TProfileFile ini(path);
    EXPECT_EQ(ini.ReadString("User", "userName", ""), QStringLiteral("Zo\u00EB"));
    ini.WriteString("User", "SkinColor", "Blue");
    // The rewrite drops the UTF-16 byte order mark and writes UTF-8 with no byte order mark,
    // changing only the SkinColor value.
    EXPECT_EQ(ReadAll(path), QByteArray("[User]\r\nuserName=Zo\xC3\xAB\r\nSkinColor=Blue\r\n"));
  }
}

} // namespace
