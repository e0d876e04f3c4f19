/*
 * Runs the skinned menu of one form. TspSkinMenu keeps the stack of open levels in FLevels, root
 * first, builds each through OpenLevel and places it with PlaceMenuLevel, and turns the key and
 * pointer input the levels forward into selection, submenu opening and choosing. A single-shot
 * timer opens a submenu 500 ms after the pointer selects its item, and a fade timer raises the
 * first level's opacity. CloseMenu tears down the stack and fires the close callbacks once per
 * open menu. TspSkinPopupMenu is a QMenu that opens through its form's TspSkinMenu, carries
 * per-action draw handlers, and withdraws its close handler when destroyed while open.
 */
#include "skin/frame/skin_menu.h"

#include "skin/controls/skin_binding.h"
#include "skin/data/skin_data.h"
#include "skin/frame/menu_placement.h"
#include "skin/frame/popup_window.h"
#include "skin/frame/vestimar.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int kSubMenuDelayMs = 500;
constexpr int kFadeStepMs = 5;

// Lets ShowMenu give up before building a look when no item from `first` on would show.
bool HasVisibleItem(const QMenu* menu, int first) {
  const QList<QAction*> actions = menu->actions();
  for (qsizetype i = std::max(first, 0); i < actions.size(); ++i)
    if (actions[i]->isVisible()) return true;
  return false;
}

TspRect WorkAreaFor(const QWidget* form, const TspRect& anchor) {
  // Screen order: the form's, the one under the anchor's top-left corner, then the primary; a
  // 1024x768 area is used only when no screen is found.
  const QScreen* s = form ? form->screen() : nullptr;
  if (!s) s = QGuiApplication::screenAt(QPoint(anchor.Left, anchor.Top));
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? TspRect::FromQRect(s->availableGeometry()) : TspRect{0, 0, 1024, 768};
}

} // namespace

// --- TspSkinMenu -----------------------------------------------------------------------------

TspSkinMenu::TspSkinMenu(QWidget* form) : QObject(form), FForm(form) {
  FOptions.DefaultItemFont = DefaultSkinFont();
  FWaitTimer.setSingleShot(true);
  FWaitTimer.setInterval(kSubMenuDelayMs);
  // The wait timer opens the submenu of the item the pointer selected, once the delay passes
  // without another selection.
  connect(&FWaitTimer, &QTimer::timeout, this, [this] { WaitTimeout(); });
  FFadeTimer.setInterval(kFadeStepMs);
  connect(&FFadeTimer, &QTimer::timeout, this, [this] { FadeStep(); });
}

TspSkinMenu::~TspSkinMenu() {
  // No notifications from a menu that goes away: its owners may be half destroyed.
  OnMenuClose = nullptr;
  OnPopupControlClosed = nullptr;
  OnResultControlCommand = nullptr;
  for (TspSkinPopupWindow* w : FLevels) {
    // Marked before deletion so a hide during destruction does not call LevelHidden on this
    // half-destroyed menu.
    w->Closing = true;
    delete w;
  }
  FLevels.clear();
}

TspSkinMenu* TspSkinMenu::ForWindow(QWidget* widget) {
  // Without a widget the active window is the form.
  QWidget* form = widget ? widget->window() : QApplication::activeWindow();
  if (!form) return nullptr;
  if (TspVestimar* frame = TspVestimar::ForWindow(form)) return frame->SkinMenu();
  // Only a direct child counts; failing both lookups, a new menu is made as the form's child and
  // goes with it.
  if (auto* m = form->findChild<TspSkinMenu*>(QString(), Qt::FindDirectChildrenOnly)) return m;
  return new TspSkinMenu(form);
}

void TspSkinMenu::SetDefaultItemHeight(int value) {
  // Zero or negative heights are ignored.
  if (value > 0) FOptions.DefaultItemHeight = value;
}

void TspSkinMenu::SetAlphaBlendValue(int value) {
  // Clamped because it is later divided by 255 as window opacity.
  FOptions.AlphaBlendValue = std::clamp(value, 0, 255);
}

void TspSkinMenu::SetMaxItemsInWindow(int value) {
  // Negative values are ignored; 0 means no limit.
  if (value >= 0) FOptions.MaxItemsInWindow = value;
}

void TspSkinMenu::ShowMenu(QWidget* popupControl, TspSkinData* data, bool upwards,
                           QMenu* parentItem, const TspRect& anchor, int firstIndex) {
  // Read before CloseMenu clears FVisible: true only when no menu was open, so replacing one open
  // menu with another does not fade in.
  FFirstLevel = !FVisible;
  CloseMenu();
  FWorkArea = WorkAreaFor(FForm, anchor);
  FSkinData = data;
  FPopupControl = popupControl;
  FRootMenu = parentItem;
  // The control and root menu are kept even when nothing shows; the look is built once per show
  // and each level copies it.
  if (!parentItem || !HasVisibleItem(parentItem, firstIndex)) return;
  FLook = MakeMenuLook(data, FOptions);
  FVisible = true;
  // A level that ends up with no items leaves the menu hidden.
  if (!OpenLevel(parentItem, firstIndex, anchor, false, upwards)) FVisible = false;
}

bool TspSkinMenu::OpenLevel(QMenu* source, int firstIndex, const TspRect& anchor, bool subMenu,
                            bool upwards) {
  auto* w = new TspSkinPopupWindow(this, source, firstIndex, FLook, FOptions.MaxItemsInWindow,
                                   FWorkArea.Height());
  if (w->ItemCount() == 0) {
    // Marked Closing so deleting the unused window cannot report back through LevelHidden.
    w->Closing = true;
    delete w;
    return false;
  }
  // Pushed before the fade check, so FLevels.size() == 1 means the level being opened is the root.
  FLevels.push_back(w);
  TspMenuPlacement m;
  m.Anchor = anchor;
  m.WorkArea = FWorkArea;
  m.Width = w->width();
  m.Height = w->height();
  m.ItemsTop = w->ItemsArea().top();
  m.SubMenu = subMenu;
  m.Upwards = upwards;
  m.Scrollable = w->Scrollable();
  m.Limited = w->Limited();
  const TspPoint at = PlaceMenuLevel(m);
  w->move(at.X, at.Y);
  if (FOptions.AlphaBlend) {
    // A fade only runs for the root level of a fresh open; all other levels show at the blend
    // value at once.
    const bool fade = FOptions.AlphaBlendAnimation && FFirstLevel && FLevels.size() == 1;
    FFadeAlpha = fade ? 0 : FOptions.AlphaBlendValue;
    w->setWindowOpacity(FFadeAlpha / 255.0);
    if (fade) {
      FFading = w;
      FFadeTimer.start();
    }
  }
  w->show();
  // Counts as a keyboard selection, so pointing at the same item later opens its submenu without
  // waiting.
  FKeyboardSelected = true;
  w->SetSelected(w->NextSelectable(1));
  return true;
}

TspMenuDrawItemEvent TspSkinMenu::DrawItemHandler(QAction* action, QMenu* source) const {
  // The level's own menu is asked first, then the root; only TspSkinPopupMenu menus can carry
  // handlers.
  for (QMenu* menu : {source, FRootMenu.data()})
    if (auto* popup = qobject_cast<TspSkinPopupMenu*>(menu))
      if (TspMenuDrawItemEvent handler = popup->OnDrawItem(action)) return handler;
  return {};
}

void TspSkinMenu::FadeStep() {
  // The fade ends if its level was closed.
  if (!FFading || FFading->Closing) {
    FFadeTimer.stop();
    return;
  }
  const int target = FOptions.AlphaBlendValue;
  // Steps of a fifteenth of the target, at least 1: target 200 rises by 13 every 5 ms, 0, 13, ...
  // 195, 200, sixteen steps.
  FFadeAlpha = std::min(target, FFadeAlpha + std::max(1, target / 15));
  FFading->setWindowOpacity(FFadeAlpha / 255.0);
  if (FFadeAlpha >= target) FFadeTimer.stop();
}

void TspSkinMenu::CloseLevels(int index) {
  // Keeps levels 0..index; -1 closes every level.
  const int keep = std::max(index + 1, 0);
  if (int(FLevels.size()) <= keep) return;
  // The wait timer belongs to an item of its level: a closed level stops it.
  if (FWaitingLevel && LevelIndex(FWaitingLevel) >= keep) {
    FWaitTimer.stop();
    FWaitingLevel = nullptr;
    FWaitingIndex = -1;
  }
  while (int(FLevels.size()) > keep) {
    TspSkinPopupWindow* w = FLevels.back();
    FLevels.pop_back();
    // Closing is set before hide so hideEvent does not call LevelHidden and close everything.
    w->Closing = true;
    w->StopScrolling();
    w->hide();
    // deleteLater, because this may run inside an event handler of the window being closed.
    w->deleteLater();
  }
  // The level left on top loses its Down marks, so only its selected item stays highlighted.
  if (index >= 0 && index < int(FLevels.size())) {
    TspSkinPopupWindow* parent = FLevels[size_t(index)];
    for (int i = 0; i < parent->ItemCount(); ++i)
      if (parent->Item(i).Down) parent->SetDown(i, false);
  }
}

void TspSkinMenu::CloseMenu() {
  // Hides and callbacks may reenter CloseMenu; the flag makes the inner call a no-op.
  if (FClosing) return;
  const bool wasOpen = FVisible || !FLevels.empty();
  FClosing = true;
  FWaitTimer.stop();
  FFadeTimer.stop();
  FWaitingLevel = nullptr;
  FWaitingIndex = -1;
  CloseLevels(-1);
  FVisible = false;
  FClosing = false;
  // Callbacks fire only when something was actually open.
  if (!wasOpen) return;
  QPointer<QWidget> control = FPopupControl;
  if (control && OnPopupControlClosed) OnPopupControlClosed(control);
  // Fired once, and forgotten before it runs: a handler may open the next menu.
  auto handler = std::move(OnMenuClose);
  OnMenuClose = nullptr;
  QObject* sender = CloseSender;
  CloseSender = nullptr;
  // Without a recorded sender the menu itself is passed.
  if (handler) handler(sender ? sender : this);
}

void TspSkinMenu::LevelHidden(TspSkinPopupWindow* level) {
  // Ignores hides the menu caused itself.
  if (level->Closing || FClosing) return;
  CloseMenu();
}

int TspSkinMenu::LevelIndex(const TspSkinPopupWindow* w) const {
  const auto it = std::find(FLevels.begin(), FLevels.end(), w);
  return it == FLevels.end() ? -1 : int(it - FLevels.begin());
}

int TspSkinMenu::LevelAt(const QPoint& globalPos) const {
  // Searched from the top, so an overlapping submenu wins over its parent.
  for (int i = int(FLevels.size()) - 1; i >= 0; --i)
    if (FLevels[size_t(i)]->geometry().contains(globalPos)) return i;
  return -1;
}

void TspSkinMenu::SelectItem(int level, int index, bool byKeyboard) {
  if (level < 0 || level >= LevelCount()) return;
  TspSkinPopupWindow* w = FLevels[size_t(level)];
  const int old = w->SelectedIndex();
  if (index == old) {
    // Pointing at the item the keys selected opens its submenu at once.
    if (!byKeyboard && FKeyboardSelected && index >= 0 && w->Item(index).SubMenu &&
        !w->Item(index).Down) {
      FKeyboardSelected = false;
      OpenSubMenu(level, index);
    }
    return;
  }
  // The pending submenu of the previously selected item is cancelled.
  if (FWaitingLevel == w && FWaitingIndex == old) {
    FWaitTimer.stop();
    FWaitingLevel = nullptr;
    FWaitingIndex = -1;
  }
  // A separator, header, disabled item or -1 clears the selection.
  if (index < 0 || !w->Item(index).Selectable()) {
    w->SetSelected(-1);
    return;
  }
  FKeyboardSelected = byKeyboard;
  w->SetSelected(index);
  const TspSkinMenuItem& item = w->Item(index);
  // Another item's submenu closes.
  if (level + 1 < LevelCount()) CloseLevels(level);
  // Only the pointer schedules a submenu; keys open one with Right or Return.
  if (item.SubMenu && !byKeyboard) {
    FWaitingLevel = w;
    FWaitingIndex = index;
    FWaitTimer.start();
  }
}

void TspSkinMenu::WaitTimeout() {
  // The level is looked up again, so one closed in the meantime gives -1 and nothing opens; the
  // fields are cleared first.
  const int level = LevelIndex(FWaitingLevel);
  const int index = FWaitingIndex;
  FWaitingLevel = nullptr;
  FWaitingIndex = -1;
  if (level >= 0) OpenSubMenu(level, index);
}

void TspSkinMenu::OpenSubMenu(int level, int index) {
  if (level < 0 || level >= LevelCount()) return;
  TspSkinPopupWindow* w = FLevels[size_t(level)];
  if (index < 0 || index >= w->ItemCount()) return;
  const TspSkinMenuItem& item = w->Item(index);
  if (!item.SubMenu || !item.Selectable()) return;
  // Deeper levels close before the new level opens, and the item's rectangle in global coordinates
  // is its anchor.
  CloseLevels(level);
  w->SetSelected(index);
  const QRect r(w->mapToGlobal(item.Rect.topLeft()), item.Rect.size());
  // Down is set only when a level actually opened.
  if (OpenLevel(item.SubMenu, 0, TspRect::FromQRect(r), true, false)) w->SetDown(index, true);
}

void TspSkinMenu::Choose(int level, int index) {
  if (level < 0 || level >= LevelCount()) return;
  TspSkinPopupWindow* w = FLevels[size_t(level)];
  if (index < 0 || index >= w->ItemCount() || !w->Item(index).Selectable()) return;
  const TspSkinMenuItem& item = w->Item(index);
  if (item.SubMenu) {
    // Its own handler runs first; it may close the menu.
    QPointer<TspSkinPopupWindow> guard(w);
    // The guard notices if the action's handler closed or deleted this level.
    if (QAction* action = item.Action) action->trigger();
    const int at = LevelIndex(guard);
    if (at >= 0 && !guard->Item(index).Down) OpenSubMenu(at, index);
    return;
  }
  // Everything the command needs is taken before the windows close: after CloseMenu no
  // level may be touched, and the command may free the menu or open another.
  QPointer<QAction> action = item.Action;
  std::vector<QPointer<QMenu>> menus;
  // The menus from the chosen level up to the root, innermost first, each get triggered emitted
  // for the action.
  for (int i = level; i >= 0; --i) menus.emplace_back(FLevels[size_t(i)]->Source());
  QPointer<QWidget> result = FPopupControl;
  auto resultHandler = OnResultControlCommand;
  CloseMenu();
  if (!action) return;
  action->trigger();
  for (const QPointer<QMenu>& m : menus)
    if (m && action) emit m->triggered(action);
  if (result && resultHandler) resultHandler(result);
}

void TspSkinMenu::HandleKey(QKeyEvent* e) {
  // Keys are always consumed and act on the topmost level only.
  e->accept();
  if (FLevels.empty()) return;
  const int level = LevelCount() - 1;
  TspSkinPopupWindow* w = FLevels.back();
  switch (e->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (w->SelectedIndex() >= 0) Choose(level, w->SelectedIndex());
    return;
  case Qt::Key_Down:
  case Qt::Key_Up: {
    const int next = w->NextSelectable(e->key() == Qt::Key_Down ? 1 : -1);
    if (next >= 0) SelectItem(level, next, true);
    return;
  }
  case Qt::Key_Right:
    if (w->SelectedIndex() >= 0 && w->Item(w->SelectedIndex()).SubMenu)
      OpenSubMenu(level, w->SelectedIndex());
    return;
  case Qt::Key_Left:
    // Left and Escape close only the topmost submenu; Escape on the root closes the whole menu.
    if (level > 0) CloseLevels(level - 1);
    return;
  case Qt::Key_Escape:
    if (level > 0)
      CloseLevels(level - 1);
    else
      CloseMenu();
    return;
  default:
    break;
  }
  const QString text = e->text();
  if (text.isEmpty()) return;
  for (int i = 0; i < w->ItemCount(); ++i) {
    const TspSkinMenuItem& item = w->Item(i);
    // The first selectable item whose mnemonic matches is selected and chosen at once.
    if (item.Selectable() && IsMnemonicChar(item.Caption, text)) {
      SelectItem(level, i, true);
      Choose(level, i);
      return;
    }
  }
}

void TspSkinMenu::PointerMoved(const QPoint& globalPos) {
  // Scrolling stops on each scrollable level the pointer has left.
  for (TspSkinPopupWindow* w : FLevels)
    if (w->Scrollable() && !w->geometry().contains(globalPos)) w->StopScrolling();
  const int level = LevelAt(globalPos);
  if (level < 0) return;
  TspSkinPopupWindow* w = FLevels[size_t(level)];
  const QPoint local = w->mapFromGlobal(globalPos);
  if (w->Scrollable()) {
    w->ScrollByPointer(local);
    // While a marker scrolls, deeper levels close and the selection stays.
    if (w->ScrollState() != 0) {
      CloseLevels(level);
      return;
    }
  }
  // Any item, so pointing at a separator or header clears the selection through SelectItem.
  const int index = w->AnyItemAt(local);
  if (index < 0) return;
  SelectItem(level, index, false);
}

void TspSkinMenu::PointerPressed(const QPoint& globalPos, quint64 timestamp) {
  // A press outside every level closes the menu.
  if (LevelAt(globalPos) >= 0) return;
  const auto* root = qobject_cast<TspSkinPopupMenu*>(FRootMenu.data());
  // Taken before CloseMenu, which may change or free the root menu's state.
  const auto outside = root ? root->OnPressOutside : nullptr;
  CloseMenu();
  if (outside) outside(globalPos, timestamp);
}

void TspSkinMenu::PointerReleased(const QPoint& globalPos, Qt::MouseButton button) {
  // Only the left button chooses.
  if (button != Qt::LeftButton) return;
  const int level = LevelAt(globalPos);
  if (level < 0) return;
  TspSkinPopupWindow* w = FLevels[size_t(level)];
  const int index = w->ItemAt(w->mapFromGlobal(globalPos));
  if (index < 0) return;
  // The released item is selected first in case the pointer reached it without a move event.
  if (w->SelectedIndex() != index) SelectItem(level, index, false);
  if (w->Item(index).SubMenu) {
    // Qt closes a pop-up that opens while it delivers the release: the item is chosen
    // right after it.
    QPointer<TspSkinPopupWindow> guard(w);
    QTimer::singleShot(0, this, [this, guard, index] {
      const int at = LevelIndex(guard);
      if (at >= 0) Choose(at, index);
    });
    return;
  }
  Choose(level, index);
}

// --- TspSkinPopupMenu ------------------------------------------------------------------------

TspSkinPopupMenu::TspSkinPopupMenu(QWidget* parent) : QMenu(parent) {}

void TspSkinPopupMenu::SetOnDrawItem(QAction* item, TspMenuDrawItemEvent handler) {
  if (!item) return;
  // An empty handler removes the item's entry.
  if (!handler) {
    FDrawItem.erase(item);
    return;
  }
  // A deleted action's address may come back as another action's.
  if (!FDrawItem.count(item))
    connect(item, &QObject::destroyed, this, [this, item] { FDrawItem.erase(item); });
  FDrawItem[item] = std::move(handler);
}

TspMenuDrawItemEvent TspSkinPopupMenu::OnDrawItem(QAction* item) const {
  const auto at = FDrawItem.find(item);
  // A copy is returned, or an empty handler when the action has none.
  return at == FDrawItem.end() ? TspMenuDrawItemEvent() : at->second;
}

TspSkinPopupMenu::~TspSkinPopupMenu() {
  // A menu that goes while open closes its windows first; its close handler is not ours
  // to call any more.
  if (FSkinMenu && FSkinMenu->CloseSender == this) {
    FSkinMenu->OnMenuClose = nullptr;
    FSkinMenu->CloseSender = nullptr;
    FSkinMenu->CloseMenu();
  }
  // The menu's own actions go after this: they must not reach the map that goes now.
  for (const auto& [action, handler] : FDrawItem)
    disconnect(action, &QObject::destroyed, this, nullptr);
}

void TspSkinPopupMenu::Popup(int x, int y) {
  // A point is anchored as a zero-size rectangle.
  Open(FControl, TspRect{x, y, x, y}, false);
}

void TspSkinPopupMenu::PopupRect(const QRect& r, bool upwards) {
  Open(FControl, TspRect::FromQRect(r), upwards);
}

void TspSkinPopupMenu::PopupFromControl(QWidget* control, int x, int y) {
  Open(control, TspRect{x, y, x, y}, false);
}

void TspSkinPopupMenu::Open(QWidget* control, const TspRect& anchor, bool upwards) {
  // OnPopup runs first, so a handler can still change the items.
  if (OnPopup) OnPopup(this);
  FPopupPoint = QPoint(anchor.Left, anchor.Top);
  // The host of the control's window, else of the window the menu belongs to.
  TspSkinMenu* menu = FSkinMenu        ? FSkinMenu.data()
                      : control        ? TspSkinMenu::ForWindow(control)
                      : parentWidget() ? TspSkinMenu::ForWindow(parentWidget())
                                       : TspSkinMenu::ForWindow(nullptr);
  // Without a host there is nothing to show the menu in.
  if (!menu) return;
  // The host found is kept for later opens.
  FSkinMenu = menu;
  // A menu without a skin of its own takes the one its form controller gives menus.
  TspSkinData* data = FSkinData;
  if (!data)
    if (TspVestimar* frame = TspVestimar::ForWindow(menu->Form())) data = frame->MenusSkinData();
  // ShowMenu closes a menu that is open, with that menu's own handler.
  menu->CloseMenu();
  // Installed only after the close, so the previous menu's handler fired for that menu and this
  // one stays for this menu.
  menu->OnMenuClose = OnMenuClose;
  menu->CloseSender = this;
  menu->ShowMenu(control, data, upwards, this, anchor, 0);
  // When nothing shows, no close fires for this open, so the handler is withdrawn instead of being
  // left for a later menu.
  if (!menu->Visible()) {
    menu->OnMenuClose = nullptr;
    menu->CloseSender = nullptr;
  }
}
