#include "app/animal_page.h"

#include "app/adoption_receipt.h"
#include "app/animal_details.h"
#include "app/app_fonts.h"
#include "app/app_state.h"
#include "app/error_codes.h"
#include "app/form_builder.h"
#include "app/image_control.h"
#include "app/key_up_watcher.h"
#include "app/page_shell.h"
#include "app/picture_loading.h"
#include "skin/controls/button.h"
#include "skin/controls/edit.h"
#include "skin/controls/label.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"
#include "skin/controls/wave_label.h"
#include "store/field_text.h"
#include "store/history.h"
#include "store/store_error.h"
#include "store/table_cursor.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {
const QString kAnimals = QStringLiteral("Animals");

// The columns of the page's panel.
constexpr int kLeft = 8;
constexpr int kLeftWidth = 180;
constexpr int kRight = 196;
constexpr int kRightWidth = 189;

// The answer with a to z made capitals and nothing else changed: a blank around the letters
// keeps it from matching.
QString CapitalsAToZ(const QString& text) {
  QString capitals = text;
  for (QChar& c : capitals)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  return capitals;
}
} // namespace

TAnimalPage::TAnimalPage(TPageShell& shell, TspSkinTabSheet* sheet) : FShell(shell) {
  TspSkinData* skin = shell.SkinData();
  lblAnimalHeader = AddPageHeader(sheet, "lblAnimalHeader", QStringLiteral("Details"), skin);
  pnlAnimalAlign = NewControl<TspSkinPanel>(sheet, "pnlAnimalAlign", {0, 0, 393, 321}, skin);
  KeepCentred(pnlAnimalAlign);
  QWidget* panel = pnlAnimalAlign;

  lblAnimalName =
      NewLabel(panel, "lblAnimalName", {kLeft, 6, 377, 30}, skin, {}, AppFont(kSegoeUI, 20, true));
  lblAnimalName->SetAlignment(TspAlignment::taCenter);
  lblAnimalName->SetLayout(TspTextLayout::tlCenter);

  // The left column: the details and the way back.
  lblAnimalDetails = new TspSkinTextLabel(panel);
  lblAnimalDetails->SetAutoSize(false);
  lblAnimalDetails->SetWordWrap(true);
  PlaceControl(lblAnimalDetails, "lblAnimalDetails", {kLeft, 44, kLeftWidth, 236}, skin);
  btnAnimalsBack =
      NewControl<TspSkinButton>(panel, "btnAnimalsBack", {kLeft, 288, kLeftWidth, 25}, skin);
  btnAnimalsBack->SetCaption(QStringLiteral("Back"));

  // The right column: the picture and the CAPTCHA.
  imgAnimalsAdopt =
      NewControl<TImage>(panel, "imgAnimalsAdopt", {kRight, 44, kRightWidth, 90}, skin);
  imgAnimalsAdopt->SetCenter(true);
  imgAnimalsAdopt->SetProportional(true);
  imgAnimalsAdopt->SetStretch(true);
  lblAnimalQuestion = NewLabel(panel, "lblAnimalQuestion", {kRight, 138, kRightWidth, 18}, skin,
                               QStringLiteral("Prove You Are Not A Computer:"));
  lblAnimalCAPTCHA =
      NewControl<TspSkinWaveLabel>(panel, "lblAnimalCAPTCHA", {kRight, 158, 129, 40}, skin);
  lblAnimalCAPTCHA->SetCaption(QStringLiteral("CAPTCHA"));
  lblAnimalCAPTCHA->SetXDiv(20);
  lblAnimalCAPTCHA->SetYDiv(15);
  lblAnimalCAPTCHA->SetRatioVal(10);
  btnAnimalsReload = NewControl<TspSkinButton>(panel, "btnAnimalsReload",
                                               {kRight + 133, 165, kRightWidth - 133, 25}, skin);
  btnAnimalsReload->SetCaption(QStringLiteral("Reload"));
  lblAnimalInstructions = NewLabel(panel, "lblAnimalInstructions", {kRight, 204, kRightWidth, 18},
                                   skin, QStringLiteral("Type The Letters Below"));
  edtAnimalValidate =
      NewControl<TspSkinEdit>(panel, "edtAnimalValidate", {kRight, 226, kRightWidth, 21}, skin);
  btnAnimalAdopt =
      NewControl<TspSkinButton>(panel, "btnAnimalAdopt", {kRight, 288, kRightWidth, 25}, skin);
  btnAnimalAdopt->SetCaption(QStringLiteral("Adopt"));

  btnAnimalsReload->OnClick = [this](QObject*) { btnAnimalsReloadClick(); };
  btnAnimalAdopt->OnClick = [this](QObject*) { btnAnimalAdoptClick(); };
  btnAnimalsBack->OnClick = [this](QObject*) { btnAnimalsBackClick(); };
  shell.State().OnAnimalViewAsked([this] { Open(); });
  WatchKeyUp(edtAnimalValidate->Editor(), [this](int key) { edtAnimalValidateKeyUp(key); });
}

TAnimalPage::~TAnimalPage() = default;

QString TAnimalPage::TabCaption(const QString& name) {
  // A tab is as wide as its caption: a name of thousands of characters (written by other
  // means) would ask for a tab wider than any picture can be made.
  constexpr int kMaxTabCharacters = 64;
  if (name.size() <= kMaxTabCharacters) return name;
  return name.left(kMaxTabCharacters - 3) + QStringLiteral("...");
}

void TAnimalPage::Open() {
  const TTableCursor& cursor = FShell.Cursor();
  FAnimal = {
      cursor.FieldByName(QStringLiteral("ID")), cursor.FieldByName(QStringLiteral("AnimalName")),
      cursor.FieldByName(QStringLiteral("Type")), cursor.FieldByName(QStringLiteral("KennelID")),
      cursor.FieldByName(QStringLiteral("Adopt"))};
  // 1.
  // A missing value shows empty (and finds no picture), never ends the page.
  const QString name = FieldTextOrEmpty(FAnimal.AnimalName);
  FShell.ShowAnimalTab(TabCaption(name));
  lblAnimalName->SetCaption(name);
  // 2.
  FShell.ShowPage(TAppPage::Animal);
  // 3.
  btnAnimalsReloadClick();
  edtAnimalValidate->SetText({});
  // 4.
  lblAnimalDetails->SetLines({});
  AddAnimalDetailLines(*lblAnimalDetails, cursor);
  AddDetailLine(*lblAnimalDetails,
                QStringLiteral("Kennel: \t") + FieldTextOrEmpty(FAnimal.KennelID));
  AddDetailLine(*lblAnimalDetails, FieldAsBoolean(FAnimal.Adopt) ? QStringLiteral("Adopt: \tYes")
                                                                 : QStringLiteral("Adopt: \tNo"));
  // 5. The animal's own picture, else its kind's (also when its own cannot be read). Without
  // either the image is emptied: the picture of the animal shown before is not this one's.
  const QString id = FieldTextOrEmpty(FAnimal.ID);
  const QString own = name.isEmpty() || id.isEmpty() ? QString() : name + id;
  imgAnimalsAdopt->setVisible(true);
  TPictureLoad result = LoadPicture(FShell, own, {imgAnimalsAdopt});
  if (result != TPictureLoad::Shown) {
    // One report at most: an unreadable own picture was reported already.
    const TPictureErrors errors =
        result == TPictureLoad::Unreadable ? TPictureErrors::Quiet : TPictureErrors::Report;
    const TPictureLoad kind =
        LoadPicture(FShell, FieldTextOrEmpty(FAnimal.Type), {imgAnimalsAdopt}, errors);
    if (kind == TPictureLoad::Shown || result == TPictureLoad::Missing) result = kind;
  }
  if (result != TPictureLoad::Shown) imgAnimalsAdopt->SetPicture({});
  if (result == TPictureLoad::Missing) FShell.ShowError(ErrorCodes::ImageNotFound);
}

void TAnimalPage::btnAnimalsReloadClick() {
  // The draws in a fixed order, each from its own range.
  QRandomGenerator& random = FShell.RandomNumbers();
  QString letters;
  for (int i = 0; i < 6; ++i) letters += QChar(u'A' + random.bounded(26));
  const bool positive = random.bounded(2) == 1;
  const int size = 15 + random.bounded(10);
  lblAnimalCAPTCHA->SetXDiv(positive ? size : -size);
  const bool strikeOut = random.bounded(2) == 1;
  QFont font = lblAnimalCAPTCHA->Font();
  font.setBold(!strikeOut);
  font.setStrikeOut(strikeOut);
  lblAnimalCAPTCHA->SetFont(font);
  lblAnimalCAPTCHA->SetCaption(letters);
  lblAnimalCAPTCHA->SetYDiv(15 + random.bounded(5));
  lblAnimalCAPTCHA->SetRatioVal(10 + random.bounded(5));
  edtAnimalValidate->setFocus(Qt::OtherFocusReason);
}

void TAnimalPage::btnAnimalAdoptClick() {
  // 1.
  if (!FieldAsBoolean(FAnimal.Adopt)) {
    FShell.ShowError(ErrorCodes::CanNotAdopt);
    return;
  }
  // 2.
  if (CapitalsAToZ(edtAnimalValidate->Text()) != lblAnimalCAPTCHA->Caption()) {
    FShell.ShowError(ErrorCodes::CaptchaIncorrect);
    btnAnimalsReloadClick();
    edtAnimalValidate->SetText({});
    edtAnimalValidate->setFocus(Qt::OtherFocusReason);
    return;
  }
  // 3.
  FShell.LogMessage(QStringLiteral("CAPTCHA Correct"));
  // 4. An account deleted since the login has no row to stand for it: nothing is adopted.
  TTableCursor& cursor = FShell.Cursor();
  if (!FShell.LocateCurrentUser()) {
    FShell.OpenTable(cursor, kAnimals);
    return;
  }
  FShell.SetCurrentAccount(FieldAsString(cursor.FieldByName(QStringLiteral("Username"))));
  const QString userID = FieldAsString(cursor.FieldByName(QStringLiteral("ID")));
  // A receipt without a phone number is still a receipt.
  const QString phone = FieldTextOrEmpty(cursor.FieldByName(QStringLiteral("Phone")));
  // 5.
  FShell.OpenTable(cursor, kAnimals);
  // 6.
  FShell.ShowProcessing();
  // 7.
  TReceiptServices services;
  services.Now = [this] { return FShell.Now(); };
  services.Open = [this](const QUrl& url) { FShell.OpenUrl(url.toString(QUrl::FullyEncoded)); };
  services.Written = [&](const QString& file) { RecordReceipt(cursor, file); };
  const bool written = CreateAdoptionReceipt(
      FShell.CurrentAccount(), userID, phone, FieldTextOrEmpty(FAnimal.AnimalName),
      FieldAsString(FAnimal.ID), FieldTextOrEmpty(FAnimal.KennelID), services);
  // 8.
  if (written)
    FShell.ShowPage(TAppPage::Profile);
  else
    FShell.ShowError(ErrorCodes::DidNotCreateOutput);
}

void TAnimalPage::RecordReceipt(const TTableCursor& cursor, const QString& file) {
  // The receipt is the adoption's only record besides this row: a database that cannot take
  // it still gets its receipt, and the console says what the history lacks.
  try {
    const QSqlDatabase db = QSqlDatabase::database(cursor.ConnectionName(), false);
    if (!HasHistory(db)) return;
    const QString account = FShell.CurrentAccount();
    WriteHistory(db, THistoryActor::OnThisWorkstation(account),
                 {THistoryAction::ReceiptWritten, kAnimals, FieldAsInteger(FAnimal.ID), QString(),
                  HistoryRowText({QStringLiteral("Account"), QStringLiteral("Animal"),
                                  QStringLiteral("Receipt")},
                                 {account, FieldTextOrEmpty(FAnimal.AnimalName), file})});
  } catch (const EStoreError& error) {
    FShell.LogMessage(QStringLiteral("The receipt is not in the history"),
                      QString::fromStdString(error.what()));
  }
}

void TAnimalPage::edtAnimalValidateKeyUp(int key) {
  if (key == kEnterKey) btnAnimalAdoptClick();
}

void TAnimalPage::btnAnimalsBackClick() {
  edtAnimalValidate->SetText({});
  FShell.ShowPage(TAppPage::Browse);
}
