/*
 * Builds, lays out, paints and scrolls one level of a skinned menu as a frameless pop-up widget.
 * The constructor turns the source QMenu's visible actions into item records (MakeItems), sizes
 * the window from the texts and the skin picture's margins (Measure), then places the item
 * rectangles (LayoutItems). Later, SetSelected, SetDown and the scroll methods change item state
 * and rerun LayoutItems where needed. Three timers drive marker scrolling, frame animation and
 * morphing; each step updates item fields and calls update(). Painting composes the whole window
 * into a cached canvas, and all mouse and key input goes to the owning TspSkinMenu, which decides
 * selection and closing.
 */
#include "skin/frame/popup_window.h"

#include "skin/controls/button_animation.h"
#include "skin/controls/plain_look.h"
#include "skin/frame/menu_images.h"
#include "skin/frame/menu_item_painter.h"
#include "skin/frame/skin_menu.h"
#include "skin/render/draw_helpers.h"
#include "skin/render/effect_bitmap.h"
#include "skin/render/regions.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Height of each scroll marker strip at the top and bottom of the items area; LayoutItems and the
// painting code keep it free of items while the level is scrollable.
constexpr int kMarkerHeight = 10;
constexpr int kMaxWindowSide = 8192;
constexpr int kScrollMs = 100;
constexpr int kMorphMs = 20;
constexpr int kImageSize = TspMenuItemPainter::ImageSize;
constexpr TColor kSysWindow = 0x80000005;
constexpr TColor kSysBtnShadow = 0x80000010;
constexpr TColor kSysBtnText = 0x80000012;

// An item only points at a submenu that would show something; one whose actions are all hidden
// leaves a plain item that can be chosen.
bool HasVisibleAction(const QMenu* menu) {
  const QList<QAction*> actions = menu->actions();
  return std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isVisible(); });
}

// `image` in one colour, its shape kept.
QImage Recoloured(const QImage& image, const QColor& color) {
  // SourceIn keeps each pixel's alpha and replaces its colour, so transparent pixels stay
  // transparent; the premultiplied format keeps the alpha channel for this.
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(out.rect(), color);
  return out;
}

} // namespace

TspSkinPopupWindow::TspSkinPopupWindow(TspSkinMenu* menu, QMenu* source, int firstIndex,
                                       const TspMenuLook& look, int maxItemsInWindow,
                                       int workAreaHeight)
    : QWidget(menu->Form(), Qt::Popup | Qt::FramelessWindowHint), FMenu(menu), FSource(source),
      FLook(look) {
  // The form stays the active window while the pop-up is shown.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The keys stay with the form's pop-up chain; nothing here takes the focus.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  FScrollTimer.setInterval(kScrollMs);
  connect(&FScrollTimer, &QTimer::timeout, this, [this] { ScrollStep(); });
  // The frame interval comes from the look and is fixed for the level's lifetime.
  FAnimateTimer.setInterval(FLook.AnimateInterval);
  connect(&FAnimateTimer, &QTimer::timeout, this, [this] { AnimateStep(); });
  FMorphTimer.setInterval(kMorphMs);
  connect(&FMorphTimer, &QTimer::timeout, this, [this] { MorphStep(); });
  // Without a source or a visible item the window stays unsized and empty; OpenLevel sees
  // ItemCount() == 0 and deletes it.
  if (!source) return;
  MakeItems(firstIndex);
  if (FItems.empty()) return;
  Measure(workAreaHeight, maxItemsInWindow);
  LayoutItems();
}

TspSkinPopupWindow::~TspSkinPopupWindow() {
  // Marks the window so that a hide during destruction does not report LevelHidden to the menu.
  Closing = true;
}

void TspSkinPopupWindow::MakeItems(int firstIndex) {
  const QList<QAction*> actions = FSource->actions();
  // Hidden actions are skipped, so an item's index need not match its action's index in the QMenu.
  for (qsizetype i = std::max(firstIndex, 0); i < actions.size(); ++i) {
    QAction* a = actions[i];
    if (!a->isVisible()) continue;
    TspSkinMenuItem item;
    item.Action = a;
    item.OnDraw = FMenu->DrawItemHandler(a, FSource);
    QString text = a->text();
    // A "-" caption counts as a separator like a real one; it is disabled and never selectable.
    if (a->isSeparator() || text == QLatin1String("-")) {
      item.Separator = true;
      item.Enabled = false;
      FItems.push_back(item);
      continue;
    }
    item.Enabled = a->isEnabled();
    // Only a disabled caption of at least three characters framed by dashes is a header: "-Files-"
    // shows "Files", while "--" stays an ordinary item.
    if (!item.Enabled && text.size() > 2 && text.startsWith(QLatin1Char('-')) &&
        text.endsWith(QLatin1Char('-'))) {
      item.Header = true;
      text = text.mid(1, text.size() - 2);
    }
    item.Caption = ParseMnemonic(text);
    item.ShortCut = a->shortcut().toString(QKeySequence::NativeText);
    item.Checked = a->isCheckable() && a->isChecked();
    // Any member of an exclusive action group is drawn as a radio item.
    item.Radio = a->actionGroup() && a->actionGroup()->isExclusive();
    if (!a->icon().isNull()) {
      item.Image = a->icon().pixmap(kImageSize, kImageSize).toImage();
      item.ActiveImage = item.Image;
      // Recoloured once here, so that a paint only draws them.
      if (FLook.UseImageColor) {
        item.Image = Recoloured(item.Image, FLook.ImageColor);
        item.ActiveImage = Recoloured(item.ActiveImage, FLook.ActiveImageColor);
      }
      // Any item with an icon widens the image column that Measure reserves for every item.
      FHasImages = true;
    }
    if (QMenu* sub = a->menu(); sub && HasVisibleAction(sub)) item.SubMenu = sub;
    FItems.push_back(item);
  }
}

// Width comes from the widest caption plus shortcut, height from the summed item heights plus the
// frame margin. Plain look example: widest text 100 and no images give 100 + 16 + 16 + 10 = 142;
// ten 20-pixel items and one separator of 4 give 204 + 6 = 210.
void TspSkinPopupWindow::Measure(int workAreaHeight, int maxItemsInWindow) {
  const QFontMetrics fm(FLook.Font);
  const QFontMetrics headerMetrics(FLook.HeaderFont);
  int widest = 0;
  int sum = 0;
  for (const TspSkinMenuItem& item : FItems) {
    sum += item.Separator ? FLook.SeparatorHeight : FLook.ItemHeight;
    if (item.Separator) continue;
    QString text = item.Caption.Text;
    if (!item.ShortCut.isEmpty()) text += QLatin1String("  ") + item.ShortCut;
    // A header shows in its own (bold) font.
    widest = std::max(widest, (item.Header ? headerMetrics : fm).horizontalAdvance(text) + 2);
  }
  FImageColumn = FHasImages ? kImageSize + 5 : 16;
  int w = widest + FImageColumn + 16;
  int margin = 6;
  const QSize pic = FLook.WindowPicture.size();
  const TspRect items = FLook.WindowGeometry.ClientRect;
  if (FLook.SkinnedWindow) {
    // Adds the part of the window picture's width that lies outside its itemsrect, so the frame
    // keeps its size as the window grows.
    w += pic.width() + items.Left - items.Right;
    if (FLook.SkinnedItems)
      w += FLook.TextRect.Left + (FLook.SkinRect.Width() - FLook.TextRect.Right);
    else
      w += 10;
    // Vertical counterpart: the picture's height outside itemsrect.
    margin = pic.height() + items.Top - items.Bottom;
  } else {
    w += 10;
  }
  int h = sum + margin;
  // A limit shows maxItemsInWindow full items and both markers; with 5 items of 20, margin 6 and
  // markers of 10: 5 * 20 + 6 + 20 = 126. ItemHeight is used even when separators are among them.
  if (maxItemsInWindow > 0 && int(FItems.size()) > maxItemsInWindow) {
    h = maxItemsInWindow * FLook.ItemHeight + margin + 2 * kMarkerHeight;
    FScrollable = FLimited = true;
  }
  // The work area cap makes the level scrollable without setting FLimited, so placement can tell
  // the two cases apart.
  if (workAreaHeight > 0 && h > workAreaHeight) {
    h = workAreaHeight;
    FScrollable = true;
  }
  // However wide its texts, a menu stays within what a screen could show.
  w = std::clamp(w, 1, kMaxWindowSide);
  h = std::clamp(h, 1, kMaxWindowSide);
  resize(w, h);
  if (FLook.SkinnedWindow) {
    // itemsrect grows by as much as the window exceeds the picture: picture 100x80 with itemsrect
    // (5,5)-(94,74) in a 200x300 window gives (5,5)-(193,293).
    FItemsArea = QRect(QPoint(items.Left, items.Top), QPoint(items.Right + w - pic.width() - 1,
                                                             items.Bottom + h - pic.height() - 1));
    if (!FLook.MaskPicture.isNull()) {
      const TspNinePartGeometry& g = FLook.WindowGeometry;
      // The mask picture is stretched with the same nine-part geometry as the window picture; when
      // no region results, no mask is set.
      const auto region = CreateComposedMaskRegion(
          FLook.MaskPicture, g, w, h, TargetGeometry(g, pic.width(), pic.height(), w, h),
          kCompositionNinePart);
      if (region) setMask(*region);
    }
  } else {
    // The plain look keeps a 3-pixel border on each side.
    FItemsArea = QRect(3, 3, w - 6, h - 6);
  }
}

// Items above FTopIndex get an empty rectangle; from there items stack downward, and one counts as
// visible only if it ends above the bottom marker. Items below still get a rectangle but stay
// invisible, so hit tests and painting skip them.
void TspSkinPopupWindow::LayoutItems() {
  int y = FItemsArea.top() + (FScrollable ? kMarkerHeight : 0);
  const int bottom = FItemsArea.bottom() + 1 - (FScrollable ? kMarkerHeight : 0);
  for (int i = 0; i < ItemCount(); ++i) {
    TspSkinMenuItem& item = FItems[size_t(i)];
    const int h = item.Separator ? FLook.SeparatorHeight : FLook.ItemHeight;
    if (i < FTopIndex) {
      item.Visible = false;
      item.Rect = QRect();
      continue;
    }
    item.Rect = QRect(FItemsArea.left(), y, FItemsArea.width(), h);
    item.Visible = y + h <= bottom;
    y += h;
  }
}

TspMenuImages TspSkinPopupWindow::Images() const {
  // Built fresh on each call from the skin's data and the current items width, so a resize is
  // reflected without caching.
  return TspMenuImages(TspSkinImages(FMenu->SkinData()), FLook, FItemsArea.width());
}

// --- Animation -------------------------------------------------------------------------------

void TspSkinPopupWindow::HighlightChanged(TspSkinMenuItem& item, bool was) {
  const bool now = item.Highlighted();
  if (now == was) return;
  // A newly highlighted item runs its frames from the first; one that loses the highlight
  // drops them at once.
  item.Frame = now && FLook.SkinnedItems && FLook.FrameCount > 0 && item.Active ? 1 : 0;
  if (item.Frame > 0 && !FAnimateTimer.isActive()) FAnimateTimer.start();
  // Any highlight change starts the morph timer; MorphStep stops it once no value moves.
  if (FLook.Morphing && !FMorphTimer.isActive()) FMorphTimer.start();
}

void TspSkinPopupWindow::AnimateStep() {
  bool running = false;
  for (TspSkinMenuItem& item : FItems) {
    if (item.Frame <= 0) continue;
    // An item drops to frame 0 as soon as it loses the highlight or the tick reports the animation
    // done; the timer stops when no item animates.
    if (!item.Highlighted() || !FrameAnimationTick(item.Frame, true, FLook.FrameCount)) {
      item.Frame = 0;
      continue;
    }
    running = true;
  }
  if (!running) FAnimateTimer.stop();
  update();
}

QImage TspSkinPopupWindow::NormalImage(const TspMenuImages& images,
                                       const TspSkinMenuItem& item) const {
  const QImage normal = images.Item(false);
  // With a transparent inactive item, the piece of window background under the item, in the normal
  // image's size, is the morph's starting picture.
  if (FLook.InactiveTransparent)
    return images.Background(size()).copy(QRect(item.Rect.topLeft(), normal.size()));
  return normal;
}

void TspSkinPopupWindow::MorphStep() {
  const TspMenuImages images = Images();
  bool moving = false;
  for (TspSkinMenuItem& item : FItems) {
    if (!item.Selectable()) continue;
    // Items whose value did not move keep their blend and cost nothing.
    const double next = NextMorphValue(item.MorphKf, item.Highlighted());
    if (next == item.MorphKf) continue;
    item.MorphKf = next;
    moving = true;
    const QImage normal = images.Item(false), highlighted = images.Item(true);
    // A blend exists only strictly between 0 and 1; at either end MorphImage is cleared so the
    // painter shows the plain normal or highlighted image.
    if (next > 0 && next < 1 && !normal.isNull() && !highlighted.isNull()) {
      // Made here, once per step, so that a paint only draws it.
      TspEffectBmp from(NormalImage(images, item));
      ApplyMorph(from, TspEffectBmp(highlighted), FLook.MorphKind, next);
      item.MorphImage = from.ToImage();
    } else {
      item.MorphImage = QImage();
    }
  }
  if (!moving) FMorphTimer.stop();
  update();
}

// --- Items and selection ---------------------------------------------------------------------

int TspSkinPopupWindow::AnyItemAt(const QPoint& pos) const {
  // Scans every item; hidden and scrolled-off items never match because their Visible flag is
  // false.
  for (int i = 0; i < ItemCount(); ++i)
    if (FItems[size_t(i)].Visible && FItems[size_t(i)].Rect.contains(pos)) return i;
  return -1;
}

int TspSkinPopupWindow::ItemAt(const QPoint& pos) const {
  const int i = AnyItemAt(pos);
  return i >= 0 && FItems[size_t(i)].Selectable() ? i : -1;
}

void TspSkinPopupWindow::SetSelected(int index) {
  // An index past the end clears the selection; every item's Active is recomputed, so at most one
  // item is active.
  if (index >= ItemCount()) index = -1;
  FSelected = index;
  for (int i = 0; i < ItemCount(); ++i) {
    TspSkinMenuItem& item = FItems[size_t(i)];
    const bool was = item.Highlighted();
    item.Active = i == index;
    HighlightChanged(item, was);
  }
  // The newly selected item is scrolled into view, which is how keyboard moves scroll a long
  // level.
  if (index >= 0 && FScrollable) ScrollTo(index);
  update();
}

void TspSkinPopupWindow::SetDown(int index, bool down) {
  if (index < 0 || index >= ItemCount()) return;
  TspSkinMenuItem& item = FItems[size_t(index)];
  const bool was = item.Highlighted();
  // Down keeps an item highlighted while its submenu is open even after SetSelected moves Active
  // elsewhere.
  item.Down = down;
  HighlightChanged(item, was);
  update();
}

int TspSkinPopupWindow::NextSelectable(int step) const {
  const int n = ItemCount();
  if (n == 0) return -1;
  // With nothing selected, a forward search starts before item 0 and a backward one after the last
  // item. Example with 4 items: selected 3, step +1 gives (3 + 1) % 4 = 0; selected 0, step -1
  // gives ((-1 % 4) + 4) % 4 = 3.
  const int start = FSelected >= 0 ? FSelected : (step > 0 ? -1 : n);
  // One full turn at most: a level without a selectable item has no next one.
  for (int k = 1; k <= n; ++k) {
    const int i = ((start + k * step) % n + n) % n;
    if (FItems[size_t(i)].Selectable()) return i;
  }
  return -1;
}

// --- Scrolling -------------------------------------------------------------------------------

void TspSkinPopupWindow::ScrollTo(int index) {
  if (!FScrollable || index < 0 || index >= ItemCount()) return;
  // An item above the top becomes the top; an item below is reached by advancing the top one item
  // at a time until it fits, stopping at the item itself.
  if (index < FTopIndex) FTopIndex = index;
  LayoutItems();
  while (!FItems[size_t(index)].Visible && FTopIndex < index) {
    ++FTopIndex;
    LayoutItems();
  }
  update();
}

void TspSkinPopupWindow::ScrollByPointer(const QPoint& pos) {
  const QRect up(FItemsArea.left(), FItemsArea.top(), FItemsArea.width(), kMarkerHeight);
  const QRect down(FItemsArea.left(), FItemsArea.bottom() + 1 - kMarkerHeight, FItemsArea.width(),
                   kMarkerHeight);
  int state = 0;
  // Up scrolling starts only when items are hidden above, down scrolling only when the last item
  // is hidden.
  if (up.contains(pos) && FTopIndex > 0) state = 1;
  if (down.contains(pos) && !FItems.back().Visible) state = 2;
  // An unchanged state returns early so that moving within a marker does not keep restarting the
  // timer's interval.
  if (state == FScrollState) return;
  if (state == 0) {
    StopScrolling();
    return;
  }
  FScrollState = state;
  FScrollTimer.start();
  update();
}

void TspSkinPopupWindow::StopScrolling() {
  if (FScrollState == 0 && !FScrollTimer.isActive()) return;
  FScrollState = 0;
  FScrollTimer.stop();
  update();
}

void TspSkinPopupWindow::ScrollStep() {
  // One item per 100 ms tick; reaching either end stops the scrolling.
  if (FScrollState == 1 && FTopIndex > 0)
    --FTopIndex;
  else if (FScrollState == 2 && !FItems.back().Visible)
    ++FTopIndex;
  else {
    StopScrolling();
    return;
  }
  LayoutItems();
  update();
}

// --- Painting --------------------------------------------------------------------------------

QImage TspSkinPopupWindow::PaintImage() const {
  // The canvas is reallocated only when the window size changes; it is opaque RGB32 because the
  // widget paints every pixel.
  if (FCanvas.size() != size()) FCanvas = QImage(size(), QImage::Format_RGB32);
  const TspMenuImages images = Images();
  // A caller still holding the last image keeps it: painting detaches the canvas.
  QPainter p(&FCanvas);
  images.DrawBackground(p, size());
  // Starts below the top marker so an empty gap is measured from there when no item is visible.
  int lastBottom = FItemsArea.top() + (FScrollable ? kMarkerHeight : 0);
  for (const TspSkinMenuItem& item : FItems) {
    if (!item.Visible) continue;
    PaintItem(p, images, item);
    lastBottom = item.Rect.bottom() + 1;
  }
  if (FScrollable) {
    const QImage normal = images.Item(false);
    // The space the last item leaves above the bottom marker.
    const int markerTop = FItemsArea.bottom() + 1 - kMarkerHeight;
    // The gap between the last fitting item and the bottom marker is filled with the item image
    // stretched over it, so it matches the items.
    if (lastBottom < markerTop && !normal.isNull())
      p.drawImage(QRect(FItemsArea.left(), lastBottom, FItemsArea.width(), markerTop - lastBottom),
                  normal);
    PaintMarkers(p, normal);
  }
  p.end();
  return FCanvas;
}

void TspSkinPopupWindow::paintEvent(QPaintEvent*) {
  // The whole window is redrawn regardless of the exposed region.
  QPainter(this).drawImage(0, 0, PaintImage());
}

void TspSkinPopupWindow::PaintMarkers(QPainter& p, const QImage& itemImage) const {
  const QRect up(FItemsArea.left(), FItemsArea.top(), FItemsArea.width(), kMarkerHeight);
  const QRect down(FItemsArea.left(), FItemsArea.bottom() + 1 - kMarkerHeight, FItemsArea.width(),
                   kMarkerHeight);
  QColor normal = FLook.ScrollMarkerColor, active = FLook.ScrollMarkerActiveColor;
  for (const QRect& r : {up, down}) {
    // Without an item image the marker strips fall back to a system colour.
    if (!itemImage.isNull())
      p.drawImage(r, itemImage);
    else
      p.fillRect(r, SkinColor(kSysWindow));
  }
  // The plain look ignores the skin's marker colours and uses system colours.
  if (!FLook.SkinnedWindow) {
    normal = SkinColor(kSysBtnShadow);
    active = SkinColor(kSysBtnText);
  }
  DrawArrow(p, TspRect::FromQRect(up), QColorToColor(FScrollState == 1 ? active : normal), 3);
  DrawArrow(p, TspRect::FromQRect(down), QColorToColor(FScrollState == 2 ? active : normal), 4);
}

void TspSkinPopupWindow::PaintItem(QPainter& p, const TspMenuImages& images,
                                   const TspSkinMenuItem& item) const {
  p.save();
  // Clipping keeps an item's drawing, including an owner's OnDraw, inside its rectangle;
  // save/restore stops painter changes leaking to the next item.
  p.setClipRect(item.Rect);
  if (item.OnDraw) {
    // An owner handler replaces the whole drawing of the item, background included.
    item.OnDraw(p, item.Rect, item.Highlighted());
  } else {
    const TspMenuLevelView level{&FLook, &images, FImageColumn, FHasImages, width()};
    if (FLook.SkinnedItems)
      TspMenuItemPainter::PaintSkinned(p, level, Describe(item));
    else
      TspMenuItemPainter::PaintPlain(p, level, Describe(item));
  }
  p.restore();
}

TspMenuItemView TspSkinPopupWindow::Describe(const TspSkinMenuItem& item) const {
  TspMenuItemView v;
  v.Rect = item.Rect;
  v.Caption = item.Caption;
  v.ShortCut = item.ShortCut;
  v.Separator = item.Separator;
  v.Header = item.Header;
  v.Enabled = item.Enabled;
  v.Highlighted = item.Highlighted();
  v.Checked = item.Checked;
  v.Radio = item.Radio;
  v.HasSubMenu = item.SubMenu;
  // The view holds pointers into the item's own images, so it is only valid while the item lives;
  // PaintItem uses it at once.
  if (!item.Image.isNull()) v.Image = v.Highlighted ? &item.ActiveImage : &item.Image;
  v.Frame = item.Frame;
  v.MorphKf = item.MorphKf;
  if (!item.MorphImage.isNull()) v.MorphImage = &item.MorphImage;
  // Right-to-left follows the window's layout direction.
  v.RightToLeft = layoutDirection() == Qt::RightToLeft;
  return v;
}

// --- Input -----------------------------------------------------------------------------------

void TspSkinPopupWindow::keyPressEvent(QKeyEvent* e) {
  // Keys reach the topmost pop-up; the menu acts on its topmost level, which is this one or a
  // deeper one.
  FMenu->HandleKey(e);
}

void TspSkinPopupWindow::mouseMoveEvent(QMouseEvent* e) {
  // Global coordinates are passed because the menu hit-tests across every open level, and the
  // pointer may be over a different level from the one receiving the event.
  FMenu->PointerMoved(e->globalPosition().toPoint());
}

void TspSkinPopupWindow::mousePressEvent(QMouseEvent* e) {
  FMenu->PointerPressed(e->globalPosition().toPoint(), e->timestamp());
}

void TspSkinPopupWindow::mouseReleaseEvent(QMouseEvent* e) {
  FMenu->PointerReleased(e->globalPosition().toPoint(), e->button());
}

void TspSkinPopupWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click is handled as another press, so a fast second click outside the menu still
  // closes it.
  FMenu->PointerPressed(e->globalPosition().toPoint(), e->timestamp());
}

void TspSkinPopupWindow::wheelEvent(QWheelEvent* e) {
  // The wheel does nothing while a menu is open.
  e->accept();
}

void TspSkinPopupWindow::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  StopScrolling();
  // A hide the menu did not ask for, such as Qt closing the pop-up, closes the whole menu; levels
  // the menu closes itself are marked Closing first and do not report back.
  if (!Closing) FMenu->LevelHidden(this);
}
