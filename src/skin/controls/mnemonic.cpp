/*
 * Turns captions with & marks into drawn text, an accelerator and an Alt key sequence, and keeps
 * one such key grabbed on a widget.
 */
#include "skin/controls/mnemonic.h"

#include <QShortcutEvent>
#include <QWidget>

TspMnemonic ParseMnemonic(const QString& caption) {
  TspMnemonic c;
  c.Text.reserve(caption.size());
  const qsizetype n = caption.size();
  // "&&" gives one "&", and only the first other mark sets the accelerator: "Save && &Exit" gives
  // "Save & Exit" with AccelIndex 7 and Accel E.
  for (qsizetype i = 0; i < n; ++i) {
    const QChar ch = caption[i];
    if (ch != QLatin1Char('&') || i + 1 == n) {
      c.Text.append(ch);
      continue;
    }
    const QChar next = caption[++i];
    if (next != QLatin1Char('&') && c.AccelIndex < 0) {
      c.AccelIndex = int(c.Text.size());
      c.Accel = next;
    }
    c.Text.append(next);
  }
  return c;
}

QKeySequence MnemonicKey(const QString& caption) {
  const QChar accel = ParseMnemonic(caption).Accel;
  if (accel.isNull() || !accel.isPrint()) return {};
  // Qt's key codes for letters equal their upper-case character codes, so toUpper makes Alt+e and
  // Alt+E the same key.
  return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(accel.toUpper().unicode())));
}

bool IsMnemonicChar(const TspMnemonic& caption, const QString& text) {
  if (caption.Accel.isNull() || text.size() != 1) return false;
  return caption.Accel.toCaseFolded() == text[0].toCaseFolded();
}

QString ToolkitMnemonicText(const QString& caption) {
  return ToolkitMnemonicText(ParseMnemonic(caption));
}

QString ToolkitMnemonicText(const TspMnemonic& parsed) {
  QString text;
  text.reserve(parsed.Text.size() + 2);
  for (qsizetype i = 0; i < parsed.Text.size(); ++i) {
    const QChar ch = parsed.Text[i];
    // Writes the mark before AccelIndex and doubles every other "&", so "Save & Exit" with index 7
    // becomes "Save && &Exit" again.
    if (i == parsed.AccelIndex)
      text.append(QLatin1Char('&'));
    else if (ch == QLatin1Char('&'))
      text.append(QLatin1Char('&'));
    text.append(ch);
  }
  return text;
}

void TspMnemonicShortcut::Update(const QString& caption, bool wanted) {
  // The previous key is released first, so at most one grab is held and FId 0 means none.
  if (FId != 0) FOwner->releaseShortcut(FId);
  FId = 0;
  const QKeySequence key = MnemonicKey(caption);
  if (wanted && !key.isEmpty()) FId = FOwner->grabShortcut(key);
}

bool TspMnemonicShortcut::Matches(const QEvent* e) const {
  return FId != 0 && e->type() == QEvent::Shortcut &&
         static_cast<const QShortcutEvent*>(e)->shortcutId() == FId;
}
