#include "app/config_page.h"

#include "app/app_state.h"
#include "app/form_builder.h"
#include "app/ini_config.h"
#include "app/page_shell.h"
#include "app/vorns_application.h"
#include "app/work_path.h"
#include "platform/platform_error.h"
#include "platform/profile_file.h"
#include "skin/controls/button.h"
#include "skin/controls/check_radio_box.h"
#include "skin/controls/edit.h"
#include "skin/controls/label.h"
#include "skin/controls/list_box.h"
#include "skin/controls/page_control.h"
#include "skin/controls/scroll_bar.h"
#include "skin/controls/scroll_box.h"
#include "skin/controls/spin_edit.h"
#include "skin/data/skin_data.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {
// The scroll box below the page's header, its bar at its right.
constexpr int kBoxLeft = 12;
constexpr int kBoxTop = 48;
constexpr int kBoxWidth = 460;
constexpr int kBarWidth = 19;
// The rows inside the box.
constexpr int kLeft = 8;
constexpr int kFieldWidth = 420;
constexpr int kLabelHeight = 18;
constexpr int kFieldHeight = 21;
constexpr int kCheckHeight = 25;
constexpr int kCheckStep = 27;

TspSkinStdLabel* RowLabel(QWidget* parent, const char* name, const QString& caption, int y,
                          TspSkinData* skin) {
  return NewLabel(parent, name, {kLeft, y, 200, kLabelHeight}, skin, caption);
}

TspSkinEdit* PathEdit(QWidget* parent, const char* name, const QString& hint, int y,
                      TspSkinData* skin) {
  auto* edit = NewControl<TspSkinEdit>(parent, name, {kLeft, y, kFieldWidth, kFieldHeight}, skin);
  edit->SetReadOnly(true);
  edit->setToolTip(hint);
  return edit;
}

TspSkinCheckRadioBox* CheckBox(QWidget* parent, const char* name, const QString& caption,
                               const QString& hint, int y, TspSkinData* skin) {
  auto* box =
      NewControl<TspSkinCheckRadioBox>(parent, name, {kLeft, y, kFieldWidth, kCheckHeight}, skin);
  box->SetCaption(caption);
  if (!hint.isEmpty()) box->setToolTip(hint);
  return box;
}

// The largest window the desktop holds: all its screens together, as the platform limits a
// window's size, yet never less than the layout's own size. None without a screen.
QSize LargestWindow(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return screen->virtualSize().expandedTo(window.size());
}

// The window's bounds from the settings, top, left, height and width in that order. A
// width or height below 1 (a file that lacks them reads 0) would leave no window to see:
// that side keeps the size it has. One larger than the desktop (a screen since removed, a
// hand-edited file) could not be seen whole, and a huge one not even painted: it shrinks
// to the desktop's.
void ApplyBounds(QWidget& window, const TiniConfig& config) {
  const QSize largest = LargestWindow(window);
  window.move(window.x(), config.FormTop());
  window.move(config.FormLeft(), window.y());
  if (config.FormHeight() > 0)
    window.resize(window.width(), std::min(config.FormHeight(), largest.height()));
  if (config.FormWidth() > 0)
    window.resize(std::min(config.FormWidth(), largest.width()), window.height());
}

// A remembered position may lie off every screen (a screen since removed, a hand-edited
// file): the window goes to the work area of the screen its top-left corner is on (else
// the screen it is on), inside it where it fits, else at the area's top-left corner.
void KeepOnScreen(QWidget& window) {
  const QRect bounds = window.geometry();
  const QScreen* screen = QGuiApplication::screenAt(bounds.topLeft());
  if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const auto place = [](qint64 at, qint64 length, qint64 start, qint64 areaLength) {
    return int(std::clamp(at, start, std::max(start, start + areaLength - length)));
  };
  window.move(place(bounds.x(), bounds.width(), area.x(), area.width()),
              place(bounds.y(), bounds.height(), area.y(), area.height()));
}

// Keeps an unreadable settings file beside the new one, so that nothing in it is lost.
QString SetAside(const QString& path) {
  QString kept = path + QStringLiteral(".bad");
  for (int n = 1; QFileInfo::exists(kept); ++n) kept = path + QStringLiteral(".bad%1").arg(n);
  if (!QFile::rename(path, kept))
    throw EProfileFileError("Cannot set aside the unreadable settings file " +
                            QDir::toNativeSeparators(path).toStdString());
  return kept;
}
} // namespace

TConfigPage::TConfigPage(TPageShell& shell, TspSkinTabSheet* sheet) : FShell(shell) {
  TspSkinData* skin = shell.SkinData();
  lblConfigHeader = AddPageHeader(sheet, "lblConfigHeader", QStringLiteral("Configuration"), skin);
  sbConfig =
      NewControl<TspSkinScrollBox>(sheet, "sbConfig", {kBoxLeft, kBoxTop, kBoxWidth, 400}, skin);
  scbConfig = new TspSkinScrollBar(sheet);
  scbConfig->SetKind(TspScrollBarKind::sbVertical);
  PlaceControl(scbConfig, "scbConfig", {kBoxLeft + kBoxWidth, kBoxTop, kBarWidth, 400}, skin);
  sbConfig->SetVScrollBar(scbConfig);
  // The box takes the page's height; its bar shows when the rows do not fit.
  WhenResized(sheet, [this, sheet] {
    const int height = std::max(sheet->height() - kBoxTop - 12, 0);
    sbConfig->resize(kBoxWidth, height);
    scbConfig->resize(kBarWidth, height);
  });

  QWidget* box = sbConfig->Client();
  lblSkinColor = RowLabel(box, "lblSkinColor", QStringLiteral("Skin Colour"), 8, skin);
  lbxConfigSkins = NewControl<TspSkinListBox>(box, "lbxConfigSkins", {kLeft, 28, 200, 88}, skin);
  lbxConfigSkins->SetItems({QStringLiteral("Blue"), QStringLiteral("Green"),
                            QStringLiteral("Orange"), QStringLiteral("Purple")});
  lbxConfigSkins->SetItemIndex(0);
  lbxConfigSkins->setToolTip(QStringLiteral("Skin Colour Of Application"));

  lblDatabaseLocation =
      RowLabel(box, "lblDatabaseLocation", QStringLiteral("Database Location"), 126, skin);
  edtConfigDB =
      PathEdit(box, "edtConfigDB", QStringLiteral("Location Of Database At Runtime"), 146, skin);
  lblConfigLocation =
      RowLabel(box, "lblConfigLocation", QStringLiteral("Config Location"), 177, skin);
  edtConfigFolder = PathEdit(box, "edtConfigFolder",
                             QStringLiteral("Location Of Config File At Runtime"), 197, skin);

  lblConfigError = RowLabel(box, "lblConfigError", QStringLiteral("Error Duration"), 228, skin);
  spnConfigDuration =
      NewControl<TspSkinSpinEdit>(box, "spnConfigDuration", {kLeft, 248, 120, kFieldHeight}, skin);
  spnConfigDuration->SetMinValue(1);
  spnConfigDuration->SetMaxValue(2000);
  spnConfigDuration->SetIncrement(25);
  spnConfigDuration->SetValue(200);

  int y = 282;
  const auto nextRow = [&y] {
    const int row = y;
    y += kCheckStep;
    return row;
  };
  cbxConfigDimen =
      CheckBox(box, "cbxConfigDimen", QStringLiteral("Remember Application Dimensions"),
               QStringLiteral("Remember Dimensions Of The Form On Restart"), nextRow(), skin);
  cbxConfigUsername = CheckBox(box, "cbxConfigUsername", QStringLiteral("Remember Username"),
                               QStringLiteral("Remembers Last Username Typed"), nextRow(), skin);
  cbxConfigValidate = CheckBox(box, "cbxConfigValidate",
                               QStringLiteral("Validate Database on Start"), {}, nextRow(), skin);
  cbxConfigLog =
      CheckBox(box, "cbxConfigLog", QStringLiteral("Log All Errors To File"), {}, nextRow(), skin);
  cbxConfigUpdate = CheckBox(box, "cbxConfigUpdate", QStringLiteral("Check Update On Start"), {},
                             nextRow(), skin);

  btnConfigApply = NewControl<TspSkinButton>(box, "btnConfigApply", {kLeft, y + 6, 200, 25}, skin);
  btnConfigApply->SetCaption(QStringLiteral("Apply And Save Changes"));

  // The skinned hint shows these in bold above a control's hint.
  lbxConfigSkins->SetHintTitle(QStringLiteral("Skin Colour"));
  spnConfigDuration->SetHintTitle(QStringLiteral("Error Duration"));
  cbxConfigDimen->SetHintTitle(QStringLiteral("Remember Application Dimensions"));
  cbxConfigUsername->SetHintTitle(QStringLiteral("Remember Username"));
  cbxConfigValidate->SetHintTitle(QStringLiteral("Validate Database"));
  cbxConfigLog->SetHintTitle(QStringLiteral("Log All Errors To File"));

  btnConfigApply->OnClick = [this](QObject*) { btnConfigApplyClick(); };
  lbxConfigSkins->OnListBoxClick = [this](QObject*) { lbxConfigSkinsListBoxClick(); };
}

void TConfigPage::LoadConfig(const QString& path) {
  // 1. The settings-file object; no file is touched yet.
  FShell.SettingsFile() = std::make_unique<TProfileFile>(path);
  TProfileFile& ini = *FShell.SettingsFile();
  // 2. The folder, once; a failed creation is not reported.
  const QString folder = WorkPath(QStringLiteral("cfg"));
  if (!QFileInfo::exists(folder) && QDir().mkdir(folder))
    FShell.LogMessage(QStringLiteral("Created Configuration Directory Successfully!"));
  // 3. The file, created with its defaults when missing. A full disk or a read-only folder
  // must not keep anyone from logging in: the window then goes on with the values the file
  // would have held, and says that they stay unsaved.
  std::unique_ptr<TiniConfig> unsaved;
  const auto create = [&] {
    FShell.LogMessage(QStringLiteral("Creating Ini File at ") + path);
    TConfigCreation creation;
    creation.Left = FShell.Window().x();
    creation.Top = FShell.Window().y();
    creation.Width = FShell.Window().width();
    creation.Height = FShell.Window().height();
    creation.DatabasePath = NativeWorkPath(QStringLiteral("cfg/Data.mdb"));
    creation.ConfigPath = NativeWorkPath(QStringLiteral("cfg/config.ini"));
    try {
      WriteConfigDefaults(ini, creation);
    } catch (const EProfileFileError& error) {
      const QString message =
          QString::fromLocal8Bit(error.what()) + QStringLiteral(". Settings will not be saved.");
      FShell.LogMessage(message);
      TVornsApplication::ReportException(message);
      unsaved = DefaultConfig(creation);
    }
    edtConfigDB->SetText(creation.DatabasePath);
    if (!unsaved) FShell.LogMessage(QStringLiteral("Set Config Variables"));
  };
  if (QFileInfo::exists(path)) {
    FShell.LogMessage(QStringLiteral("Config File Found at ") +
                      NativeWorkPath(QStringLiteral("cfg/config.ini")));
  } else {
    create();
  }
  // 4. The record. A file that cannot be read (too large, no text) would end start-up here
  // and be read again, in vain, at every start: it is kept aside, said so, and the program
  // goes on with a new file of the defaults.
  try {
    FShell.Settings() = unsaved ? std::move(unsaved) : ReadConfig(ini);
  } catch (const EProfileFileError& error) {
    const QString kept = SetAside(path);
    const QString message = QString::fromLocal8Bit(error.what()) +
                            QStringLiteral(". It was kept as ") + QDir::toNativeSeparators(kept) +
                            QStringLiteral("; the default settings are used.");
    FShell.LogMessage(message);
    TVornsApplication::ReportException(message);
    create();
    FShell.Settings() = unsaved ? std::move(unsaved) : ReadConfig(ini);
  }
  const TiniConfig& config = *FShell.Settings();
  // 5. The remembered bounds.
  if (config.RememberDimensions()) {
    ApplyBounds(FShell.Window(), config);
    KeepOnScreen(FShell.Window());
  }
  // 6. The skin.
  const int skinIndex = SkinIndexOfColor(config.SkinColor());
  lbxConfigSkins->SetItemIndex(skinIndex);
  FShell.SkinData()->SetSkinIndex(skinIndex);
  // 7. The page.
  spnConfigDuration->SetValue(config.ErrorDur());
  cbxConfigDimen->SetChecked(config.RememberDimensions());
  cbxConfigUsername->SetChecked(config.RememberUser());
  cbxConfigValidate->SetChecked(config.ValidateDB());
  cbxConfigLog->SetChecked(config.LogErrors());
  cbxConfigUpdate->SetChecked(config.CheckUpdate());
  // 8. The remembered name.
  if (config.RememberUser()) FShell.State().UserNameRemembered(config.UserName());
}

void TConfigPage::SaveConfig() {
  if (!FShell.SettingsFile() || !FShell.Settings()) return;
  WriteConfig(*FShell.SettingsFile(), *FShell.Settings());
}

void TConfigPage::btnConfigApplyClick() {
  // Start-up may have ended before the settings were read: there is no record to change.
  if (!FShell.Settings()) return;
  TiniConfig& config = *FShell.Settings();
  const int skin = lbxConfigSkins->ItemIndex();
  config.SetUserSettings(skin >= 0 ? lbxConfigSkins->Items().at(skin) : QString(),
                         edtConfigDB->Text(), edtConfigFolder->Text(),
                         qint32(std::lround(spnConfigDuration->Value())),
                         cbxConfigUsername->Checked(), cbxConfigValidate->Checked(),
                         cbxConfigLog->Checked(), cbxConfigUpdate->Checked());
  config.SetRememberDimensions(cbxConfigDimen->Checked());
  // Nothing is written or logged: the file is written at shutdown.
}

void TConfigPage::lbxConfigSkinsListBoxClick() {
  const int index = lbxConfigSkins->ItemIndex();
  if (index >= 0) FShell.SkinData()->SetSkinIndex(index);
}
