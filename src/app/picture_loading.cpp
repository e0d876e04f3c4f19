/*
 * Resolves the name through PictureFile, derives one decode box from all target images, and
 * compares a source key of path, modification time, byte size and box with each image's own before
 * reading anything. A decode failure leaves every image as it was; unless quiet, it is reported
 * with the path relative to the working directory.
 */
#include "app/picture_loading.h"

#include "app/error_codes.h"
#include "app/image_control.h"
#include "app/page_shell.h"
#include "app/picture_files.h"
#include "skin/render/jpeg_codec.h"
#include "skin/render/skin_error.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

TPictureLoad LoadPicture(TPageShell& shell, const QString& name, const std::vector<TImage*>& images,
                         TPictureErrors errors) {
  const QString path = PictureFile(name);
  if (path.isEmpty()) return TPictureLoad::Missing;
  // One image that shows the picture at full size needs it whole.
  QSize box(0, 0);
  for (const TImage* image : images) {
    const QSize own = image->DecodeBox();
    // Grows to the largest box, so 96x70 and 169x65 give 169x70; one invalid box makes the result
    // invalid for good, since it then fails the next test too.
    box = own.isValid() && box.isValid() ? box.expandedTo(own) : QSize();
  }
  const QFileInfo file(path);
  const TPictureSource source{path, file.lastModified(), file.size(), box};
  // With no images this holds at once, so nothing is read.
  if (std::all_of(images.begin(), images.end(),
                  [&](const TImage* image) { return image->Source() == source; }))
    return TPictureLoad::Shown;
  QImage picture;
  try {
    picture = ReadJpegFile(path, box);
  } catch (const ESkinError& error) {
    if (errors == TPictureErrors::Quiet) return TPictureLoad::Unreadable;
    const QString shown = QDir::toNativeSeparators(QDir::current().relativeFilePath(path));
    shell.ShowError(QString::fromLatin1(ErrorCodes::ImageNotFound.Title),
                    ErrorCodes::ImageNotFound.Code,
                    QStringLiteral("Could not read ") + shown + QStringLiteral(": ") +
                        QString::fromLocal8Bit(error.what()));
    return TPictureLoad::Unreadable;
  }
  for (TImage* image : images) image->SetPicture(picture, source);
  return TPictureLoad::Shown;
}
