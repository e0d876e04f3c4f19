// The page control's binding, properties, skin changes and input; its pages, layout and
// painting are in page_control_model.cpp, page_control_layout.cpp and
// page_control_paint.cpp.

#include "skin/controls/page_control_internal.h"

#include "skin/controls/control_messages.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

using namespace page_control_detail;

// --- TspSkinPageControl: binding and properties -------------------------------------------------

TspSkinPageControl::TspSkinPageControl(QWidget* parent)
    : QWidget(parent), FDefaultFont(DefaultSkinFont()) {
  // The skin record is looked up under "tab" until SetSkinDataName changes it. Mouse tracking
  // makes move events arrive with no button held, so UpdateHot can follow the mouse over the tabs
  // and close buttons.
  FBinding.SkinDataName = QStringLiteral("tab");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  resize(289, 193);
}

TspSkinPageControl::~TspSkinPageControl() {
  // The pages are deleted with the widget's children after this: they must not call back.
  for (TspSkinTabSheet* page : FPages) page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

void TspSkinPageControl::SetSkinData(TspSkinData* value) {
  // The fallback when the binding holds no skin: the record is dropped, the tabs are laid out
  // again for the default look, and each page repaints its background.
  auto lost = [this] {
    DropSkinRecord();
    Relayout();
    for (TspSkinTabSheet* page : FPages) page->update();
  };
  // A true result means the binding has a skin to apply. Otherwise the control switches to its
  // default look at once. The same lambda is also handed to the binding.
  if (FBinding.SetSkinData(value, this, lost))
    ApplySkin();
  else
    lost();
}

void TspSkinPageControl::SetSkinDataName(const QString& value) {
  FBinding.SkinDataName = value;
  ApplySkin();
}

void TspSkinPageControl::SetDefaultFont(const QFont& value) {
  FDefaultFont = value;
  Relayout();
}

void TspSkinPageControl::SetUseSkinFont(bool value) {
  FUseSkinFont = value;
  Relayout();
}

const TspDataSkinTabControl* TspSkinPageControl::Record() const {
  return FBinding.RecordAs<TspDataSkinTabControl>();
}

void TspSkinPageControl::ReadSkinRecord() {
  FBinding.ReadSkinRecord();
}

void TspSkinPageControl::SetDefaultItemHeight(int value) {
  // A tab height of 0 or less is stored as 1; for example, -5 becomes 1.
  FDefaultItemHeight = std::max(value, 1);
  Relayout();
}

void TspSkinPageControl::SetTabsBGTransparent(bool value) {
  FTabsBGTransparent = value;
  update();
}

void TspSkinPageControl::SetTabsInCenter(bool value) {
  // Centring needs tabs of one known width.
  if (value && FTabWidth == 0) return;
  // Turning centring off leaves TabPosition and TabsBGTransparent as they were set while it was
  // on.
  FTabsInCenter = value;
  if (value) {
    FTabPosition = TspTabPosition::tpTop;
    FTabsBGTransparent = true;
  }
  Relayout();
}

void TspSkinPageControl::SetTabsOffset(int value) {
  FTabsOffset = value;
  // An offset of 0 or below is stored but does not force top tabs.
  if (value > 0) {
    FTabPosition = TspTabPosition::tpTop;
    FTabsBGTransparent = true;
  }
  Relayout();
}

void TspSkinPageControl::SetTabExtededDraw(bool value) {
  FTabExtededDraw = value;
  update();
}

void TspSkinPageControl::SetTabMargin(int value) {
  // -1 means centred. Anything lower is ignored and keeps the old margin.
  if (value < -1) return;
  FTabMargin = value;
  update();
}

void TspSkinPageControl::SetTabSpacing(int value) {
  FTabSpacing = value;
  update();
}

void TspSkinPageControl::SetTabLayout(TspButtonLayout value) {
  FTabLayout = value;
  update();
}

void TspSkinPageControl::SetTextInHorizontal(bool value) {
  FTextInHorizontal = value;
  update();
}

void TspSkinPageControl::SetImages(TspImageList* value) {
  // Drops the old list's destroyed handler, so destroying a list this control no longer uses
  // cannot clear FImages or relayout.
  if (FImages) disconnect(FImages, &QObject::destroyed, this, nullptr);
  FImages = value;
  if (value)
    connect(value, &QObject::destroyed, this, [this] {
      // FImages is a QPointer and clears itself. The assignment and Relayout make the tabs get
      // measured again without the list.
      FImages = nullptr;
      Relayout();
    });
  Relayout();
}

void TspSkinPageControl::SetShowCloseButtons(bool value) {
  FShowCloseButtons = value;
  Relayout();
}

void TspSkinPageControl::SetTabHeight(int value) {
  FTabHeight = std::max(value, 0);
  Relayout();
}

void TspSkinPageControl::SetTabWidth(int value) {
  FTabWidth = std::max(value, 0);
  // A width of 0 cannot be centred, so centring goes off, matching the refusal in SetTabsInCenter.
  if (FTabWidth == 0) FTabsInCenter = false;
  Relayout();
}

void TspSkinPageControl::SetTabPosition(TspTabPosition value) {
  // Centred or offset tabs stay on top.
  if ((FTabsInCenter || FTabsOffset > 0) && value != TspTabPosition::tpTop) return;
  FTabPosition = value;
  // The strip may change direction, so scrolling starts again from the first tab.
  FFirstTab = 0;
  Relayout();
}

// --- Skin changes
// ------------------------------------------------------------------------------------

void TspSkinPageControl::DropSkinRecord() {
  FBinding.Drop();
}

void TspSkinPageControl::ApplySkin() {
  // The record is dropped before it is read, so it is looked up again under the current name. The
  // layout is rebuilt before the pages repaint, because their geometry comes from it.
  DropSkinRecord();
  ReadSkinRecord();
  Relayout();
  for (TspSkinTabSheet* page : FPages) page->update();
  if (FScroller) FScroller->update();
}

// --- Input
// ------------------------------------------------------------------------------------------

void TspSkinPageControl::RepaintTab(int tabIndex) {
  const QRect r = TabRect(tabIndex);
  // Covers TabIndex() being -1 when the current page has no tab, so the focus handlers repaint
  // nothing.
  if (r.isEmpty()) return;
  // The selected tab may overhang its item by a few pixels towards the page.
  update(r.adjusted(-8, -8, 8, 8));
}

void TspSkinPageControl::UpdateHot(const QPoint& pos) {
  // leaveEvent passes (-1, -1), which lies outside rect(), so no tab stays hot.
  const int hot = rect().contains(pos) ? TabAt(pos) : -1;
  if (hot != FHotTab) {
    const int old = FHotTab;
    FHotTab = hot;
    // A selected tab shows no hot look.
    if (old >= 0 && old != TabIndex()) RepaintTab(old);
    if (hot >= 0 && hot != TabIndex()) RepaintTab(hot);
  }
  if (!FShowCloseButtons) return;
  for (int i = 0; i < TabCount(); ++i) {
    TspSkinTabSheet* page = TabPage(i);
    const bool inside = i == hot && CloseButtonRect(i).contains(pos);
    // Once the mouse leaves a pressed close button, the press is cancelled. Moving back does not
    // restore it, so the release closes nothing.
    if (inside != page->FCloseHot || (!inside && page->FClosePressed)) {
      page->FCloseHot = inside;
      if (!inside) page->FClosePressed = false;
      RepaintTab(i);
    }
  }
}

void TspSkinPageControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  const int tab = TabAt(pos);
  if (tab < 0) return;
  TspSkinTabSheet* page = TabPage(tab);
  // A press only arms the close button. The page closes on release over that same button.
  if (FShowCloseButtons && CloseButtonRect(tab).contains(pos)) {
    page->FCloseHot = true;
    page->FClosePressed = true;
    RepaintTab(tab);
    return;
  }
  SelectPageByUser(page);
  // The tab just selected loses its hot look, so the hot state is worked out again.
  UpdateHot(pos);
}

void TspSkinPageControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  if (!FShowCloseButtons) return;
  const QPoint pos = event->position().toPoint();
  for (int i = 0; i < TabCount(); ++i) {
    TspSkinTabSheet* page = TabPage(i);
    if (!page->FClosePressed) continue;
    page->FClosePressed = false;
    RepaintTab(i);
    if (!CloseButtonRect(i).contains(pos)) continue;
    bool canClose = true;
    // OnClose may delete the page. The guard stops the code from touching it afterwards.
    QPointer<TspSkinTabSheet> guard(page);
    if (OnClose) OnClose(page, canClose);
    if (!guard) return;
    if (canClose) {
      // The tab is hidden before the page is deleted. If the page was current, no page is current
      // afterwards.
      page->SetTabVisible(false);
      if (FFreeOnClose) delete page;
      if (OnAfterClose) OnAfterClose(this);
    } else if (!rect().contains(pos)) {
      page->FCloseHot = false;
      update();
    }
    // Only the first armed close button is handled for each release.
    return;
  }
}

void TspSkinPageControl::mouseMoveEvent(QMouseEvent* event) {
  UpdateHot(event->position().toPoint());
  QWidget::mouseMoveEvent(event);
}

void TspSkinPageControl::leaveEvent(QEvent* event) {
  UpdateHot(QPoint(-1, -1));
  QWidget::leaveEvent(event);
}

void TspSkinPageControl::wheelEvent(QWheelEvent* event) {
  // Without focus, the wheel goes to QWidget's handler, which passes it to the parent.
  if (!FMouseWheelSupport || !hasFocus()) {
    QWidget::wheelEvent(event);
    return;
  }
  const int delta = event->angleDelta().y();
  // A negative delta (wheel turned towards the user) moves forward. This does not wrap, so at the
  // last tab nothing further is selected.
  if (delta != 0) SelectPageByUser(FindNextPage(delta < 0, false));
  event->accept();
}

void TspSkinPageControl::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  // This branch does not need focus, so Ctrl keys that a page's children pass up also turn pages.
  // It wraps: Ctrl+Tab on the last tab selects the first.
  if (ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageDown ||
               key == Qt::Key_PageUp)) {
    // Qt usually reports Shift+Tab as Key_Backtab. The Shift check covers a Key_Tab that still has
    // Shift set.
    const bool forward = (key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier)) ||
                         key == Qt::Key_PageDown;
    SelectPageByUser(FindNextPage(forward, true));
    event->accept();
    return;
  }
  if (hasFocus() && !ctrl) {
    const bool h = Horizontal();
    // The arrow keys follow the strip's direction: Left/Right for top and bottom tabs, Up/Down for
    // left and right tabs.
    const int previous = h ? Qt::Key_Left : Qt::Key_Up, next = h ? Qt::Key_Right : Qt::Key_Down;
    if (key == previous || key == next) {
      SelectPageByUser(FindNextPage(key == next, false));
      event->accept();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void TspSkinPageControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The current tab has a separate focused look, so it is repainted when focus comes or goes.
  RepaintTab(TabIndex());
}

void TspSkinPageControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  RepaintTab(TabIndex());
}

void TspSkinPageControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

bool TspSkinPageControl::event(QEvent* event) {
  if (TspControlMessageEvent::MessageOf(event) == ParentBackgroundChangedMessage) {
    // Only a transparent strip shows the parent, so only the strip is repainted. The message is
    // consumed either way.
    if (FTabsBGTransparent) update(StripRect());
    return true;
  }
  return QWidget::event(event);
}
