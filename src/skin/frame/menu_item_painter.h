#pragma once
// Paints one menu item from a description of it: the item describes what it is and how it
// stands now (highlighted, its animation frame, its morph), the level gives the look and
// the way to its composed images; the painter chooses the images and draws the item in the
// skinned or the plain look. The painter keeps no state.

#include "skin/controls/mnemonic.h"
#include "skin/frame/menu_images.h"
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
  // The highlighted item's animation frame (1-based; 0: none runs).
  int Frame = 0;
  // How far the item has morphed toward its highlighted image (0 to 1), and the blend of
  // this step; none without one.
  double MorphKf = 0;
  const QImage* MorphImage = nullptr;
  bool RightToLeft = false;
};

// What the items of one level share.
struct TspMenuLevelView {
  const TspMenuLook* Look = nullptr;
  const TspMenuImages* Images = nullptr; // composed at the items' width
  int ImageColumn = 16;                  // before the caption, without an imagerect
  bool HasImages = false;                // some item of the level has a picture
  int WindowWidth = 0;
};

class TspMenuItemPainter {
public:
  static constexpr int ImageSize = 16;
  static void PaintSkinned(QPainter& p, const TspMenuLevelView& level, const TspMenuItemView& item);
  static void PaintPlain(QPainter& p, const TspMenuLevelView& level, const TspMenuItemView& item);
  // The skinned item's background now: an animation frame, the morph, the highlighted or
  // the normal image; null lets the window's background show.
  static QImage Background(const TspMenuLevelView& level, const TspMenuItemView& item);
};
