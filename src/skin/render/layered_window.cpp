/*
 * Implements the layered pop-ups: TspLayerWindow paints a premultiplied picture at a constant
 * opacity, ShowLayeredBitmap copies a TspBitmap into such a window, and TspLayerManager owns one
 * window with its bitmap and raises the opacity by NextLayerAlpha on each tick of a 25 ms timer
 * until the limit is reached. ShowLayer hides any previous layer first, so a manager has at most
 * one layer window at a time. HideLayer and the destructor stop the timer before the window goes.
 */
#include "skin/render/layered_window.h"

#include "platform/window_system.h"
#include "skin/render/bitmap.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSurfaceFormat>
#include <algorithm>
#include <cstdlib>
#include <cstring>

bool LayeredWindowsSupported() {
  // A layer is a window of its own placed beside another: no use where it cannot be placed.
  return TranslucentWindowsComposed() && TopLevelWindowsPlaceable();
}

TspLayerWindow::TspLayerWindow(bool topmost, bool inputTransparent) {
  Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::NoDropShadowWindowHint;
  if (inputTransparent) flags |= Qt::WindowTransparentForInput;
  if (topmost) flags |= Qt::WindowStaysOnTopHint;
  setFlags(flags);
  QSurfaceFormat format = this->format();
  // Without an alpha channel in the surface, the transparent pixels of the picture would come out
  // opaque.
  format.setAlphaBufferSize(8);
  setFormat(format);
}

void TspLayerWindow::SetPicture(QImage premultiplied, int constantAlpha) {
  FPicture = std::move(premultiplied);
  FConstantAlpha = std::clamp(constantAlpha, 0, 255);
  // A null picture keeps the window's size and then paints fully transparent.
  if (!FPicture.isNull() && size() != FPicture.size()) resize(FPicture.size());
  update();
}

void TspLayerWindow::focusInEvent(QFocusEvent* event) {
  QRasterWindow::focusInEvent(event);
  if (QWindow* owner = transientParent()) owner->requestActivate();
}

void TspLayerWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Source mode overwrites the backing store and so clears what the previous picture left; filling
  // with transparent pixels in SourceOver would change nothing.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(QPoint(0, 0), size()), Qt::transparent);
  if (FPicture.isNull() || FConstantAlpha == 0) return;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Example: a constant alpha of 128 draws the picture at about half of its own per-pixel alpha.
  p.setOpacity(FConstantAlpha / 255.0);
  p.drawImage(0, 0, FPicture);
}

void StackWindowAbove(QWindow* window, QWindow* below) {
  StackNativeWindowAbove(window, below);
}

void ShowLayeredBitmap(const TspBitmap& bitmap, int constantAlpha, TspLayerWindow& window) {
  if (bitmap.IsEmpty()) {
    window.SetPicture(QImage(), constantAlpha);
    return;
  }
  // Rows are copied byte for byte, Width × 4 bytes each, so the bitmap's pixels must already be
  // premultiplied 32-bit ARGB. When the image cannot be allocated, the window keeps the picture it
  // had.
  QImage picture(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) return;
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(picture.scanLine(y), bitmap.ScanLine(y), size_t(bitmap.Width()) * 4);
  window.SetPicture(std::move(picture), constantAlpha);
}

int NextLayerAlpha(int alpha, int alphaLimit) {
  // With a limit of 200 the step is 20, and the limit is reached after 10 ticks (250 ms). With 255
  // the step is 25, and the 11th tick is clipped from 275 to 255.
  return std::min(alpha + alphaLimit / 10, alphaLimit);
}

TspLayerManager::TspLayerManager(QObject* parent, std::function<bool()> supported)
    : QObject(parent), FSupported(std::move(supported)) {
  FTimer.setInterval(TickInterval);
  connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
}

TspLayerManager::~TspLayerManager() {
  FTimer.stop();
  // Here the window is destroyed at once; HideLayer instead defers the deletion.
  FWindow.reset();
}

void TspLayerManager::ShowLayer(int x, int y, int alphaLimit, const QImage& mask,
                                const QImage& bitmap) {
  // An empty function counts as unsupported.
  if (!FSupported || !FSupported()) return;
  HideLayer();
  if (bitmap.isNull()) return;
  auto picture = std::make_unique<TspBitmap>();
  picture->Assign(bitmap);
  TspBitmap alpha;
  alpha.Assign(mask);
  AlphaFromMask(*picture, alpha);
  // Colours above their alpha are not valid premultiplied pixels.
  picture->ClampToAlpha();

  FBitmap = std::move(picture);
  FAlphaLimit = std::clamp(alphaLimit, 0, 255);
  // The window is shown at alpha 0 and becomes visible only as Tick raises the alpha.
  FAlpha = 0;
  FWindow = std::make_unique<TspLayerWindow>(FTopmost);
  // A window manager's frame around an input-transparent layer would swallow the clicks
  // meant to pass through it.
  FWindow->setFlags(FWindow->flags() | Qt::X11BypassWindowManagerHint);
  FWindow->setPosition(x, y);
  // FStackAbove is a QPointer, so a form destroyed since SetStackAbove reads as null here and no
  // transient parent is set.
  if (FStackAbove) FWindow->setTransientParent(FStackAbove);
  ShowLayeredBitmap(*FBitmap, FAlpha, *FWindow);
  FWindow->show();
  // Restacking comes after show(), because the layer has a native window only once it is shown.
  StackWindowAbove(FWindow.get(), FStackAbove);
  FTimer.start();
}

void TspLayerManager::HideLayer() {
  FTimer.stop();
  // Hidden now, destroyed later: the hide may run inside the platform's handling of an
  // event of this very window (its activation on showing).
  if (FWindow) {
    FWindow->hide();
    FWindow.release()->deleteLater();
  }
  FBitmap.reset();
  FAlpha = 0;
}

void TspLayerManager::Tick() {
  // A tick with no layer left to fade only stops the timer.
  if (!FWindow || !FBitmap) {
    FTimer.stop();
    return;
  }
  FAlpha = NextLayerAlpha(FAlpha, FAlphaLimit);
  ShowLayeredBitmap(*FBitmap, FAlpha, *FWindow);
  if (FAlpha >= FAlphaLimit) FTimer.stop();
}
