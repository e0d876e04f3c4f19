#include "app/detail_text.h"

namespace {
// Embeddings, overrides and isolates: unterminated, they turn the text after them around.
bool CarriesDirection(char16_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
} // namespace

QString DetailValueText(const QString& value) {
  QString text;
  text.reserve(std::min<qsizetype>(value.size(), kDetailValueLength + 1));
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (CarriesDirection(c.unicode())) continue;
    if (text.size() >= kDetailValueLength) {
      // A surrogate pair stays whole or goes whole.
      if (text.back().isHighSurrogate()) text.chop(1);
      text += QChar(0x2026);
      return text;
    }
    const bool breaksLine = c.category() == QChar::Other_Control ||
                            c.category() == QChar::Separator_Line ||
                            c.category() == QChar::Separator_Paragraph;
    text += breaksLine ? QChar(u' ') : c;
  }
  return text;
}
