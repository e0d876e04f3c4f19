#pragma once
// Paints one menu item from a description of it: the level describes what the item is and
// how it stands now (its images already chosen and composed), the painter draws it in the
// skinned or the plain look. The painter keeps no state.

#include "skin/controls/mnemonic.h"
#include "skin/frame/menu_look.h"

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

struct TspMenuItemView {
  QRect Rect; // in the window
  TspMnemonic Caption;
  QString ShortCut;
  bool Separator = false;
  bool Header = false;
  bool Enabled = true;
  bool Highlighted = false;
  bool Checked = false;
  bool Radio = false;
  bool HasSubMenu = false;
  // The item's own picture as it shows now (highlighted or not); none without one.
  const QImage* Image = nullptr;
  // The skinned item's background now (an animation frame, a morph, the normal or the
  // highlighted image); none lets the window's background show.
  const QImage* Background = nullptr;
  bool RightToLeft = false;
};

// What the items of one level share: composed once when the level opens.
struct TspMenuLevelView {
  const TspMenuLook* Look = nullptr;
  const QImage* Divider = nullptr;     // composed to the items' width
  const QImage* HeaderImage = nullptr; // the header control's image at the item's size
  int ImageColumn = 16;                // before the caption, without an imagerect
  bool HasImages = false;              // some item of the level has a picture
  int WindowWidth = 0;
};

class TspMenuItemPainter {
public:
  static constexpr int ImageSize = 16;
  static void PaintSkinned(QPainter& p, const TspMenuLevelView& level, const TspMenuItemView& item);
  static void PaintPlain(QPainter& p, const TspMenuLevelView& level, const TspMenuItemView& item);
};
