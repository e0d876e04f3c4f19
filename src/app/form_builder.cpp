/*
 * Creates labels and page headers through PlaceControl. It also keeps layouts in step with their
 * parent's size, using an event filter owned by the watched widget.
 */
#include "app/form_builder.h"

#include "app/app_fonts.h"
#include "skin/controls/label.h"

#include <QEvent>
#include <QPointer>

TspSkinStdLabel* NewLabel(QWidget* parent, const char* formName, const QRect& bounds,
                          TspSkinData* skin, const QString& caption) {
  // The size follows the caption while AutoSize is on: switch it off before placing.
  auto* label = new TspSkinStdLabel(parent);
  label->SetAutoSize(false);
  label->SetCaption(caption);
  return PlaceControl(label, formName, bounds, skin);
}

TspSkinStdLabel* NewLabel(QWidget* parent, const char* formName, const QRect& bounds,
                          TspSkinData* skin, const QString& caption, const QFont& font) {
  auto* label = new TspSkinStdLabel(parent);
  label->SetAutoSize(false);
  // The given font is set only after the skin font is turned off.
  label->SetUseSkinFont(false);
  label->setFont(font);
  label->SetCaption(caption);
  return PlaceControl(label, formName, bounds, skin);
}

TspSkinStdLabel* AddPageHeader(QWidget* sheet, const char* formName, const QString& caption,
                               TspSkinData* skin) {
  return NewLabel(sheet, formName, {12, 4, 400, 40}, skin, caption, AppFont(kSegoeUILight, 27));
}

namespace {
// Runs its function when the watched widget resizes or its contents rectangle changes (a
// status bar's grip coming or going); owned by that widget.
class TResizeWatcher : public QObject {
public:
  TResizeWatcher(QWidget* widget, std::function<void()> layout)
      : QObject(widget), FLayout(std::move(layout)) {
    widget->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the parent's own events count. Returning false lets the widget still handle every event
    // itself.
    if (watched == parent() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange))
      FLayout();
    return false;
  }

private:
  std::function<void()> FLayout;
};
} // namespace

void WhenResized(QWidget* widget, std::function<void()> layout) {
  // Layout runs once before the watcher exists, so the first placement does not wait for a resize.
  layout();
  new TResizeWatcher(widget, std::move(layout));
}

void KeepCentred(QWidget* child) {
  QWidget* parent = child->parentWidget();
  if (!parent) return;
  // The child is held through a QPointer, so once it is destroyed the callback does nothing.
  // Example: a 393 by 321 panel in an 800 by 600 sheet moves to ((800 − 393) / 2, (600 − 321) / 2)
  // = (203, 139), integer division dropping the half pixel.
  WhenResized(parent, [child = QPointer<QWidget>(child), parent] {
    if (child)
      child->move((parent->width() - child->width()) / 2, (parent->height() - child->height()) / 2);
  });
}
