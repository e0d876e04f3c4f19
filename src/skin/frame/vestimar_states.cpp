// The controller's window states (maximise, restore and minimise through the window
// manager, whose own changes the frame follows; roll up) and the system menu that offers them.
#include "skin/frame/vestimar.h"

#include "skin/frame/caption_buttons.h"
#include "skin/frame/skin_menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

void TspVestimar::RollUp(bool up) {
  if (!FBorderIcons.testFlag(TspBorderIcon::biRollUp) || FForm->isMinimized() || up == FRolledUp)
    return;
  if (FWindowState == TspWindowState::wsMaximized) FRolledUpWhileMaximized = up;
  FRolledUp = up;
  TrackObject({-1, -1}, false);
  if (up) {
    FHeightBeforeRollUp = FForm->height();
    EnforceMinimumSize();
    FForm->resize(FForm->width(), MinTrackingSize().height());
  } else {
    EnforceMinimumSize();
    const int height = FClientHeight > 0 ? FormSizeForClient(QSize(0, FClientHeight)).height()
                                         : FHeightBeforeRollUp;
    FForm->resize(FForm->width(), std::max(height, MinTrackingSize().height()));
  }
  RepaintFrame();
  if (OnChangeRollUpState) OnChangeRollUpState(this);
}

// --- Window states
// --------------------------------------------------------------------------------

void TspVestimar::SetWindowState(TspWindowState value) {
  if (value == TspWindowState::wsMinimized) {
    Minimize();
    return;
  }
  if (FForm->isMinimized() && value == TspWindowState::wsNormal) {
    FForm->showNormal();
    return;
  }
  if (value == FWindowState) return;
  if (value == TspWindowState::wsMaximized)
    Maximize();
  else
    Restore();
}

Qt::WindowState TspVestimar::MaximizedWindowState() const {
  return FMaximizeOnFullScreen ? Qt::WindowFullScreen : Qt::WindowMaximized;
}

void TspVestimar::Maximize() {
  if (FNormalBounds.isEmpty()) FNormalBounds = FForm->geometry();
  // The window manager's own maximise, so that its window menu, taskbar and tiling agree
  // with the frame; FollowWindowState brings the frame along.
  FForm->setWindowState((FForm->windowState() & ~Qt::WindowMinimized) | MaximizedWindowState());
}

void TspVestimar::Restore() {
  // Rolled up while maximised: down first.
  if (FRolledUpWhileMaximized) RollUp(false);
  FRolledUpWhileMaximized = false;
  // The window manager puts the window back where it was before maximising.
  FForm->setWindowState(FForm->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TspVestimar::Minimize() {
  // The platform's minimisation: for the main form that minimises the application.
  FForm->showMinimized();
}

void TspVestimar::FollowWindowState(Qt::WindowStates old) {
  const Qt::WindowStates now = FForm->windowState();
  const Qt::WindowStates maximizedStates = Qt::WindowMaximized | Qt::WindowFullScreen;
  const bool maximized = (now & maximizedStates) != 0;
  // A press held while the state changes belongs to a frame that is no longer there.
  EndDrag();
  if (maximized != (FWindowState == TspWindowState::wsMaximized)) {
    if (maximized) {
      if (FNormalBounds.isEmpty()) FNormalBounds = FForm->normalGeometry();
    } else {
      FNormalBounds = QRect();
      FRolledUpWhileMaximized = false;
    }
    FWindowState = maximized ? TspWindowState::wsMaximized : TspWindowState::wsNormal;
    TrackObject({-1, -1}, false);
    ApplyStatusBarGrip();
    LayerBorderUpdate();
    RepaintFrame();
    if (maximized && OnMaximize) OnMaximize(this);
    if (!maximized && !(now & Qt::WindowMinimized) && OnRestore) OnRestore(this);
  }
  if ((now & Qt::WindowMinimized) && !(old & Qt::WindowMinimized)) {
    if (OnMinimize) OnMinimize(this);
  } else if (!(now & Qt::WindowMinimized) && (old & Qt::WindowMinimized)) {
    // The minimum set while minimised (a skin applied then) leaves out the form's own.
    EnforceMinimumSize();
    LayerBorderUpdate();
    RepaintFrame();
    if (OnRestore) OnRestore(this);
  }
}

// --- System menu ---------------------------------------------------------------------------------

void TspVestimar::BuildSystemMenu(TspSkinPopupMenu& menu) {
  menu.clear();
  const TspResourceStrData* strings = FSkinData ? FSkinData->ResourceStrData() : nullptr;
  const auto text = [strings](const char* key, const char* builtIn) {
    const QString s = strings ? strings->GetResString(QString::fromLatin1(key)) : QString();
    return s.isEmpty() ? QString::fromLatin1(builtIn) : s;
  };
  const auto glyph = [&](TspStdCommand command, bool restore) {
    TspSkinStdButtonObject b(QString(), command);
    TspObjectPaintContext c;
    c.Maximized = c.Minimized = restore;
    return QIcon(QPixmap::fromImage(
        DrawDefaultButton(b, kDefaultButtonSize, false, false, c, FrameColors(FSkinData))));
  };
  const bool minimized = FForm->isMinimized();
  const bool maximized = FWindowState == TspWindowState::wsMaximized;
  bool any = false;
  if (!minimized && FBorderIcons.testFlag(TspBorderIcon::biMinimize)) {
    QAction* a =
        menu.addAction(glyph(TspStdCommand::cmMinimize, false), text("MI_MINCAPTION", "Mi&nimize"));
    connect(a, &QAction::triggered, this, [this] { SetWindowState(TspWindowState::wsMinimized); });
    any = true;
  }
  if (!maximized && FBorderIcons.testFlag(TspBorderIcon::biMaximize)) {
    QAction* a =
        menu.addAction(glyph(TspStdCommand::cmMaximize, false), text("MI_MAXCAPTION", "Ma&ximize"));
    connect(a, &QAction::triggered, this, [this] { SetWindowState(TspWindowState::wsMaximized); });
    any = true;
  }
  if (maximized || minimized || FRolledUp) {
    QAction* a = menu.addAction(glyph(TspStdCommand::cmMaximize, true),
                                text("MI_RESTORECAPTION", "&Restore"));
    connect(a, &QAction::triggered, this, [this] {
      if (FRolledUp)
        RollUp(false);
      else
        SetWindowState(TspWindowState::wsNormal);
    });
    any = true;
  }
  if (!FRolledUp && !minimized && FBorderIcons.testFlag(TspBorderIcon::biRollUp)) {
    QAction* a =
        menu.addAction(glyph(TspStdCommand::cmRollUp, false), text("MI_ROLLUPCAPTION", "Ro&llUp"));
    connect(a, &QAction::triggered, this, [this] { RollUp(true); });
    any = true;
  }
  if (any) menu.addSeparator();
  QAction* close =
      menu.addAction(glyph(TspStdCommand::cmClose, false), text("MI_CLOSECAPTION", "&Close"));
  close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(close, &QAction::triggered, FForm, [this] { FForm->close(); });
}

void TspVestimar::ShowSystemMenu(const QPoint& globalPos, std::optional<quint64> buttonPressedAt) {
  if (FDisableSystemMenu) return;
  auto* menu = FForm->findChild<TspSkinPopupMenu*>(QStringLiteral("spSystemMenu"),
                                                   Qt::FindDirectChildrenOnly);
  if (!menu) {
    menu = new TspSkinPopupMenu(FForm);
    menu->setObjectName(QStringLiteral("spSystemMenu"));
  }
  BuildSystemMenu(*menu);
  menu->SetSkinData(FMenusSkinData ? FMenusSkinData.data() : FSkinData.data());
  menu->SetSkinMenu(FSkinMenu);
  // The open menu takes the mouse: the second press of a double click on the button reaches
  // the menu, not the frame, and is told back here.
  menu->OnPressOutside = nullptr;
  if (buttonPressedAt) {
    const quint64 opened = *buttonPressedAt;
    menu->OnPressOutside = [this, opened](const QPoint& global, quint64 timestamp) {
      const TspSkinStdButtonObject* button = FindStdButton(FObjects, TspStdCommand::cmSysMenu);
      const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
      if (button && button->ObjectRect.ToQRect().contains(FForm->mapFromGlobal(global)) &&
          timestamp >= opened && timestamp - opened <= interval)
        FForm->close();
    };
  }
  menu->PopupFromControl(FForm, globalPos.x(), globalPos.y());
}
