/*
 * A skinned status-bar panel with an optional size grip at its right end. Unless a layout holds
 * the bar, it docks itself to the bottom of its parent's contents rectangle and watches the parent
 * through an event filter to follow its resizes. The grip's width is taken off the panel's client
 * rectangle and copied into the contents margins, so widgets laid out inside the bar stay clear of
 * it. The grip is drawn from the record's gripper rectangle or as diagonal lines. Pressing it
 * resizes the top-level window, through the windowing system when it can, otherwise by following
 * the mouse.
 */
#include "skin/controls/status_bar.h"
#include "skin/controls/color_key.h"
#include "skin/controls/plain_look.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace {

// A one-pixel line from (x0, y0) towards (x1, y1), without its end point, as the platform's
// line drawing leaves it out; pixels outside the image are skipped.
void DrawLineWithoutEnd(QImage& image, int x0, int y0, int x1, int y1, QRgb color) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Integer Bresenham stepping with dy kept negative. For (0,0) to (3,1): dx=3, dy=-1, err=2; the
  // pixels set are (0,0), (1,0) and (2,1), and the loop stops on reaching (3,1).
  int err = dx + dy;
  // The test runs before any pixel is set, so a line whose start equals its end draws nothing.
  while (x0 != x1 || y0 != y1) {
    if (x0 >= 0 && y0 >= 0 && x0 < image.width() && y0 < image.height())
      reinterpret_cast<QRgb*>(image.scanLine(y0))[x0] = color;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The plain grip: pairs of diagonal lines, shadow then highlight, from the lower left
// towards the upper right of the grip rectangle shrunk by 2.
void DrawLineGrip(QImage& image, const TspRect& grip, const QColor& highlight,
                  const QColor& shadow) {
  // Pixels are written below as raw 32-bit words, so any other format is converted first, which
  // replaces the caller's image.
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_RGB32);
  const TspRect g{grip.Left + 2, grip.Top + 2, grip.Right - 2, grip.Bottom - 2};
  const int n = grip.Width() / 4 + 1;
  const QRgb dark = shadow.rgb(), light = highlight.rgb();
  // Each pair starts 3 pixels further right. It stops after n pairs or once a start would pass
  // g.Right. A grip from 0 to 16 gives g from 2 to 14 and n=5, but only b=4, 7 and 10 fit (starts
  // 6, 9 and 12), so three pairs are drawn.
  for (int b = 4, k = 0; k < n && g.Left + b + 2 <= g.Right; b += 3, ++k) {
    DrawLineWithoutEnd(image, g.Left + b, g.Bottom, g.Right, g.Top + b, dark);
    DrawLineWithoutEnd(image, g.Left + b + 1, g.Bottom, g.Right, g.Top + b + 1, light);
  }
}

} // namespace

TspSkinStatusBar::TspSkinStatusBar(QWidget* parent) : TspSkinPanel(parent) {
  // The panel's defaults are replaced for a bar: its own record name, no border, and the client
  // painted together with the frame.
  SetSkinDataName(QStringLiteral("statusbar"));
  SetBorderStyle(TspSkinBorderStyle::bvNone);
  SetSeparateClientPaint(false);
  // The cursor follows the grip.
  setMouseTracking(true);
  // The bar starts 21 high and as wide as the parent (150 without one); DockToParent then places
  // it at the parent's bottom.
  resize(parent ? parent->width() : 150, 21);
  WatchParent();
  DockToParent();
  UpdateGripMargins();
}

TspSkinStatusBar::~TspSkinStatusBar() {
  if (FWatchedParent) FWatchedParent->removeEventFilter(this);
}

void TspSkinStatusBar::SetSizeGrip(bool value) {
  if (value == FSizeGrip) return;
  FSizeGrip = value;
  GripChanged();
}

void TspSkinStatusBar::SetGripAllowed(bool value) {
  if (value == FGripAllowed) return;
  FGripAllowed = value;
  GripChanged();
}

void TspSkinStatusBar::SetAlign(TspStatusBarAlign value) {
  FAlign = value;
  DockToParent();
}

void TspSkinStatusBar::GripChanged() {
  // A by-hand window resize in progress ends when the grip stops being shown.
  if (!GripShown() && FManualSizing) FManualSizing = false;
  UpdateGripMargins();
  update();
}

QRect TspSkinStatusBar::ClientRect() {
  // The record is read first so RecordAs sees the current skin.
  ReadSkinRecord();
  QRect r = TspSkinPanel::ClientRect();
  if (!GripShown()) return r;
  const auto* rec = RecordAs<TspDataSkinPanelControl>();
  // With a gripper picture, the client loses that picture's width. Without one it loses a square
  // as wide as the client is high, e.g. 21 pixels for a 21-high client.
  const int cut = rec && !rec->gripperrect.IsEmpty() ? rec->gripperrect.Width() : r.height();
  r.setWidth(r.width() - cut);
  return r;
}

QRect TspSkinStatusBar::GripRect() {
  if (!GripShown()) return QRect();
  const TspRect c = TspRect::FromQRect(ClientRect());
  const auto* rec = RecordAs<TspDataSkinPanelControl>();
  if (rec && !rec->gripperrect.IsEmpty()) {
    const int gw = rec->gripperrect.Width(), gh = rec->gripperrect.Height();
    // The skinned grip sits right of the client, bottom-aligned, at the gripper's own size.
    return TspRect{c.Right, c.Bottom - gh, c.Right + gw, c.Bottom}.ToQRect();
  }
  // The plain grip starts 2 pixels right of the client, reaches c.Height() right of it, and stops
  // 2 above the bottom.
  return TspRect{c.Right + 2, c.Top, c.Right + c.Height(), c.Bottom - 2}.ToQRect();
}

int TspSkinStatusBar::HitTest(const QPoint& point) {
  if (GripShown() && GripRect().contains(point)) return kHitBottomRight;
  return kHitClient;
}

void TspSkinStatusBar::UpdateGripMargins() {
  // setContentsMargins leads back here through ContentsRectChange in changeEvent, so a nested call
  // is dropped.
  if (FUpdatingMargins) return;
  const TspRect c = TspRect::FromQRect(ClientRect());
  // Each margin is the distance from the client rectangle to that edge, never negative; the grip
  // widens the right one.
  const QMargins m(std::max(c.Left, 0), std::max(c.Top, 0), std::max(width() - c.Right, 0),
                   std::max(height() - c.Bottom, 0));
  // Leaving equal margins alone avoids another contents-change round.
  if (m == contentsMargins()) return;
  FUpdatingMargins = true;
  setContentsMargins(m);
  FUpdatingMargins = false;
}

void TspSkinStatusBar::WatchParent() {
  QWidget* parent = parentWidget();
  if (parent == FWatchedParent) return;
  if (FWatchedParent) FWatchedParent->removeEventFilter(this);
  FWatchedParent = parent;
  if (FWatchedParent) FWatchedParent->installEventFilter(this);
}

void TspSkinStatusBar::DockToParent() {
  QWidget* parent = parentWidget();
  if (FAlign != TspStatusBarAlign::alBottom || !parent || isWindow()) return;
  // A layout that holds the bar places it itself.
  if (parent->layout() && parent->layout()->indexOf(this) >= 0) return;
  const QRect area = parent->contentsRect();
  // The bar keeps its height, spans the contents width and sits on its bottom: contents of 400x300
  // at (0,0) and a height of 21 give (0,279,400,21).
  const QRect target(area.left(), area.top() + area.height() - height(), area.width(), height());
  // Only a real change is applied, since setGeometry raises a resize that docks again.
  if (target != geometry()) setGeometry(target);
}

bool TspSkinStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FWatchedParent &&
      (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange))
    DockToParent();
  return TspSkinPanel::eventFilter(watched, event);
}

QImage TspSkinStatusBar::GripImage() {
  const auto* rec = RecordAs<TspDataSkinPanelControl>();
  const QImage* picture = rec ? Binding().Picture(rec->pictureindex) : nullptr;
  if (!picture || rec->gripperrect.IsEmpty()) return QImage();
  const TspRect& r = rec->gripperrect;
  const bool keyed = rec->grippertransparent;
  const int colour = int(rec->grippertransparentcolor);
  // The cache entry is keyed by the grip kind, the keying flag and the colour, so keyed and
  // unkeyed copies of one rectangle stay apart. The lambda copies the gripper rectangle and makes
  // the key colour transparent when asked.
  return ImageCache().Image(
      *picture, {TspSkinImages::kGripKind, keyed, colour}, r, QSize(r.Width(), r.Height()), [&] {
        QImage grip = picture->copy(r.ToQRect()).convertToFormat(QImage::Format_ARGB32);
        if (keyed) KeyOutColor(grip, SkinColor(rec->grippertransparentcolor).rgb());
        return grip;
      });
}

void TspSkinStatusBar::DrawSkinImage(QImage& image) {
  TspSkinPanel::DrawSkinImage(image);
  if (!GripShown()) return;
  const QRect grip = GripRect();
  const QImage piece = GripImage();
  // A skin picture grip is drawn over the panel; without one, lines use the skin's button colours,
  // or the palette's when there is no skin data.
  if (!piece.isNull()) {
    QPainter p(&image);
    p.drawImage(grip.topLeft(), piece);
    return;
  }
  const TspSkinData* skin = SkinData();
  const QColor highlight =
      skin ? SkinColor(skin->SkinColors.cbtnhighlight) : palette().color(QPalette::Light);
  const QColor shadow =
      skin ? SkinColor(skin->SkinColors.cbtnshadow) : palette().color(QPalette::Dark);
  DrawLineGrip(image, TspRect::FromQRect(grip), highlight, shadow);
}

void TspSkinStatusBar::DrawDefaultImage(QImage& image) {
  TspSkinPanel::DrawDefaultImage(image);
  if (!GripShown()) return;
  DrawLineGrip(image, TspRect::FromQRect(GripRect()), palette().color(QPalette::Light),
               palette().color(QPalette::Dark));
}

void TspSkinStatusBar::SetSkinData(TspSkinData* value) {
  TspSkinPanel::SetSkinData(value);
  // Only direct children that cast to TspSkinControl follow the bar's skin data.
  for (QObject* child : children())
    if (auto* control = qobject_cast<TspSkinControl*>(child)) control->SetSkinData(value);
  // Losing the skin applies none, yet the grip's width changes to the plain one.
  UpdateGripMargins();
}

void TspSkinStatusBar::ApplySkin() {
  TspSkinPanel::ApplySkin();
  UpdateGripMargins();
  DockToParent();
}

void TspSkinStatusBar::resizeEvent(QResizeEvent* event) {
  // A visible widget hears a resize of its own size whenever its margins change: the
  // panel would put its margins back over the grip's.
  if (event->size() == event->oldSize()) return;
  TspSkinPanel::resizeEvent(event);
  UpdateGripMargins();
  // A height change moves the bar's bottom edge, so it is docked again.
  DockToParent();
}

void TspSkinStatusBar::changeEvent(QEvent* event) {
  TspSkinPanel::changeEvent(event);
  switch (event->type()) {
  case QEvent::ContentsRectChange:
    // The panel sets its own margins; the grip's width comes off them again.
    UpdateGripMargins();
    break;
  case QEvent::ParentChange:
    WatchParent();
    DockToParent();
    break;
  default:
    break;
  }
}

void TspSkinStatusBar::mousePressEvent(QMouseEvent* event) {
  QWidget* top = window();
  // Anything but a left press on the grip of a bar inside a window that is neither maximized nor
  // full-screen goes to the panel.
  if (event->button() != Qt::LeftButton || top == this ||
      HitTest(event->position().toPoint()) != kHitBottomRight ||
      (top->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    TspSkinPanel::mousePressEvent(event);
    return;
  }
  event->accept();
  // When the platform starts its own resize, it moves the window and no manual sizing is recorded.
  if (QWindow* handle = top->windowHandle();
      handle && handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge))
    return;
  // The windowing system does not size windows for us: follow the mouse while it is held.
  FManualSizing = true;
  // The press point and window size are the reference that each move adds its offset to.
  FPressGlobal = event->globalPosition().toPoint();
  FPressWindowSize = top->size();
}

void TspSkinStatusBar::mouseMoveEvent(QMouseEvent* event) {
  if (FManualSizing) {
    // A move with the left button up means the release was missed, so sizing stops here.
    if (!(event->buttons() & Qt::LeftButton)) {
      FManualSizing = false;
    } else {
      QWidget* top = window();
      const QPoint delta = event->globalPosition().toPoint() - FPressGlobal;
      const QSize wanted = FPressWindowSize + QSize(delta.x(), delta.y());
      // Pressed at 400x300 and moved by (+20,-10), the wanted size is 420x290. It is kept at least
      // 1x1 and then fitted to the window's minimum and maximum sizes.
      const QSize size = QLayout::closestAcceptableSize(top, wanted.expandedTo(QSize(1, 1)));
      if (size != top->size()) top->resize(size);
      event->accept();
      return;
    }
  }
  // Outside sizing, the cursor shows the diagonal resize shape over the grip and the skin or
  // default cursor elsewhere.
  if (HitTest(event->position().toPoint()) == kHitBottomRight)
    setCursor(Qt::SizeFDiagCursor);
  else if (UseSkinCursor())
    ApplySkinCursor();
  else
    unsetCursor();
  TspSkinPanel::mouseMoveEvent(event);
}

void TspSkinStatusBar::mouseReleaseEvent(QMouseEvent* event) {
  // The release that ends a manual resize is consumed, so the panel never sees it.
  if (FManualSizing && event->button() == Qt::LeftButton) {
    FManualSizing = false;
    event->accept();
    return;
  }
  TspSkinPanel::mouseReleaseEvent(event);
}
