/*
 * Creates the shared pieces of the labelled form rows: the right-aligned caption, the e-mail
 * indicator, and the masked phone field with its refusal hint.
 */
#include "app/field_rows.h"

#include "app/email_rule.h"
#include "app/shape.h"
#include "skin/controls/label.h"
#include "skin/controls/mask_edit.h"
#include "skin/frame/hint.h"

namespace {
constexpr int kLabelLeft = 8;
constexpr int kLabelGap = 6;
constexpr int kIndicatorGap = 4;
} // namespace

TspSkinStdLabel* NewRowLabel(QWidget* parent, const char* formName, const QString& caption, int y,
                             TspSkinData* skin) {
  // The caption box runs from x = 8 to 6 pixels short of the field column, so its width is 122 − 6
  // − 8 = 108; it is as tall as a field.
  auto* label = NewLabel(parent, formName,
                         {kLabelLeft, y, kRowFieldLeft - kLabelGap - kLabelLeft, kRowFieldHeight},
                         skin, caption);
  label->SetAlignment(TspAlignment::taRightJustify);
  label->SetLayout(TspTextLayout::tlCenter);
  return label;
}

TShape* NewEmailIndicator(QWidget* parent, const char* formName, int y, TspSkinData* skin) {
  // Placed 4 pixels right of the field's end, at x = 122 + 236 + 4 = 362, and one pixel below the
  // row top.
  auto* indicator = NewControl<TShape>(
      parent, formName, {kRowFieldLeft + kRowFieldWidth + kIndicatorGap, y + 1, 17, 19}, skin);
  indicator->SetBrushColor(kEmailIndicatorEmpty);
  indicator->SetPenColor(kEmailIndicatorEmpty);
  return indicator;
}

const QString kPhoneRefusalMessage =
    QStringLiteral("Incomplete phone number: the seven digits after the brackets are required, "
                   "as in (012)345-6789.@Press Esc to abandon the change.");

TspSkinMaskEdit* NewPhoneRow(QWidget* parent, const char* labelName, const char* fieldName, int y,
                             TspSkinData* skin, TspSkinHint* hint) {
  auto* phone =
      NewFieldRow<TspSkinMaskEdit>(parent, labelName, QStringLiteral("Phone Number"), fieldName, y,
                                   skin, QStringLiteral("Phone Number (Use a zero)"));
  phone->SetEditMask(QStringLiteral("(999\\)000-0000;1;_"));
  // 13 is the length of the full text with its brackets and hyphen kept, as in (012)345-6789.
  phone->SetMaxLength(13);
  // The skinned hint rather than the error banner: the refusal is the field's own, needs no
  // code of the application's table, and shows where the user is typing.
  phone->OnValidateError = [phone, hint](QObject*) {
    // Without a hint, a refusal shows nothing. Otherwise the message appears at the field's
    // bottom-left corner, mapped to screen coordinates.
    if (hint)
      hint->ShowControlMessage(phone, kPhoneRefusalMessage,
                               phone->mapToGlobal(QPoint(0, phone->height())));
  };
  return phone;
}
