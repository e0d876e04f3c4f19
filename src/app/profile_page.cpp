/*
 * Builds the Profile page's controls inside a panel on the given sheet, wires each button to its
 * handler, and subscribes to the shell's account changes so the detail labels follow the logged-in
 * user. The handlers all go through the shell's shared cursor: Adopt reopens Animals and shows
 * Browse, View does the same and then asks for a name search, and Edit first locates the current
 * user's row before asking for the Edit page to be filled.
 */
#include "app/profile_page.h"

#include "app/app_fonts.h"
#include "app/app_state.h"
#include "app/form_builder.h"
#include "app/image_control.h"
#include "app/page_shell.h"
#include "app/profile_picture.h"
#include "app/web_host.h"
#include "skin/controls/button.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/edit.h"
#include "skin/controls/label.h"
#include "skin/controls/page_control.h"
#include "skin/controls/panel.h"
#include "store/field_text.h"
#include "store/table_cursor.h"

namespace {
// Centred labels share the picture's x of 8 and width of 169, so the details sit in a column
// beneath it; callers step y by 22 (80, 102, 124, 146).
TspSkinStdLabel* DetailLabel(QWidget* parent, const char* name, int y, TspSkinData* skin) {
  auto* label = NewLabel(parent, name, {8, y, 169, 18}, skin);
  label->SetAlignment(TspAlignment::taCenter);
  return label;
}

// A button of any size: its skin image stretches around its client part.
TspSkinButton* BigButton(QWidget* parent, const char* name, const QRect& r, TspSkinData* skin,
                         const char* caption) {
  auto* button = new TspSkinButton(parent);
  // The rectangle passed in, not the skin's own button size, sets the size: Donate and Adopt are
  // 201 wide and over 80 tall.
  button->SetUseSkinSize(false);
  button->SetCaption(QString::fromLatin1(caption));
  return PlaceControl(button, name, r, skin);
}
} // namespace

TProfilePage::TProfilePage(TPageShell& shell, TspSkinTabSheet* sheet) : FShell(shell) {
  TspSkinData* skin = shell.SkinData();
  lblProfileHeader = AddPageHeader(sheet, "lblProfileHeader", QStringLiteral("Profile"), skin);
  pnlProfileAlign = NewControl<TspSkinPanel>(sheet, "pnlProfileAlign", {0, 0, 393, 321}, skin);
  KeepCentred(pnlProfileAlign);
  QWidget* panel = pnlProfileAlign;

  imgProfilePic = NewControl<TImage>(panel, "imgProfilePic", {8, 8, 169, 65}, skin);
  imgProfilePic->SetTransparent(true);
  imgProfilePic->SetCenter(true);
  imgProfilePic->SetProportional(true);
  imgProfilePic->SetPicture(BuiltInProfilePicture());
  lblProfileName = DetailLabel(panel, "lblProfileName", 80, skin);
  lblProfileEmail = DetailLabel(panel, "lblProfileEmail", 102, skin);
  lblProfileTelephone = DetailLabel(panel, "lblProfileTelephone", 124, skin);
  lblProfileHomeAddress = DetailLabel(panel, "lblProfileHomeAddress", 146, skin);

  // Donate and Adopt stack to the right of the picture (8 + 81 + 4 = 93); Edit spans the panel's
  // 393 width less 8 on each side.
  btnProfileDonate = BigButton(panel, "btnProfileDonate", {184, 8, 201, 81}, skin, "Donate");
  btnProfileAdopt = BigButton(panel, "btnProfileAdopt", {184, 93, 201, 80}, skin, "Adopt A Pet");
  btnProfileEdit =
      BigButton(panel, "btnProfileEdit", {8, 180, 377, 25}, skin, "Edit Profile Details");
  btnProfileAdopt->OnClick = [this](QObject*) { btnProfileAdoptClick(); };
  btnProfileDonate->OnClick = [this](QObject*) { btnProfileDonateClick(); };
  btnProfileEdit->OnClick = [this](QObject*) { btnProfileEditClick(); };

  pnlProfileFeatured =
      NewControl<TspSkinPanel>(panel, "pnlProfileFeatured", {8, 210, 377, 105}, skin);
  QWidget* featured = pnlProfileFeatured;
  lblProfileFeature = NewLabel(featured, "lblProfileFeature", {8, 6, 140, 20}, skin,
                               QStringLiteral("Featured Pet"), AppFont(kSegoeUI, 16, true));
  imgProfileFeature = NewControl<TImage>(featured, "imgProfileFeature", {8, 28, 96, 70}, skin);
  imgProfileFeature->SetCenter(true);
  imgProfileFeature->SetProportional(true);
  imgProfileFeature->SetStretch(true);
  // Hidden from the start; nothing here shows it or gives it a picture.
  imgProfileFeature->setVisible(false);
  lblProfileFeatureName = NewLabel(featured, "lblProfileFeatureName", {114, 32, 160, 22}, skin, {},
                                   AppFont(kSegoeUI, 16, true));
  // A long animal name is cut with an ellipsis to fit the label's 160-pixel width.
  lblProfileFeatureName->SetEllipsType(TspStdEllipsType::spetEndEllips);
  lblAdoptType = NewLabel(featured, "lblAdoptType", {114, 58, 160, 18}, skin);
  btnProfileAdoptFeatured =
      NewControl<TspSkinButton>(featured, "btnProfileAdoptFeatured", {290, 70, 75, 25}, skin);
  btnProfileAdoptFeatured->SetCaption(QStringLiteral("View"));
  btnProfileAdoptFeatured->OnClick = [this](QObject*) { btnProfileAdoptFeaturedClick(); };
  // Each account change refills the detail labels from the users cursor's current row; the picture
  // is not touched here.
  shell.State().OnAccountChanged([this](const TTableCursor& users) { ShowAccountDetails(users); });
}

void TProfilePage::btnProfileAdoptClick() {
  // The results list keeps its last contents.
  FShell.OpenTable(FShell.Cursor(), QStringLiteral("Animals"));
  FShell.ShowPage(TAppPage::Browse);
}

void TProfilePage::btnProfileAdoptFeaturedClick() {
  // Runs first so Animals is open and Browse is showing before the search is asked for.
  btnProfileAdoptClick();
  // Item 1 of the field list is AnimalName.
  FShell.State().SearchAsked(1, lblProfileFeatureName->Caption());
}

void TProfilePage::btnProfileDonateClick() {
  FShell.OpenUrl(DonationUrl());
}

void TProfilePage::btnProfileEditClick() {
  // The row first: without it the page stays as it is and no other row is read.
  if (!FShell.LocateCurrentUser()) return;
  // Shown before filling: a null field ends the filling with the Edit page shown.
  FShell.ShowPage(TAppPage::Edit);
  // The cursor is then on the current user's row, which is what the Edit page is filled from.
  FShell.State().AccountEditAsked(FShell.Cursor());
}

void TProfilePage::ShowAccountDetails(const TTableCursor& users) {
  // A detail missing from the row shows empty: it must not lock the account out.
  const auto text = [&users](const char* field) {
    return FieldTextOrEmpty(users.FieldByName(QString::fromLatin1(field)));
  };
  lblProfileName->SetCaption(text("FullName"));
  lblProfileEmail->SetCaption(text("Email"));
  lblProfileTelephone->SetCaption(text("Phone"));
  lblProfileHomeAddress->SetCaption(text("Address"));
}
