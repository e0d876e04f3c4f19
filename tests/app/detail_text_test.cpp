// One line of a details text from any stored value.
#include "app/detail_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DetailValueTextTest, KeepsOneReadableLineOfBoundedLength) {
  const QString dog = QString::fromUtf8("\xF0\x9F\x90\xB6"); // one character, two halves
  const QString ellipsis(QChar(0x2026));
  const struct {
    QString Value, Shown;
  } cases[] = {
      {"Rex", "Rex"},
      {"", ""},
      {"Re\nx\ty\r\n", "Re x y  "},
      {QString::fromUtf8("a\u2028b\u2029c"), "a b c"},
      // Direction controls go; the marks that bind to nothing stay.
      {QString::fromUtf8("\u202Ecba\u202C \u2067d\u2069 \u200Fe"),
       QString::fromUtf8("cba d \u200Fe")},
      {dog + "!", dog + "!"},
      {QString(kDetailValueLength, 'x'), QString(kDetailValueLength, 'x')},
      {QString(100000, 'x'), QString(kDetailValueLength, 'x') + ellipsis},
      // A cut never splits a character.
      {QString(kDetailValueLength - 1, 'x') + dog + "y",
       QString(kDetailValueLength - 1, 'x') + ellipsis},
      {QString(kDetailValueLength - 2, 'x') + dog + "y",
       QString(kDetailValueLength - 2, 'x') + dog + ellipsis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value.left(20).toStdString());
    EXPECT_EQ(DetailValueText(c.Value), c.Shown);
  }
}

} // namespace
