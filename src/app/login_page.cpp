#include "app/login_page.h"

#include "app/app_fonts.h"
#include "app/app_state.h"
#include "app/error_codes.h"
#include "app/form_builder.h"
#include "app/image_control.h"
#include "app/ini_config.h"
#include "app/key_up_watcher.h"
#include "app/page_shell.h"
#include "app/picture_loading.h"
#include "app/web_host.h"
#include "platform/password_hash.h"
#include "skin/controls/button.h"
#include "skin/controls/edit.h"
#include "skin/controls/label.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"
#include "skin/controls/password_edit.h"
#include "store/field_text.h"
#include "store/store_error.h"
#include "store/table_cursor.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The contents' panel and the column of controls centred in it.
constexpr int kPanelWidth = 513;
constexpr int kPanelHeight = 257;
constexpr int kColumnLeft = 132;
constexpr int kColumnWidth = 249;
constexpr int kRowHeight = 25;

// The logo above the login: a paw print in the shelter's colours, drawn once.
QImage LoginLogo() {
  constexpr int kSize = 128;
  QImage logo(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(109, 111, 150));
  // The pad, a rounded heart-like shape, and four toes around its top.
  QPainterPath pad;
  pad.moveTo(64, 62);
  pad.cubicTo(92, 62, 108, 96, 100, 108);
  pad.cubicTo(92, 120, 76, 110, 64, 110);
  pad.cubicTo(52, 110, 36, 120, 28, 108);
  pad.cubicTo(20, 96, 36, 62, 64, 62);
  p.drawPath(pad);
  p.drawEllipse(QRectF(10, 40, 22, 28));
  p.drawEllipse(QRectF(34, 14, 24, 32));
  p.drawEllipse(QRectF(70, 14, 24, 32));
  p.drawEllipse(QRectF(96, 40, 22, 28));
  p.end();
  return logo;
}
} // namespace

TLoginPage::TLoginPage(TPageShell& shell, TspSkinTabSheet* sheet) : FShell(shell) {
  TspSkinData* skin = shell.SkinData();
  pnlLoginContents =
      NewControl<TspSkinPanel>(sheet, "pnlLoginContents", {0, 0, kPanelWidth, kPanelHeight}, skin);
  KeepCentred(pnlLoginContents);
  QWidget* panel = pnlLoginContents;

  imgLogInIcon = NewControl<TImage>(panel, "imgLogInIcon", {8, 6, kPanelWidth - 16, 72}, skin);
  imgLogInIcon->SetTransparent(true);
  imgLogInIcon->SetCenter(true);
  imgLogInIcon->SetProportional(true);
  imgLogInIcon->SetStretch(true);
  imgLogInIcon->SetPicture(LoginLogo());

  lblLogin = NewLabel(panel, "lblLogin", {8, 80, kPanelWidth - 16, 34}, skin,
                      QStringLiteral("Log In"), AppFont(kSegoeUILight, 24));
  lblLogin->SetAlignment(TspAlignment::taCenter);
  lblLogin->SetLayout(TspTextLayout::tlCenter);

  edtLLogin = NewControl<TspSkinEdit>(panel, "edtLLogin",
                                      {kColumnLeft, 120, kColumnWidth, kRowHeight}, skin);
  edtLLogin->SetUseSkinFont(false);
  edtLLogin->SetDefaultFont(AppFont(kTahoma, 12));
  edtLLogin->SetAlignment(TspTextAlignment::taCenter);
  edtLLogin->setToolTip(QStringLiteral("Username"));

  edtLPassword = NewControl<TspSkinPasswordEdit>(
      panel, "edtLPassword", {kColumnLeft, 152, kColumnWidth, kRowHeight}, skin);
  edtLPassword->SetText(QStringLiteral("8150"));
  edtLPassword->setToolTip(QStringLiteral("Password"));

  btnLLogin = NewControl<TspSkinButton>(panel, "btnLLogin",
                                        {kColumnLeft, 186, kColumnWidth, kRowHeight}, skin);
  btnLLogin->SetCaption(QStringLiteral("Login"));
  btnLLogin->setToolTip(QStringLiteral("Login"));

  const int halfWidth = (kColumnWidth - 5) / 2;
  btnLRegister = NewControl<TspSkinButton>(panel, "btnLRegister",
                                           {kColumnLeft, 218, halfWidth, kRowHeight}, skin);
  btnLRegister->SetCaption(QStringLiteral("Register"));
  btnLRegister->setToolTip(QStringLiteral("Register"));
  btnLogInDocs = NewControl<TspSkinButton>(
      panel, "btnLogInDocs", {kColumnLeft + kColumnWidth - halfWidth, 218, halfWidth, kRowHeight},
      skin);
  btnLogInDocs->SetCaption(QStringLiteral("Documentation"));
  btnLogInDocs->setToolTip(QStringLiteral("Opens The Documentation Files"));
  // Start-up shows it.
  btnLogInDocs->setVisible(false);

  btnLLogin->OnClick = [this](QObject*) { btnLLoginClick(); };
  shell.State().OnUserNameRemembered([this](const QString& name) { edtLLogin->SetText(name); });
  shell.State().OnAccountRegistered([this](const QString& name) {
    edtLLogin->SetText(name);
    edtLPassword->setFocus(Qt::OtherFocusReason);
  });
  btnLRegister->OnClick = [this](QObject*) { btnLRegisterClick(); };
  btnLogInDocs->OnClick = [this](QObject*) { btnLogInDocsClick(); };
  // The name edit types in its inner line edit; the password edit in itself.
  WatchKeyUp(edtLLogin->Editor(), [this](int key) { edtLLoginKeyUp(key); });
  WatchKeyUp(edtLPassword, [this](int key) { edtLLoginKeyUp(key); });
}

void TLoginPage::btnLLoginClick() {
  // 1. A name is needed.
  const QString userName = edtLLogin->Text();
  if (userName.isEmpty()) {
    FShell.ShowError(ErrorCodes::NoUserName);
    // Hiding every tab takes the focus off the page: it goes to the edit once the Log In
    // page shows again.
    FShell.ShowTabs(QStringLiteral("Login"));
    edtLLogin->setFocus(Qt::OtherFocusReason);
    return;
  }
  // 2. Every attempt with a name becomes the name to remember, successful or not.
  FShell.SetCurrentAccount(userName);
  if (FShell.Settings()) FShell.Settings()->SetUserName(userName);
  // 3. A password is needed.
  const QString password = edtLPassword->Text();
  if (password.isEmpty()) {
    FShell.ShowError(ErrorCodes::NoPassword);
    edtLPassword->setFocus(Qt::OtherFocusReason);
    return;
  }
  // 4. The account, found without regard to case.
  TTableCursor& users = FShell.Cursor();
  FShell.OpenTable(users, QStringLiteral("Users"));
  if (!users.Locate(QStringLiteral("Username"), userName)) {
    FShell.ShowError(ErrorCodes::UsernameNotFound);
    edtLLogin->setFocus(Qt::OtherFocusReason);
    return;
  }
  // 5. The password: a hash is verified, a legacy clear-text one compared exactly. A row
  // without a password matches nothing.
  const QVariant stored = users.FieldByName(QStringLiteral("Password"));
  const QString storedText = stored.isNull() ? QString() : FieldAsString(stored);
  if (stored.isNull() || !VerifyPassword(storedText, password)) {
    FShell.ShowError(ErrorCodes::PasswordIncorrect);
    edtLPassword->setFocus(Qt::OtherFocusReason);
    return;
  }
  // 6. The profile; a null field ends the login here with the conversion error.
  FShell.State().AccountChanged(users);
  // 7. The role's screens and picture.
  QString role;
  if (FieldAsBoolean(users.FieldByName(QStringLiteral("Admin")))) {
    FShell.ShowTabs(QStringLiteral("Admin"));
    role = QStringLiteral("Admin");
  } else if (FieldAsBoolean(users.FieldByName(QStringLiteral("Employee")))) {
    FShell.ShowTabs(QStringLiteral("Employee"));
    role = QStringLiteral("Employee");
  } else {
    FShell.ShowTabs(QStringLiteral("User"));
    role = QStringLiteral("Member");
  }
  // A picture that cannot be read is reported and left out; the login goes on.
  const std::vector<TImage*> pictures = FShell.AccountPictures();
  const TPictureLoad rolePicture = LoadPicture(FShell, role, pictures);
  if (rolePicture == TPictureLoad::Shown)
    for (TImage* image : pictures) image->setVisible(true);
  // 8. The account's own picture replaces the role's.
  const QVariant picture = users.FieldByName(QStringLiteral("Picture"));
  if (!picture.isNull()) {
    const QString pictureName = FieldAsString(picture);
    if (!pictureName.isEmpty() && pictureName != QLatin1String("Default"))
      // One report for the login: a damaged role picture was reported already.
      LoadPicture(FShell, QStringLiteral("usr/") + pictureName, pictures,
                  rolePicture == TPictureLoad::Unreadable ? TPictureErrors::Quiet
                                                          : TPictureErrors::Report);
  }
  // 9.
  FShell.LogMessage(QStringLiteral("User ") + FShell.CurrentAccount() +
                    QStringLiteral(" logged in"));
  // A password still kept in clear is replaced by its hash now that it has proved right.
  // The cursor stays on the account's row.
  if (!IsPasswordHash(storedText)) UpgradeClearPassword(users, password);
}

void TLoginPage::UpgradeClearPassword(TTableCursor& users, const QString& password) {
  // The password has proved right, so the login stands whether or not the hash can be stored:
  // a database that refuses writes (a read-only share or medium) must not lock every account
  // with a clear-text password out, and the user is already logged in when this runs. The
  // refusal is said on the console; the next login tries again.
  try {
    users.Edit();
    users.SetField(QStringLiteral("Password"), HashPassword(password));
    users.Post();
  } catch (const EDatabaseError& error) {
    users.Cancel();
    FShell.LogMessage(QStringLiteral("Password not upgraded to a hash"),
                      QString::fromLocal8Bit(error.what()));
  }
}

void TLoginPage::edtLLoginKeyUp(int key) {
  if (key == kEnterKey) btnLLoginClick();
}

void TLoginPage::btnLRegisterClick() {
  FShell.ShowTabs(QStringLiteral("Register"));
}

void TLoginPage::btnLogInDocsClick() {
  FShell.OpenUrl(DocumentationUrl());
}
