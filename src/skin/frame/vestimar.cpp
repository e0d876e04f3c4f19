/*
 * Replaces a top-level form's system frame with a frame of its own, drawn from a skin data or,
 * when there is none, in a plain look. The constructor makes the form frameless, moves its child
 * widgets into a TspFormClient that fills the client rectangle, and filters the events of both the
 * form and the client. ApplySkin rebuilds the caption objects, then UpdateRegion computes the
 * frame geometry, lays the objects out, sets the window mask and places the client. Painting
 * composes the whole frame once into FPainter and reuses it until FComposed is cleared. Skin
 * messages arrive as form events and go to SkinMessage, which clears the frame before a skin
 * change and rebuilds it afterwards.
 */
#include "skin/frame/vestimar.h"

#include "platform/window_system.h"
#include "skin/controls/skin_tree.h"
#include "skin/controls/status_bar.h"
#include "skin/data/record_check.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_messages.h"
#include "skin/frame/caption_buttons.h"
#include "skin/frame/form_client.h"
#include "skin/frame/hint.h"
#include "skin/frame/skin_menu.h"
#include "skin/render/composition.h"
#include "skin/render/regions.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QWindow>
#include <stdexcept>

namespace {

// Drives both the morph timer and the caption timer: one tick every 25 ms, 40 ticks a second.
constexpr int kMorphIntervalMs = 25;
constexpr int kFadeIntervalMs = 5;
// The frame sees no pointer events once the pointer has left through another window or a
// pop-up; this poll notices that and lets a hot button go.
constexpr int kHoverPollMs = 50;
// Name of the dynamic property on the form that holds this controller; ForWindow reads it back.
const char* const kControllerProperty = "spVestimar";

// The default font for both the active and the inactive caption. A pixel size keeps its height
// fixed in device-independent pixels instead of following the logical DPI.
QFont TahomaBold() {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  f.setBold(true);
  return f;
}

} // namespace

// Throws std::invalid_argument unless `form` is a top-level widget. The controller is a child of
// the form, so the form's deletion takes it along.
TspVestimar::TspVestimar(QWidget* form) : QObject(form), FForm(form) {
  if (!form || !form->isWindow())
    throw std::invalid_argument("TspVestimar needs a form (a top-level widget) as its owner");
  setObjectName(QStringLiteral("frmSkin"));
  FDefCaptionFont = TahomaBold();
  FDefInActiveCaptionFont = TahomaBold();
  FDefCaptionColor = form->palette().color(QPalette::ButtonText);
  FDefInActiveCaptionColor = form->palette().color(QPalette::Dark);
  form->setProperty(kControllerProperty, QVariant::fromValue<QObject*>(this));

  // The system frame goes; the controller draws one of its own.
  const bool visible = form->isVisible();
  // setWindowFlags re-creates the native window and hides the form. That is why visibility is read
  // first and restored by the show below.
  form->setWindowFlags(form->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
  // The frame paints every pixel of the form, so Qt need not erase the background first.
  form->setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, the filter would see moves only while a button is held, and caption buttons
  // could not light up on hover.
  form->setMouseTracking(true);
  if (visible) form->show();

  // The lambda reads FFrameWidth and FFrameHeight when it is called, not when it is made, so the
  // background always matches the present frame size.
  FClient = new TspFormClient(form, [this](QSize s) {
    return ComposeClientBackground(FSkinData.data(), s.width(), s.height(), FFrameWidth,
                                   FFrameHeight);
  });
  // A copy is taken because setParent below removes each widget from the list being walked.
  const QObjectList children = form->children();
  for (QObject* o : children) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == FClient || w->isWindow()) continue;
    // setParent leaves a widget hidden. Only widgets that were explicitly hidden stay hidden; all
    // others are shown again in the client.
    const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden();
    w->setParent(FClient);
    if (!hidden) w->show();
  }
  // Sent to the bottom of the form's child stack, so widgets still placed directly on the form are
  // drawn above it.
  FClient->lower();
  FClient->show();
  // These three use the default layered-window support; SetLayeredWindowsSupport replaces all of
  // them.
  FLayerBorder = std::make_unique<TspFormLayerBorder>(form, nullptr, false);
  FGlowLayer = std::make_unique<TspLayerManager>();
  FMenuGlowLayer = std::make_unique<TspLayerManager>();
  // The client's filter is needed only for its Enter event, which ends a caption-button hover.
  FClient->installEventFilter(this);
  // The frame sets sizing cursors on the form; the controls must not inherit them.
  FClient->setCursor(Qt::ArrowCursor);

  // The form's menu host, made now unless someone asked for it before.
  FSkinMenu = form->findChild<TspSkinMenu*>(QString(), Qt::FindDirectChildrenOnly);
  // A menu host made earlier as a direct child, for example by TspSkinMenu::ForWindow, is reused,
  // so each form has a single host.
  if (!FSkinMenu) FSkinMenu = new TspSkinMenu(form);
  // The controller's menus follow the skin's font and item size unless these options are turned
  // off later.
  FSkinMenu->SetUseSkinFont(true);
  FSkinMenu->SetUseSkinSize(true);

  // Only the intervals and handlers are set here; the timers are started and stopped elsewhere.
  FMorphTimer.setInterval(kMorphIntervalMs);
  connect(&FMorphTimer, &QTimer::timeout, this, [this] { MorphTick(); });
  FCaptionTimer.setInterval(kMorphIntervalMs);
  connect(&FCaptionTimer, &QTimer::timeout, this, [this] { CaptionTick(); });
  FFadeTimer.setInterval(kFadeIntervalMs);
  connect(&FFadeTimer, &QTimer::timeout, this, [this] { FadeStep(); });
  FHoverTimer.setInterval(kHoverPollMs);
  connect(&FHoverTimer, &QTimer::timeout, this, [this] { HoverPoll(); });

  // With WindowShortcut context, Alt+Space opens the system menu only while this form's window is
  // active. The menu opens below the skin's system-menu button when the skin has one. Otherwise it
  // opens at the left of the caption area, at the top of the client. With DisableSystemMenu set,
  // the shortcut does nothing.
  auto* altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), form);
  altSpace->setContext(Qt::WindowShortcut);
  connect(altSpace, &QShortcut::activated, this, [this] {
    if (FDisableSystemMenu) return;
    QPoint at = FForm->mapToGlobal(QPoint(FGeometry.CaptionArea.Left, ClientRect().Top));
    if (TspSkinStdButtonObject* b = FindStdButton(FObjects, TspStdCommand::cmSysMenu))
      at = FForm->mapToGlobal(QPoint(b->ObjectRect.Left, b->ObjectRect.Bottom));
    ShowSystemMenu(at);
  });

  // Installed once every member the filter touches exists.
  form->installEventFilter(this);
  // A form announces its end before it deletes its children (the skin data among them).
  connect(form, &QObject::destroyed, this, [this] { FFormGoing = true; });
  // This registration supplies the skin messages that the filter picks out of the form's events.
  TspSkinData::AddSkinReceiver(form);
  // No skin data is set yet, so the first pass builds the plain frame with its default buttons.
  ApplySkin();
}

// The form may already be gone, because the controller is its child; only a live form gets its
// filter and property removed.
TspVestimar::~TspVestimar() {
  FinishFade();
  if (FForm) {
    FForm->removeEventFilter(this);
    FForm->setProperty(kControllerProperty, QVariant());
  }
}

// Returns null for a null widget, or when the top-level window holds no controller in the
// property.
TspVestimar* TspVestimar::ForWindow(const QWidget* widget) {
  const QWidget* form = widget ? widget->window() : nullptr;
  if (!form) return nullptr;
  return qobject_cast<TspVestimar*>(form->property(kControllerProperty).value<QObject*>());
}

QWidget* TspVestimar::ClientWidget() const {
  return FClient;
}

// --- Properties --------------------------------------------------------------------------------

void TspVestimar::SetSkinData(TspSkinData* value) {
  // The connection to the old skin data's destruction is dropped first, so its later deletion
  // cannot re-skin this form.
  if (FSkinData == value) return;
  disconnect(FSkinDataGone);
  FSkinData = value;
  // A form going away takes its skin data along; there is no frame left to show then.
  if (value)
    FSkinDataGone = connect(value, &QObject::destroyed, this, [this] {
      // A deleted skin data leaves a live form with the plain frame. While the form itself is
      // being destroyed, nothing is rebuilt.
      if (!FFormGoing) ApplySkin();
    });
  ApplySkin();
}

// The visibility rules decide which buttons show, so the layout is redone with repositioning and
// the frame is redrawn.
void TspVestimar::SetBorderIcons(TspBorderIcons value) {
  FBorderIcons = value;
  ApplyVisibility();
  UpdateRegion(true);
  RepaintFrame();
}

void TspVestimar::SetHideCaptionButtons(bool value) {
  FHideCaptionButtons = value;
  // Goes through SetBorderIcons so the same visibility, layout and repaint steps run.
  SetBorderIcons(FBorderIcons);
}

void TspVestimar::SetDisableSystemMenu(bool value) {
  FDisableSystemMenu = value;
  SetBorderIcons(FBorderIcons);
}

void TspVestimar::SetShowIcon(bool value) {
  FShowIcon = value;
  MakeIconImage();
  UpdateRegion(true);
  RepaintFrame();
}

void TspVestimar::SetUseSkinFontInCaption(bool value) {
  FUseSkinFontInCaption = value;
  RepaintFrame();
}

QString TspVestimar::Caption() const {
  // Once SetCaption has been called, the window title no longer shows, even though a title change
  // still repaints.
  return FCaption ? *FCaption : FForm->windowTitle();
}

void TspVestimar::SetCaption(const QString& value) {
  FCaption = value;
  RepaintFrame();
}

TspSkinStatusBar* TspVestimar::StatusBar() const {
  return FStatusBar;
}

void TspVestimar::SetStatusBar(TspSkinStatusBar* value) {
  FStatusBar = value;
  ApplyStatusBarGrip();
}

void TspVestimar::ApplyStatusBarGrip() {
  // The grip is allowed in every state but maximized; a status bar without a size grip is left
  // alone.
  if (FStatusBar && FStatusBar->SizeGrip())
    FStatusBar->SetGripAllowed(FWindowState != TspWindowState::wsMaximized);
}

void TspVestimar::SetDefCaptionFont(const QFont& font, const QColor& colour) {
  FDefCaptionFont = font;
  FDefCaptionColor = colour;
  RepaintFrame();
}

void TspVestimar::SetDefInActiveCaptionFont(const QFont& font, const QColor& colour) {
  FDefInActiveCaptionFont = font;
  FDefInActiveCaptionColor = colour;
  RepaintFrame();
}

// These menu options live in the menu host; the controller only passes them on.
void TspVestimar::SetUseSkinFontInMenu(bool value) {
  FSkinMenu->SetUseSkinFont(value);
}
void TspVestimar::SetUseSkinSizeInMenu(bool value) {
  FSkinMenu->SetUseSkinSize(value);
}
void TspVestimar::SetDefMenuItemHeight(int value) {
  FSkinMenu->SetDefaultItemHeight(value);
}
void TspVestimar::SetDefMenuItemFont(const QFont& value) {
  FSkinMenu->SetDefaultItemFont(value);
}
void TspVestimar::SetMenusAlphaBlend(bool value) {
  FSkinMenu->SetAlphaBlend(value);
}
void TspVestimar::SetMenusAlphaBlendAnimation(bool value) {
  FSkinMenu->SetAlphaBlendAnimation(value);
}
void TspVestimar::SetMenusAlphaBlendValue(int value) {
  FSkinMenu->SetAlphaBlendValue(value);
}
void TspVestimar::SetMaxMenuItemsInWindow(int value) {
  FSkinMenu->SetMaxItemsInWindow(value);
}

void TspVestimar::SetMinWidth(int value) {
  FMinWidth = value;
  // Applied at once: the form's minimum size is set and the form grows if it is now too small.
  EnforceMinimumSize();
}

void TspVestimar::SetMinHeight(int value) {
  FMinHeight = value;
  EnforceMinimumSize();
}

void TspVestimar::SetClientWidth(int value) {
  FClientWidth = value;
  ApplyClientSize();
}

void TspVestimar::SetClientHeight(int value) {
  FClientHeight = value;
  ApplyClientSize();
}

// Only the dimensions set above zero are changed, each by the difference from the present client
// rectangle. Example: form 400x300 with client 380x260 and FClientWidth 500 gives width 400 + 120
// = 520, while the height stays 300. The form is resized only when a value actually changes.
void TspVestimar::ApplyClientSize() {
  const TspRect c = ClientRect();
  int w = FForm->width(), h = FForm->height();
  if (FClientWidth > 0) w += FClientWidth - c.Width();
  if (FClientHeight > 0) h += FClientHeight - c.Height();
  if (w != FForm->width() || h != FForm->height()) FForm->resize(w, h);
}

// --- Skin ---------------------------------------------------------------------------------------

void TspVestimar::ApplyVisibility() {
  ApplyButtonVisibility(FObjects, FBorderIcons, FHideCaptionButtons, FDisableSystemMenu,
                        OnActivateCustomObject);
  if (!FUseDefaultObjectHint) return;
  const TspResourceStrData* strings = FSkinData ? FSkinData->ResourceStrData() : nullptr;
  // A skin's resource string wins; without one, or when it is empty, the built-in English text is
  // used.
  const auto text = [strings](const char* key, const char* builtIn) {
    const QString s = strings ? strings->GetResString(QString::fromLatin1(key)) : QString();
    return s.isEmpty() ? QString::fromLatin1(builtIn) : s;
  };
  for (auto& o : FObjects) {
    auto* b = dynamic_cast<TspSkinStdButtonObject*>(o.get());
    if (!b) continue;
    switch (b->Command) {
    case TspStdCommand::cmClose:
      b->NormalHint = text("CLOSEBUTTON_HINT", "Close");
      break;
    case TspStdCommand::cmMaximize:
      b->NormalHint = text("MAXBUTTON_HINT", "Maximize");
      break;
    case TspStdCommand::cmMinimize:
      b->NormalHint = text("MINBUTTON_HINT", "Minimize");
      break;
    case TspStdCommand::cmSysMenu:
      b->NormalHint = text("MENUBUTTON_HINT", "System menu");
      break;
    case TspStdCommand::cmRollUp:
      b->NormalHint = text("ROLLUPBUTTON_HINT", "Roll Up");
      break;
    case TspStdCommand::cmMinimizeToTray:
      b->NormalHint = text("TRAYBUTTON_HINT", "Minimize to Tray");
      break;
    // Custom buttons keep their own hints; continue skips the restore and hint assignments below.
    case TspStdCommand::cmDefault:
      continue;
    }
    // Each standard button gets the restore hint, and its shown hint is reset to the normal one.
    b->RestoreHint = text("RESTORE_HINT", "Restore");
    b->Hint = b->NormalHint;
  }
}

void TspVestimar::ApplySkin() {
  // The object list is about to be rebuilt, so hover and capture indexes into the old list would
  // be stale.
  FHovered = FPrevHovered = FCaptured = -1;
  HideGlowFrames();
  // A skin data that skins no forms, or a frame record whose places its picture does not
  // hold, gets the plain frame.
  FSkinned = FSkinData && !FSkinData->IsEmpty() && FSkinData->SkinnableForm() &&
             WindowRecordDrawable(FSkinData->FormInfo, &FSkinData->Picture);
  FObjects = FSkinned ? BuildObjectList(*FSkinData) : MakeDefaultButtons();
  // New captions start in the form's present state, without a cross-fade into it.
  FActive = IsFormActive();
  // MorphKf 1 or 0 is the end state of the active or inactive look, so no morph is left to run.
  for (auto& o : FObjects)
    if (auto* c = dynamic_cast<TspSkinCaptionObject*>(o.get())) {
      c->Active = FActive;
      c->MorphKf = FActive ? 1 : 0;
    }
  ApplyVisibility();
  LayerBorderUpdate();
  EnforceMinimumSize();
  // The frame size is recorded after EnforceMinimumSize, which may have resized the form.
  FFrameWidth = FForm->width();
  FFrameHeight = FForm->height();
  UpdateRegion(true);
  if (FClient) FClient->InvalidateBackground();
  RepaintFrame();
  if (OnChangeSkinData) OnChangeSkinData(this);
  // Comes last because the new skin's borders change ClientRect. A client size set earlier is kept
  // by resizing the form around it.
  ApplyClientSize();
}

void TspVestimar::EnforceMinimumSize() {
  const QSize min = MinTrackingSize();
  // The platform keeps the window from being made smaller than this.
  FForm->setMinimumSize(min);
  // Limits of its own only; a form that fixed its size keeps it.
  if (FMaxWidth > 0 || FMaxHeight > 0) {
    // Maximum limits are set only when the controller has some; otherwise a maximum the form set
    // itself stays.
    const QSize max = MaxTrackingSize();
    FForm->setMaximumSize(FMaxWidth > 0 ? max.width() : QWIDGETSIZE_MAX,
                          FMaxHeight > 0 ? max.height() : QWIDGETSIZE_MAX);
  }
  const QSize size = FForm->size();
  // Each dimension grows on its own. Example: size 150x400 with minimum 200x100 becomes 200x400.
  if (size.width() < min.width() || size.height() < min.height())
    FForm->resize(std::max(size.width(), min.width()), std::max(size.height(), min.height()));
}

void TspVestimar::SkinMessage(int message, TspSkinData* data) {
  // Before a change to this controller's skin, everything built from its records is dropped.
  // FSkinChanging makes the filter swallow paints, so the window keeps its old pixels until
  // SkinMsgChange rebuilds it.
  if (message == SkinMsgBeforeChange) {
    if (data == FSkinData) {
      FSkinned = false;
      FSkinChanging = true;
      FMorphTimer.stop();
      FHoverTimer.stop();
      FCaptionTimer.stop();
      FHovered = FPrevHovered = FCaptured = -1;
      FObjects.clear();
      FPainter.Clear();
      FLayerBorder->HideBorder();
      HideGlowFrames();
    }
    // Runs for any skin data, after the frame's own state is cleared.
    DropSkinRecords(FForm, data);
  } else if (message == SkinMsgChange) {
    if (data == FSkinData) {
      FSkinChanging = false;
      ApplySkin();
    }
    // Runs for any skin data, after the frame has been rebuilt.
    ApplySkins(FForm, data);
  } else if (message == SkinMsgSkinnableForm) {
    if (data == FSkinData) ApplySkin();
  } else if (message == SkinMsgResourceStrings) {
    if (data == FSkinData) {
      ApplyVisibility();
      RepaintFrame();
    }
  } else if (message == SkinMsgLayeredBorders || message == SkinMsgAeroBlur) {
    if (data == FSkinData) {
      // Hiding first makes the border come back built from the new settings instead of updating
      // the old one.
      FLayerBorder->HideBorder();
      LayerBorderUpdate();
    }
  }
}

// --- Geometry -----------------------------------------------------------------------------------

void TspVestimar::MakeIconImage() {
  // Cleared first, so a hidden icon or a failed conversion leaves a null image.
  FIconImage = QImage();
  if (!FShowIcon) return;
  // The form's icon falls back to the application's; without either, the platform's own.
  QIcon icon = FForm->windowIcon();
  if (icon.isNull()) icon = FForm->style()->standardIcon(QStyle::SP_TitleBarMenuButton);
  const int side = FForm->style()->pixelMetric(QStyle::PM_SmallIconSize);
  // The pixmap comes at the device pixel ratio, and the ratio is reset so the image counts in
  // device pixels. Example: side 16 at ratio 2 gives a 32x32 image, scaled below to 16x16.
  QImage image = icon.pixmap(QSize(side, side), FForm->devicePixelRatioF()).toImage();
  if (image.isNull()) return;
  image.setDevicePixelRatio(1);
  // A photograph-like icon, not a skin piece: it is smoothed, as the desktop scales icons.
  if (image.size() != QSize(side, side))
    image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  FIconImage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TspVestimar::UpdateFrameGeometry() {
  if (!FSkinned) return;
  FGeometry = ComputeFrameGeometry(FSkinData->FormInfo, FSkinData->Picture.width(),
                                   FSkinData->Picture.height(), FFrameWidth, FFrameHeight);
}

void TspVestimar::LayoutObjects() {
  const int icon = FForm->style()->pixelMetric(QStyle::PM_SmallIconSize);
  const QSize iconSize = FShowIcon ? QSize(icon, icon) : QSize();
  if (FSkinned)
    ::LayoutObjects(FObjects, FSkinData->FormInfo, FGeometry, FSkinData->Picture.width(),
                    FSkinData->Picture.height(), iconSize);
  else
    FDefaultCaption = LayoutDefaultButtons(FObjects, FFrameWidth, false, iconSize);
}

TspRect TspVestimar::ClientRect() const {
  // A skin without a client rectangle falls back to the plain frame's client area.
  if (FSkinned && !FSkinData->FormInfo.clientrect.IsEmpty())
    return SkinnedClientRect(FSkinData->FormInfo.clientrect, FSkinData->Picture.width(),
                             FSkinData->Picture.height(), FFrameWidth, FFrameHeight);
  return DefaultClientRect(FFrameWidth, FFrameHeight);
}

// The skin's borders are the picture size minus its client rectangle. Example: a 300x200 picture
// with a 280x170 client rectangle adds 20x30 to `client`.
QSize TspVestimar::FormSizeForClient(const QSize& client) const {
  if (FSkinned && !FSkinData->FormInfo.clientrect.IsEmpty()) {
    const TspRect c = FSkinData->FormInfo.clientrect;
    return client +
           QSize(FSkinData->Picture.width() - c.Width(), FSkinData->Picture.height() - c.Height());
  }
  return client + QSize(2 * kDefaultBorder, kDefaultCaptionHeight + 2 * kDefaultBorder);
}

// Order matters here: the geometry feeds the layout and the mask, and the client is placed from
// the new geometry. FComposed is cleared so the next paint recomposes the frame.
void TspVestimar::UpdateRegion(bool reposition) {
  UpdateFrameGeometry();
  if (reposition) LayoutObjects();
  const QRect whole(0, 0, FFrameWidth, FFrameHeight);
  FRegion = QRegion(whole);
  if (FSkinned && !FSkinData->MaskPicture.isNull()) {
    const TspFormInfo& info = FSkinData->FormInfo;
    const TspNinePartGeometry source{info.maskrectarea, info.lefttoppoint, info.righttoppoint,
                                     info.leftbottompoint, info.rightbottompoint};
    const TspNinePartGeometry dest{FGeometry.MaskArea, FGeometry.LeftTop, FGeometry.RightTop,
                                   FGeometry.LeftBottom, FGeometry.RightBottom};
    std::optional<QRegion> shaped;
    // On repositioning, the mask is stretched part by part to the current frame size; otherwise
    // the mask picture is taken as it is. An empty or failed mask keeps the whole rectangle.
    if (reposition)
      shaped = CreateComposedMaskRegion(FSkinData->MaskPicture, source, FFrameWidth, FFrameHeight,
                                        dest, 1);
    else
      shaped = CreateMaskRegion(FSkinData->MaskPicture, 0, 0);
    if (shaped && !shaped->isEmpty()) FRegion = *shaped;
  }
  // A rectangular window needs no mask (and some platforms support none).
  if (FRegion == QRegion(whole))
    FForm->clearMask();
  else
    FForm->setMask(FRegion);
  // The client follows the client rectangle on every region update, including plain frames.
  if (FClient) FClient->setGeometry(ClientRect().ToQRect());
  if (OnChangeClientRect) OnChangeClientRect(this, FGeometry.ClientArea);
  FComposed = false;
}

QSize TspVestimar::MinTrackingSize() const {
  return ::MinTrackingSize(TrackingInput());
}
QSize TspVestimar::MaxTrackingSize() const {
  return ::MaxTrackingSize(TrackingInput());
}

TspTrackingInput TspVestimar::TrackingInput() const {
  TspTrackingInput in;
  in.Skinned = FSkinned;
  if (FSkinned) {
    in.Info = &FSkinData->FormInfo;
    in.PictureWidth = FSkinData->Picture.width();
    in.PictureHeight = FSkinData->Picture.height();
  }
  in.MinWidth = FMinWidth;
  in.MinHeight = FMinHeight;
  in.MaxWidth = FMaxWidth;
  in.MaxHeight = FMaxHeight;
  in.Minimized = FForm->isMinimized();
  in.RolledUp = FRolledUp;
  // Without a screen, MaximumArea keeps its default value.
  const QScreen* s = FForm->screen() ? FForm->screen() : QGuiApplication::primaryScreen();
  if (s) in.MaximumArea = FMaximizeOnFullScreen ? s->geometry().size() : s->availableSize();
  return in;
}

// --- Painting -----------------------------------------------------------------------------------

TspObjectPaintContext TspVestimar::PaintContext() const {
  TspObjectPaintContext c;
  c.FormActive = IsFormActive();
  // Without skin data, effects count as enabled.
  c.Effects = FSkinData ? FSkinData->EnableSkinEffects() : true;
  c.Maximized = FWindowState == TspWindowState::wsMaximized;
  c.Minimized = FForm->isMinimized();
  c.RolledUp = FRolledUp;
  return c;
}

TspFramePaintInput TspVestimar::PaintInput() {
  TspFramePaintInput in;
  in.Skin = FSkinData;
  // False only when skin data with content is set but the form is not skinned, because the form is
  // not skinnable or the record's picture lacks the needed places.
  in.FrameDrawable = FSkinned || !FSkinData || FSkinData->IsEmpty();
  in.Geometry = FGeometry;
  in.Width = FFrameWidth;
  in.Height = FFrameHeight;
  in.Objects = &FObjects;
  in.Context = PaintContext();
  in.Caption = Caption();
  in.Direction = FForm->layoutDirection();
  in.UseSkinFontInCaption = FUseSkinFontInCaption;
  in.DefCaptionFont = FDefCaptionFont;
  in.DefInActiveCaptionFont = FDefInActiveCaptionFont;
  in.DefCaptionColor = FDefCaptionColor;
  in.DefInActiveCaptionColor = FDefInActiveCaptionColor;
  in.OnCaptionPaint = OnCaptionPaint;
  in.DefaultCaption = FDefaultCaption;
  in.Icon = FIconImage;
  return in;
}

void TspVestimar::RepaintFrame() {
  // Dropping the composition makes the next paint rebuild the whole frame, not just mark it dirty.
  FComposed = false;
  FForm->update();
}

void TspVestimar::RedrawObject(int index) {
  // Before the first composition there is nothing to patch; the coming full paint draws the object
  // anyway.
  if (index < 0 || size_t(index) >= FObjects.size() || !FComposed) return;
  const TspFramePaintInput in = PaintInput();
  const QRect r = FPainter.RedrawObject(in, *FObjects[size_t(index)]);
  if (!r.isEmpty()) FForm->update(r);
}

bool TspVestimar::IsFormActive() const {
  return FForm->isActiveWindow();
}

// --- Events of the form
// ----------------------------------------------------------------------------

bool TspVestimar::eventFilter(QObject* watched, QEvent* event) {
  // The pointer that goes from a caption button straight into the client area leaves no
  // move on the frame: the client's enter ends the hover.
  if (watched == FClient && event->type() == QEvent::Enter && FCaptured < 0)
    TrackObject({-1, -1}, false);
  // The client's events stop here; everything below concerns the form.
  if (watched != FForm) return QObject::eventFilter(watched, event);
  if (const int message = TspSkinMessageEvent::MessageOf(event)) {
    // Returns false so the form and any other filters still receive the message.
    SkinMessage(message, static_cast<TspSkinMessageEvent*>(event)->SkinData());
    return false;
  }
  switch (event->type()) {
  case QEvent::Paint: {
    // While the skin is replaced the window keeps its old pixels.
    if (FSkinChanging || (FSkinData && FSkinData->IsChangingSkin())) return true;
    // A paint can arrive before the resize has been handled; the frame size is brought up to date
    // first.
    if (FFrameWidth != FForm->width() || FFrameHeight != FForm->height()) SizeChanged();
    if (!FComposed) {
      const QSize min = MinTrackingSize();
      FPainter.Clear();
      // A skinned frame smaller than its minimum is not composed, and the painter stays cleared.
      if (!FSkinned || (FFrameWidth >= min.width() && FFrameHeight >= min.height()))
        FPainter.Compose(PaintInput());
      // Set even when nothing was composed, so each paint does not retry until something calls
      // RepaintFrame or UpdateRegion.
      FComposed = true;
    }
    QPainter p(FForm);
    FPainter.Paint(p, static_cast<QPaintEvent*>(event)->region());
    return true;
  }
  case QEvent::Resize:
    SizeChanged();
    break;
  case QEvent::Show:
    // Menus, hints and the layered border are placed from where the form believes it is.
    FollowNativeFrameMoves(FForm->windowHandle());
    WatchScreen();
    FirstShow();
    LayerBorderUpdate();
    break;
  case QEvent::Move:
    if (FLayerBorder->Shown()) FLayerBorder->MoveBorder();
    // A glow frame stays where its button was; the next hover shows it again.
    HideGlowFrames();
    break;
  case QEvent::Hide:
    FinishFade();
    FLayerBorder->HideBorder();
    HideGlowFrames();
    break;
  case QEvent::ActivationChange:
    // The form was raised, or another window went above it: the bands follow.
    FLayerBorder->FormEvent(event);
    break;
  case QEvent::WindowActivate:
    ActiveChanged(true);
    break;
  case QEvent::WindowDeactivate:
    ActiveChanged(false);
    break;
  case QEvent::WindowTitleChange:
  case QEvent::LayoutDirectionChange:
    RepaintFrame();
    break;
  case QEvent::WindowIconChange:
    if (FShowIcon) {
      MakeIconImage();
      RepaintFrame();
    }
    break;
  case QEvent::WindowStateChange:
    FollowWindowState(static_cast<QWindowStateChangeEvent*>(event)->oldState());
    break;
  case QEvent::MouseButtonPress:
    // The frame handles these mouse events itself; returning true keeps them from the form.
    MousePress(static_cast<QMouseEvent*>(event));
    return true;
  case QEvent::MouseMove:
    MouseMove(static_cast<QMouseEvent*>(event));
    return true;
  case QEvent::MouseButtonRelease:
    MouseRelease(static_cast<QMouseEvent*>(event));
    return true;
  case QEvent::MouseButtonDblClick:
    MouseDoubleClick(static_cast<QMouseEvent*>(event));
    return true;
  case QEvent::Leave:
    // A platform may send the pointer into a layer lying over the form; the hover poll
    // follows it there.
    if (PointerOverForm(QCursor::pos())) break;
    // A captured button keeps its state until release; otherwise the hover ends.
    if (FCaptured < 0) TrackObject({-1, -1}, false);
    // Clears any sizing cursor the frame set on the form.
    FForm->unsetCursor();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

// --- The layered border and the objects' hints -----------------------------------------------

void TspVestimar::SetLayeredWindowsSupport(std::function<bool()> supported) {
  // All three layer objects are replaced so each uses `supported`, then the border is shown again
  // if it applies.
  FGlowLayer = std::make_unique<TspLayerManager>(nullptr, supported);
  FMenuGlowLayer = std::make_unique<TspLayerManager>(nullptr, supported);
  FLayerBorder = std::make_unique<TspFormLayerBorder>(FForm, nullptr, false, std::move(supported));
  LayerBorderUpdate();
}

void TspVestimar::LayerBorderUpdate() {
  if (!FLayerBorder) return;
  // Also takes the alpha of a skin loaded into the same skin data.
  FLayerBorder->SetSkinData(FSkinData.data());
  // The border shows only for a visible form in the normal state that is neither rolled up nor
  // minimized.
  const bool normal = FForm->isVisible() && FWindowState == TspWindowState::wsNormal &&
                      !FRolledUp && !(FForm->windowState() & Qt::WindowMinimized);
  if (!FSkinned || !normal || !FLayerBorder->InUse()) {
    FLayerBorder->HideBorder();
    return;
  }
  FLayerBorder->SetBorderActive(IsFormActive());
  // A border already shown is updated in place; otherwise it is shown now.
  if (FLayerBorder->Shown())
    FLayerBorder->UpdateBorder();
  else
    FLayerBorder->ShowBorder();
}

void TspVestimar::ObjectHintShow(int index) {
  TspSkinHint* hint = TspSkinHint::ActiveHint();
  // Without an active hint, or for an index outside the object list, nothing happens. An empty
  // hint text hides the frame-object hint.
  if (!hint || index < 0 || size_t(index) >= FObjects.size()) return;
  const QString& text = FObjects[size_t(index)]->Hint;
  if (text.isEmpty())
    hint->HideFrameObjectHint();
  else
    hint->ShowFrameObjectHint(text);
}

void TspVestimar::ObjectHintHide() {
  if (TspSkinHint* hint = TspSkinHint::ActiveHint()) hint->HideFrameObjectHint();
}

void TspVestimar::ShowObjectGlow(const TspActiveSkinObject& o) {
  // Glow shows only for a skinned form whose skin enables glow frames and whose object has a glow
  // picture.
  if (!FSkinned || !FSkinData->ShowCaptionButtonGlowFrames() || o.GlowLayerPicture.isNull()) return;
  // The glow picture is larger than its button; GlowLayerOffset moves it up and left so the two
  // line up.
  const QPoint at =
      FForm->mapToGlobal(QPoint(o.ObjectRect.Left, o.ObjectRect.Top)) - o.GlowLayerOffset;
  // The glow matches the form's stays-on-top state and sits above the form's window.
  FGlowLayer->SetTopmost(FForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  FGlowLayer->SetStackAbove(FForm->windowHandle());
  FGlowLayer->ShowLayer(at.x(), at.y(), o.GlowLayerAlphaBlendValue, o.GlowLayerMaskPicture,
                        o.GlowLayerPicture);
}

void TspVestimar::HideGlowFrames() {
  // Each layer is checked, since either may be missing.
  if (FGlowLayer) FGlowLayer->HideLayer();
  if (FMenuGlowLayer) FMenuGlowLayer->HideLayer();
}
