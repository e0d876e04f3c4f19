#pragma once
// One cell of a skinned grid: the look the grid record gives its title and data cells, and a
// stateless painter that composes the look to the cell's size through the skin's image cache
// and draws it.

#include "skin/controls/skin_binding.h"
#include "skin/data/control_records.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// What a cell is drawn from: the part of the picture, its fixed ends, the text rectangle
// within it and whether the middle is stretched rather than tiled.
struct TspGridCellLook {
  TspRect Source;
  int LeftOffset = 0, RightOffset = 0;
  TspRect TextRect;
  bool Stretch = false;
};

// The title and indicator cells' look (`fixed`), else the focused or selected look of data
// cells; either data-cell look stands in for the other when the record has only one.
TspGridCellLook GridCellLookOf(const TspDataSkinGridControl& record, bool fixed, bool focused);

// How the cell is laid out: `SkinCellHeight` keeps the look's height and composes across
// with fixed ends; otherwise the look is stretched around its text rectangle to the whole
// cell. `Mirrored` (read from the right) swaps the image's ends and its text with them.
struct TspGridCellLayout {
  bool SkinCellHeight = true;
  bool Mirrored = false;
};

// A composed cell and where its text goes, in the image's coordinates.
struct TspGridCellImage {
  QImage Image;
  QRect TextRect;
};

class TspGridCellPainter {
public:
  // The cell image of `look` for a cell of `size`, kept in the skin's image cache; null
  // for an empty size or look.
  static TspGridCellImage Image(const TspSkinImages& images, const QImage& picture,
                                const TspGridCellLook& look, QSize size, TspGridCellLayout layout);
  // Where the image goes in `cell`: its top-left, or its top-right when mirrored.
  static QPoint Origin(const QRect& cell, const QImage& image, bool mirrored);
};
