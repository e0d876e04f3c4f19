#include "app/picture_files.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The entry of `folder` that `name` names without regard to case: the exact spelling when
// present, otherwise the first case-blind match in code-point order; empty when none.
QString FindEntry(const QDir& folder, const QString& name) {
  if (QFileInfo::exists(folder.filePath(name))) return name;
  QString found;
  const QStringList entries = folder.entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
      found = entry;
  return found;
}
} // namespace

QString PictureFile(const QString& name) {
  // A NUL would cut the name short in the file system's hands.
  if (name.isEmpty() || name.contains(QChar(0))) return {};
  const QDir img(QDir::current().absoluteFilePath(QStringLiteral("img")));
  const QString relative = QDir::cleanPath(name + QStringLiteral(".jpg"));
  if (QDir::isAbsolutePath(relative) || relative == QLatin1String("..") ||
      relative.startsWith(QLatin1String("../")))
    return {};
  QDir folder = img;
  QString path;
  const QStringList parts = relative.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString entry = FindEntry(folder, parts.at(i));
    if (entry.isEmpty()) return {};
    path = folder.filePath(entry);
    if (i + 1 < parts.size()) folder.setPath(path);
  }
  // A folder, a pipe or a device is no picture; a link may point anywhere, so where it lands
  // must still be inside img.
  const QFileInfo file(path);
  if (!file.isFile()) return {};
  const QString root = img.canonicalPath();
  if (!file.canonicalFilePath().startsWith(root + QLatin1Char('/'))) return {};
  return path;
}
