/*
 * Moves the application settings between TiniConfig records and a profile file. Each read or save
 * goes through a separate TProfileFile object on the same file name, held inside BeginUpdate and
 * EndUpdate. Defaults come from one list of writes, used both to create the file and, on a scratch
 * object tied to no file, to build a record. Reading fills absent keys with its own defaults, and
 * these are not the creation values.
 */
#include "app/ini_config.h"

#include "platform/profile_file.h"

#include <QStringList>

namespace {
const QString kDetails = QStringLiteral("Details");
const QString kDimensions = QStringLiteral("Dimensions");
const QString kUser = QStringLiteral("User");

// Runs a sequence of writes as one save of the file: on a second object of the same file, so
// that an exception half-way destroys it inside its update and drops every pending write,
// leaving the file as it was and the caller's object untouched.
template <class Writes> void SaveAsOne(const TProfileFile& file, Writes writes) {
  TProfileFile batch(file.FileName());
  batch.BeginUpdate();
  writes(batch);
  batch.EndUpdate();
}
} // namespace

// The setters only fill the record; nothing reaches a file until WriteConfig.
void TiniConfig::SetDetails(const QString& appVersion, const QString& appCreator) {
  FAppVersion = appVersion;
  FAppCreator = appCreator;
}

void TiniConfig::SetDimensions(bool remember, qint32 left, qint32 top, qint32 width,
                               qint32 height) {
  FRememberDimensions = remember;
  FFormLeft = left;
  FFormTop = top;
  FFormWidth = width;
  FFormHeight = height;
}

void TiniConfig::SetUserSettings(const QString& skinColor, const QString& databasePath,
                                 const QString& configPath, qint32 errorDur, bool rememberUser,
                                 bool validateDB, bool logErrors, bool checkUpdate) {
  FSkinColor = skinColor;
  FDatabasePath = databasePath;
  FConfigPath = configPath;
  FErrorDur = errorDur;
  FRememberUser = rememberUser;
  FValidateDB = validateDB;
  FLogErrors = logErrors;
  FCheckUpdate = checkUpdate;
}

void TiniConfig::SetRememberDimensions(bool remember) {
  FRememberDimensions = remember;
}

void TiniConfig::SetUserName(const QString& userName) {
  FUserName = userName;
}

void TiniConfig::SetDatabaseServer(const QString& uri) {
  FDatabaseServer = uri;
}

namespace {
// Every key with its creation value, in the file's key order.
void WriteDefaultKeys(TProfileFile& ini, const TConfigCreation& creation) {
  // AppVersion, AppCreator, the skin colour and the error duration are fixed values; only the form
  // bounds and the two paths come from `creation`.
  ini.WriteString(kDetails, QStringLiteral("AppVersion"), QStringLiteral("0.1.0"));
  ini.WriteString(kDetails, QStringLiteral("AppCreator"), QStringLiteral("Quennel"));
  // isRemember appears in both Dimensions and User with opposite starting values: true for the
  // window bounds, false for the user name.
  ini.WriteBool(kDimensions, QStringLiteral("isRemember"), true);
  ini.WriteInteger(kDimensions, QStringLiteral("left"), creation.Left);
  ini.WriteInteger(kDimensions, QStringLiteral("top"), creation.Top);
  ini.WriteInteger(kDimensions, QStringLiteral("width"), creation.Width);
  ini.WriteInteger(kDimensions, QStringLiteral("height"), creation.Height);
  ini.WriteString(kUser, QStringLiteral("SkinColor"), QStringLiteral("Blue"));
  ini.WriteString(kUser, QStringLiteral("DatabasePath"), creation.DatabasePath);
  ini.WriteString(kUser, QStringLiteral("ConfigPath"), creation.ConfigPath);
  // ErrorDur starts at 200, while a file that lacks it reads as 0.
  ini.WriteInteger(kUser, QStringLiteral("ErrorDur"), 200);
  ini.WriteBool(kUser, QStringLiteral("isRemember"), false);
  // The remembered user name starts empty, with remembering off.
  ini.WriteString(kUser, QStringLiteral("userName"), QString());
  ini.WriteBool(kUser, QStringLiteral("valDB"), false);
  ini.WriteBool(kUser, QStringLiteral("logErrors"), false);
  ini.WriteBool(kUser, QStringLiteral("checkUpdate"), false);
}

// The record from the keys `ini` holds, with the reading defaults for absent ones.
std::unique_ptr<TiniConfig> ReadRecord(const TProfileFile& ini) {
  // Absent keys read as empty text, as zero, or as true for every flag. A file lacking the User
  // section therefore turns on remembering, validation, error logging and update checks.
  auto config = std::make_unique<TiniConfig>();
  config->SetDetails(ini.ReadString(kDetails, QStringLiteral("AppVersion"), {}),
                     ini.ReadString(kDetails, QStringLiteral("AppCreator"), {}));
  config->SetDimensions(ini.ReadBool(kDimensions, QStringLiteral("isRemember"), true),
                        ini.ReadInteger(kDimensions, QStringLiteral("left"), 0),
                        ini.ReadInteger(kDimensions, QStringLiteral("top"), 0),
                        ini.ReadInteger(kDimensions, QStringLiteral("width"), 0),
                        ini.ReadInteger(kDimensions, QStringLiteral("height"), 0));
  config->SetUserSettings(ini.ReadString(kUser, QStringLiteral("SkinColor"), {}),
                          ini.ReadString(kUser, QStringLiteral("DatabasePath"), {}),
                          ini.ReadString(kUser, QStringLiteral("ConfigPath"), {}),
                          ini.ReadInteger(kUser, QStringLiteral("ErrorDur"), 0),
                          ini.ReadBool(kUser, QStringLiteral("isRemember"), true),
                          ini.ReadBool(kUser, QStringLiteral("valDB"), true),
                          ini.ReadBool(kUser, QStringLiteral("logErrors"), true),
                          ini.ReadBool(kUser, QStringLiteral("checkUpdate"), true));
  config->SetUserName(ini.ReadString(kUser, QStringLiteral("Username"), {}));
  // The server address is the only value trimmed of surrounding white space, and the only one read
  // from the Database section.
  config->SetDatabaseServer(
      ini.ReadString(QStringLiteral("Database"), QStringLiteral("Server"), {}).trimmed());
  return config;
}
} // namespace

void WriteConfigDefaults(TProfileFile& file, const TConfigCreation& creation) {
  SaveAsOne(file, [&](TProfileFile& ini) { WriteDefaultKeys(ini, creation); });
}

std::unique_ptr<TiniConfig> DefaultConfig(const TConfigCreation& creation) {
  // The same writes into an update of no file, dropped unsaved with the object.
  TProfileFile scratch{QString()};
  scratch.BeginUpdate();
  WriteDefaultKeys(scratch, creation);
  // ReadRecord reads back the pending writes, so the record holds the creation values rather than
  // the reading defaults.
  return ReadRecord(scratch);
}

std::unique_ptr<TiniConfig> ReadConfig(const TProfileFile& file) {
  // Every key from one reading of the file: one version of it, and one open instead of one
  // per key. The update changes nothing, so its end saves nothing.
  TProfileFile ini(file.FileName());
  ini.BeginUpdate();
  auto config = ReadRecord(ini);
  ini.EndUpdate();
  return config;
}

void WriteConfig(TProfileFile& file, const TiniConfig& config) {
  SaveAsOne(file, [&](TProfileFile& ini) {
    ini.WriteString(kDetails, QStringLiteral("AppVersion"), config.AppVersion());
    ini.WriteString(kDetails, QStringLiteral("AppCreator"), config.AppCreator());
    // DatabasePath and ConfigPath are not written here, so the file keeps whatever paths it
    // already holds.
    ini.WriteBool(kDimensions, QStringLiteral("isRemember"), config.RememberDimensions());
    ini.WriteInteger(kDimensions, QStringLiteral("left"), config.FormLeft());
    ini.WriteInteger(kDimensions, QStringLiteral("top"), config.FormTop());
    ini.WriteInteger(kDimensions, QStringLiteral("width"), config.FormWidth());
    ini.WriteInteger(kDimensions, QStringLiteral("height"), config.FormHeight());
    ini.WriteString(kUser, QStringLiteral("SkinColor"), config.SkinColor());
    ini.WriteInteger(kUser, QStringLiteral("ErrorDur"), config.ErrorDur());
    ini.WriteBool(kUser, QStringLiteral("isRemember"), config.RememberUser());
    // With remembering off, the stored name is left in the file as it is, not cleared.
    if (config.RememberUser())
      ini.WriteString(kUser, QStringLiteral("userName"), config.UserName());
    ini.WriteBool(kUser, QStringLiteral("valDB"), config.ValidateDB());
    ini.WriteBool(kUser, QStringLiteral("logErrors"), config.LogErrors());
    ini.WriteBool(kUser, QStringLiteral("checkUpdate"), config.CheckUpdate());
  });
}

int SkinIndexOfColor(const QString& skinColor) {
  static const QStringList kColors{QStringLiteral("Blue"), QStringLiteral("Green"),
                                   QStringLiteral("Orange")};
  // An exact, case-sensitive match gives 0, 1 or 2; any other text, "blue" included, gives 3.
  // Example: "Orange" gives 2, an empty string gives 3.
  const int index = int(kColors.indexOf(skinColor));
  return index >= 0 ? index : 3;
}
