// The window as the pages see it: which tab sheet a page is, and the parts of the window a
// page asks for by what it wants rather than by widget.
#include "app/edit_page.h"
#include "app/image_control.h"
#include "app/main_form.h"
#include "app/processing_overlay.h"
#include "app/profile_page.h"
#include "skin/controls/page_control.h"

void TfrmMain::ShowPage(TAppPage page) {
  TspSkinTabSheet* const sheets[] = {tbsLogIn, tbsRegister, tbsProfile, tbsEdit,    tbsEmployee,
                                     tbsAdopt, tbsAdmin,    tbsConfig,  tbsConsole, tbsAnimal};
  pctMain->SetActivePage(sheets[int(page)]);
}

void TfrmMain::ShowAnimalTab(const QString& caption) {
  tbsAnimal->SetTabVisible(true);
  tbsAnimal->SetCaption(caption);
}

void TfrmMain::ShowProcessing() {
  FProcessing->Show();
}

std::vector<TImage*> TfrmMain::AccountPictures() const {
  return {FProfilePage->imgProfilePic, FEditPage->imgEdit};
}
