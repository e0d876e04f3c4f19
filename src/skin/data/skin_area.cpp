/*
 * Splits one [SKINAREAS] entry into a named area. For example, "title:0,0,100,20;1,0,0,0,1" gives
 * IDName "title", the rectangle "0,0,100,20" and the flags true, false, false, false, true, read
 * at offsets 0, 2, 4, 6 and 8.
 */
#include "skin/data/skin_area.h"

#include "skin/data/skin_values.h"

std::unique_ptr<TspDataSkinArea> ParseSkinAreaEntry(QStringView entry) {
  const qsizetype colon = entry.lastIndexOf(u':');
  if (colon < 0) return nullptr;
  auto area = std::make_unique<TspDataSkinArea>();
  area->IDName = entry.left(colon).toString();
  const QStringView rest = entry.mid(colon + 1);
  const qsizetype semicolon = rest.lastIndexOf(u';');
  // Without ";" the whole rest is the rectangle and there are no flags.
  const QStringView rect = semicolon < 0 ? rest : rest.left(semicolon);
  if (!rect.isEmpty())
    area->AreaRect = ParseSkinRect(rect, QStringLiteral("area \"%1\"").arg(area->IDName));
  if (semicolon >= 0) {
    const QStringView flags = rest.mid(semicolon + 1);
    if (flags.size() == 9)
      for (size_t i = 0; i < area->Flags.size(); ++i)
        area->Flags[i] = flags[qsizetype(i) * 2] == u'1';
  }
  return area;
}
