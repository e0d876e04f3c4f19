#pragma once
// Captions mark their short cut with "&": the character after it is the accelerator,
// drawn underlined; "&&" is a literal ampersand. Every control with a caption (buttons,
// check boxes, labels, tabs, menu items) finds its short cut here, so they agree on
// what a caption means.

#include <QChar>
#include <QKeySequence>
#include <QString>

class QEvent;
class QWidget;

struct TspMnemonic {
  QString Text;        // as drawn, without the marks
  int AccelIndex = -1; // position in Text of the underlined character, or -1
  QChar Accel;         // the accelerator character, or null
};

// Only the first mark counts; a lone "&" at the end has nothing after it to mark and
// is drawn as it stands.
TspMnemonic ParseMnemonic(const QString& caption);
// Alt plus the accelerator, upper-cased; empty when the caption has none or it cannot be
// typed.
QKeySequence MnemonicKey(const QString& caption);
// Whether `text` (a typed character) is the caption's accelerator, without regard to case.
bool IsMnemonicChar(const TspMnemonic& caption, const QString& text);
// The caption written for the toolkit's mnemonic flag (Qt::TextShowMnemonic), so that what
// the toolkit draws and measures is what ParseMnemonic reads: one mark before the
// accelerator, every other "&" doubled. Drawn raw, the toolkit would underline every marked
// character and drop a lone "&" at the end.
QString ToolkitMnemonicText(const QString& caption);
// The same for a caption already parsed.
QString ToolkitMnemonicText(const TspMnemonic& parsed);

// The key of a caption's accelerator, grabbed for a control: every control with a caption
// takes its Alt key the same way.
class TspMnemonicShortcut {
public:
  explicit TspMnemonicShortcut(QWidget* owner) : FOwner(owner) {}
  TspMnemonicShortcut(const TspMnemonicShortcut&) = delete;
  TspMnemonicShortcut& operator=(const TspMnemonicShortcut&) = delete;

  // Grabs Alt plus the caption's accelerator while `wanted`, releasing the key grabbed
  // before; nothing for a caption without one.
  void Update(const QString& caption, bool wanted);
  // Whether `e` is the shortcut event of the grabbed key.
  bool Matches(const QEvent* e) const;

private:
  QWidget* FOwner;
  int FId = 0;
};
