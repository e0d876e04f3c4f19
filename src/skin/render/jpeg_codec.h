#pragma once
// JPEG pictures (animals, roles, users, pictures stored in window layouts),
// decoded and encoded with libjpeg directly.

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes into QImage::Format_RGB32. Grey, YCbCr, RGB and CMYK/YCCK files are
// accepted. Throws EInvalidGraphic on a corrupt or truncated stream and on a side beyond
// kMaxPictureSide or a decoded picture beyond kMaxPicturePixels, EOutOfResources when the
// decoder would need more than its memory bound (a huge progressive file).
//
// With a box, the picture comes out at the size it is shown in that box: shrunk to fit with
// its proportions (never enlarged). It is decoded at the smallest 1/2, 1/4 or 1/8 DCT reduction
// that still covers that size and then scaled smoothly, so the memory taken follows the box
// (at most about twice its sides, or an eighth of the picture's) rather than the header.
QImage ReadJpeg(const QByteArray& data, QSize box = {});

// The same from a file, read in blocks. Throws EReadError when the file cannot be opened or
// read, or is not a plain file (a pipe or a device is never read).
QImage ReadJpegFile(const QString& path, QSize box = {});

// Baseline JPEG of the image at the given quality (clamped to 1..100).
// Throws EWriteError for a null image or when the encoder fails.
QByteArray WriteJpeg(const QImage& image, int quality);
