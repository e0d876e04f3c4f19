/*
 * Links a control to its skin data and record, keys and fetches composed record images, and
 * supplies the font rule, the background blend and the cursor table. TspSkinBinding keeps a
 * guarded pointer to the skin data and a destroyed-signal connection that drops the record.
 * ReadSkinRecord resolves the record only when the skin address, its LoadCount or the name moved,
 * and it bumps a resolution counter that dependents compare against. TspSkinImages turns a
 * picture, an int record, a state rectangle and a size into a TspImageKey and hands it, with the
 * compose callback, to the skin's ImageCache. Without skin data it simply runs the callback.
 */
#include "skin/controls/skin_binding.h"

#include "skin/data/record_check.h"
#include "skin/data/skin_values.h"
#include "skin/render/pixel_copy.h"

#include <QPainter>
#include <algorithm>
#include <map>
#include <optional>

// The destroyed-signal lambda captures this binding, so the connection must be cut before the
// binding goes away.
TspSkinBinding::~TspSkinBinding() {
  QObject::disconnect(FWatch);
}

bool TspSkinBinding::SetSkinData(TspSkinData* value, QObject* context,
                                 std::function<void()> onDestroyed) {
  // Cuts the watch on the previous skin data, so that object's later destruction no longer drops
  // this binding's record.
  QObject::disconnect(FWatch);
  FSkinData = value;
  // Forces the next ReadSkinRecord to resolve against the new value, even when it has the same
  // address as the last one.
  FResolved = false;
  if (value) {
    // With `context` as receiver, Qt also removes the connection when the control itself is
    // destroyed.
    FWatch = QObject::connect(value, &QObject::destroyed, context,
                              [this, onDestroyed = std::move(onDestroyed)] {
                                Drop();
                                if (onDestroyed) onDestroyed();
                              });
  }
  // A null or empty value gives false, and the caller then forgets the old record instead of
  // applying.
  return value && !value->IsEmpty();
}

void TspSkinBinding::ReadSkinRecord() {
  const TspSkinData* sd = FSkinData;
  // With no skin data the load reads 0, so it never matches a real skin's count by accident of a
  // stale one.
  const quint64 load = sd ? sd->LoadCount() : 0;
  // Example: the same skin object, reloaded once (LoadCount 3 → 4), fails this test and resolves
  // again; an untouched skin and name return at once.
  if (FResolved && sd == FResolvedSkin && load == FResolvedLoad && SkinDataName == FResolvedName)
    return;
  // The -1 for missing or empty skin data is decided before FindControlData is ever called.
  RecordIndex = (!sd || sd->IsEmpty()) ? -1 : sd->FindControlData(SkinDataName);
  // A record its pictures cannot draw counts as absent: the control paints its plain look.
  if (RecordIndex != -1 && !sd->ControlDrawable(RecordIndex)) RecordIndex = -1;
  FResolved = true;
  FResolvedSkin = sd;
  FResolvedLoad = load;
  FResolvedName = SkinDataName;
  // Counts real resolutions, even ones that land on the same index, so record-derived state is
  // rebuilt after every reload.
  ++FResolution;
}

void TspSkinBinding::Drop() {
  // The skin pointer is left alone: on destruction the QPointer already reads null, and on a skin
  // change SetSkinData replaces it.
  RecordIndex = -1;
  FResolved = false;
}

const TspDataSkinControl* TspSkinBinding::Record() const {
  const TspSkinData* sd = FSkinData;
  // Bounds-checked because RecordIndex may still describe a skin whose ControlList has since
  // changed size.
  if (!sd || RecordIndex < 0 || size_t(RecordIndex) >= sd->ControlList.size()) return nullptr;
  return sd->ControlList[size_t(RecordIndex)].get();
}

const QImage* TspSkinBinding::Picture(int pictureIndex) const {
  const TspSkinData* sd = FSkinData;
  if (!sd || !sd->ValidPictureIndex(pictureIndex)) return nullptr;
  const QImage& img = sd->ActivePictures[size_t(pictureIndex)];
  // An empty picture counts as none, so callers test one pointer instead of two conditions.
  return img.isNull() ? nullptr : &img;
}

// --- TspSkinImages ----------------------------------------------------------------------

namespace {
// Every value of a geometry that changes what it composes, after `kind`.
std::array<int, 24> GeometryRecord(int kind, const TspControlGeometry& g) {
  // Layout of the 24 slots: kind, 4 skin rectangle, 4 client rectangle, 8 corner coordinates, 6
  // stretch flags, then one spare slot left 0 for a composition kind.
  const TspRect& s = g.SkinRect;
  const TspNinePartGeometry& n = g.Skin;
  const TspStretchFlags& f = g.Flags;
  return {kind,
          s.Left,
          s.Top,
          s.Right,
          s.Bottom,
          n.ClientRect.Left,
          n.ClientRect.Top,
          n.ClientRect.Right,
          n.ClientRect.Bottom,
          n.LT.X,
          n.LT.Y,
          n.RT.X,
          n.RT.Y,
          n.LB.X,
          n.LB.Y,
          n.RB.X,
          n.RB.Y,
          f.leftstretch,
          f.topstretch,
          f.rightstretch,
          f.bottomstretch,
          f.stretcheffect,
          f.stretchtype,
          0};
}
} // namespace

QImage TspSkinImages::Image(const QImage& picture, std::span<const int> record,
                            const TspRect& stateRect, QSize size,
                            const std::function<QImage()>& compose) const {
  // No skin means no cache: every call composes anew and nothing is kept.
  if (!FSkin) return compose();
  TspImageKey key;
  key.Load = FSkin->LoadCount();
  // cacheKey follows the picture's pixel data, so QImage copies of one skin picture share cache
  // entries.
  key.Picture = picture.cacheKey();
  Q_ASSERT(record.size() <= key.Record.size());
  // copy_n with the min never writes past key.Record, whatever the caller passes.
  std::copy_n(record.begin(), std::min(record.size(), key.Record.size()), key.Record.begin());
  key.State = {stateRect.Left, stateRect.Top, stateRect.Right, stateRect.Bottom};
  key.Size = size;
  return FSkin->ImageCache().Image(key, compose);
}

QImage TspSkinImages::Image(const QImage& picture, const TspControlGeometry& g, int kind,
                            const TspRect& stateRect, QSize size,
                            const std::function<QImage()>& compose) const {
  // The composition kind goes in the spare last place, after the geometry's own kind.
  std::array<int, 24> record = GeometryRecord(g.Mode, g);
  // Get leaves this slot at 0, so for one geometry each kind here gets keys distinct from Get's
  // and from each other.
  record.back() = kind;
  return Image(picture, record, stateRect, size, compose);
}

QImage TspSkinImages::Get(const QImage& picture, const TspControlGeometry& g,
                          const TspRect& stateRect, QSize size) const {
  // A state rectangle the picture does not hold has no image, as an absent state.
  if (!PictureHolds(picture, stateRect) || size.isEmpty() || g.Mode == kCompositionNone ||
      !PictureHolds(picture, g.SkinRect))
    return QImage();
  // Fitting works on a copy, so the caller's geometry stays as it is. The key is built from `g`
  // plus the fitted size, from which the fitted geometry follows.
  TspControlGeometry fitted = g;
  // A fixed composition, for example, comes back with the skin rectangle's size whatever size was
  // asked.
  size = FitSizeToSkin(fitted, size);
  return Image(picture, GeometryRecord(g.Mode, g), stateRect, size, [&] {
    QImage image;
    ComposeControlImage(image, picture, fitted, stateRect, size);
    return image;
  });
}

QImage TspSkinImages::Scaled(const QImage& picture, const TspControlGeometry& g,
                             const TspRect& stateRect, const QImage& composed, QSize size) const {
  // Nothing to scale when there is no image, it already has the size, or the target is empty;
  // `composed` is returned as it is.
  if (composed.isNull() || composed.size() == size || size.isEmpty()) return composed;
  // The composition kind is part of the record: kScaledKind goes in the spare last place.
  std::array<int, 24> record = GeometryRecord(g.Mode, g);
  record.back() = kScaledKind;
  return Image(picture, record, stateRect, size,
               [&] { return ScaledPiece(composed, size).convertToFormat(QImage::Format_RGB32); });
}

TspBorderStrips TspSkinImages::BorderStrips(const QImage& picture, const TspRect& skinRect,
                                            const TspNinePartGeometry& skin,
                                            const TspStretchFlags& flags, QSize size) const {
  if (picture.isNull() || size.isEmpty()) return TspBorderStrips();
  // A miss composes the four strips once for all four keys.
  std::optional<TspBorderStrips> composed;
  const auto strip = [&](int side, QImage TspBorderStrips::*member) {
    const TspRect& c = skin.ClientRect;
    // The side number makes the four keys differ; skinRect stands in the state-rectangle slot of
    // the key.
    return Image(picture,
                 {kBorderStripKind, side, c.Left, c.Top, c.Right, c.Bottom, skin.LT.X, skin.LT.Y,
                  skin.RT.X, skin.RT.Y, skin.LB.X, skin.LB.Y, skin.RB.X, skin.RB.Y,
                  flags.leftstretch, flags.topstretch, flags.rightstretch, flags.bottomstretch},
                 skinRect, size, [&] {
                   if (!composed) {
                     // Corner and client positions are mapped from the skin rectangle's size to
                     // the target size before the strips are cut.
                     const TspNinePartGeometry dest = TargetGeometry(
                         skin, skinRect.Width(), skinRect.Height(), size.width(), size.height());
                     composed = ComposeBorderStrips(picture, skinRect, skin, size.width(),
                                                    size.height(), dest, flags);
                   }
                   return (*composed).*member;
                 });
  };
  TspBorderStrips strips;
  // Side numbers 0..3 are top, bottom, left, right; they only have to stay distinct per strip.
  strips.Top = strip(0, &TspBorderStrips::Top);
  strips.Bottom = strip(1, &TspBorderStrips::Bottom);
  strips.Left = strip(2, &TspBorderStrips::Left);
  strips.Right = strip(3, &TspBorderStrips::Right);
  return strips;
}

QImage TspSkinImages::Piece(const QImage& picture, const TspRect& rect, QSize size) const {
  if (!PictureHolds(picture, rect)) return QImage();
  // Example: a 10×20 rectangle asked with an empty size is cached and returned at 10×20.
  if (size.isEmpty()) size = QSize(rect.Width(), rect.Height());
  return Image(picture, {kPieceKind}, rect, size, [&] {
    // The same nearest-neighbour copy the compositions make, so a piece drawn apart matches
    // the composed image pixel for pixel; parts outside the picture stay black.
    QImage holder, image;
    ResizeTarget(image, size.width(), size.height());
    // `holder` keeps any RGB32 conversion of the picture alive while CopyPart reads it.
    CopyPart(image, {0, 0, size.width(), size.height()}, AsRgb32(picture, holder), rect);
    return image;
  });
}

// --- Fonts, blending, cursors -----------------------------------------------------------

QFont SkinFont(bool fromRecord, const QString& fontname, int fontheight, TspFontStyles fontstyle,
               const QFont& defaultFont) {
  // Without a record or with the skin font off, the default font is returned untouched.
  if (!fromRecord) return defaultFont;
  QFont f = defaultFont;
  if (!fontname.isEmpty()) f.setFamily(fontname);
  if (fontheight != 0)
    f.setPixelSize(int(std::min<qint64>(std::abs(qint64(fontheight)), kMaxSkinFontHeight)));
  ApplySkinFontStyle(f, fontstyle);
  return f;
}

QFont DefaultSkinFont() {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  // PreferDefault leaves font matching and antialiasing to Qt's defaults.
  f.setStyleStrategy(QFont::PreferDefault);
  return f;
}

void BlendOverBackground(QImage& image, const QImage& background, int alphaBlendValue) {
  // Works on an RGB32 copy of the background, which becomes the result whatever happens below.
  QImage bg = background.convertToFormat(QImage::Format_RGB32);
  const int a = std::clamp(alphaBlendValue, 0, 255);
  // A null image or a value of 0 (after clamping) gives the background alone.
  if (image.isNull() || a == 0) {
    image = bg;
    return;
  }
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  // Only the overlap is touched. Example: a 50×20 image over a 40×30 background blends 40×20, and
  // the rest stays background.
  const int w = std::min(src.width(), bg.width()), h = std::min(src.height(), bg.height());
  // Full opacity copies the overlap pixel for pixel with no arithmetic.
  if (a == 255) {
    for (int y = 0; y < h; ++y)
      std::copy_n(reinterpret_cast<const QRgb*>(src.constScanLine(y)), w,
                  reinterpret_cast<QRgb*>(bg.scanLine(y)));
    image = bg;
    return;
  }
  const int b = 255 - a;
  for (int y = 0; y < h; ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    QRgb* d = reinterpret_cast<QRgb*>(bg.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = s[x], k = d[x];
      // (a c + b k) / 255 to the nearest integer: the sum is never an odd multiple of 127.5.
      const unsigned r = ((c >> 16 & 0xFF) * a + (k >> 16 & 0xFF) * b + 127) / 255;
      const unsigned g = ((c >> 8 & 0xFF) * a + (k >> 8 & 0xFF) * b + 127) / 255;
      const unsigned bl = ((c & 0xFF) * a + (k & 0xFF) * b + 127) / 255;
      // The result is always fully opaque, whatever alpha either input had.
      d[x] = 0xFF000000u | r << 16 | g << 8 | bl;
    }
  }
  image = bg;
}

namespace {
std::map<int, QCursor>& CursorTable() {
  // Function-local static: built on first use, shared by every caller for the program's lifetime.
  static std::map<int, QCursor> table;
  return table;
}
} // namespace

void SetPlatformCursor(int number, const QCursor& cursor) {
  // A later call for the same number replaces the earlier cursor.
  CursorTable()[number] = cursor;
}

QCursor PlatformCursor(int number) {
  const auto& t = CursorTable();
  const auto it = t.find(number);
  // Numbers never set, 0 included unless set, give the arrow cursor.
  return it == t.end() ? QCursor(Qt::ArrowCursor) : it->second;
}
