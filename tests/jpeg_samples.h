#pragma once
// JPEG pictures made for the tests and benchmarks instead of stored with them: any size, made
// row by row with libjpeg so that even a 20,000 x 20,000 picture never exists whole in memory.
#include <QByteArray>
#include <QFile>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

enum class TSampleJpeg { Colour, Progressive, Cmyk };

// A diagonal gradient of colours (CMYK: of inks) at the given quality.
inline QByteArray GeneratedJpeg(int width, int height, int quality,
                                TSampleJpeg kind = TSampleJpeg::Colour) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  const bool cmyk = kind == TSampleJpeg::Cmyk;
  const int components = cmyk ? 4 : 3;
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (kind == TSampleJpeg::Progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(size_t(width) * size_t(components));
  for (int x = 0; x < width; ++x) {
    JSAMPLE* p = &row[size_t(x) * size_t(components)];
    p[0] = JSAMPLE(x * 255 / width);
    p[1] = JSAMPLE(255 - x * 255 / width);
    if (cmyk) p[3] = 255;
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    // Only the third channel follows the row: the picture changes along both axes.
    const JSAMPLE third = JSAMPLE(int(cinfo.next_scanline) * 255 / height);
    for (int x = 0; x < width; ++x) row[size_t(x) * size_t(components) + 2] = third;
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  return out;
}

// The bytes of a JPEG with the frame header changed: another claimed size, or another sample
// precision.
inline int JpegFrameHeader(const QByteArray& jpeg) {
  for (const char* marker : {"\xFF\xC0", "\xFF\xC2"})
    if (const int at = int(jpeg.indexOf(marker)); at > 0) return at;
  return -1;
}

inline QByteArray JpegClaimingSize(QByteArray jpeg, int width, int height) {
  const int sof = JpegFrameHeader(jpeg);
  if (sof < 0) return {};
  jpeg[sof + 5] = char(height >> 8);
  jpeg[sof + 6] = char(height & 0xFF);
  jpeg[sof + 7] = char(width >> 8);
  jpeg[sof + 8] = char(width & 0xFF);
  return jpeg;
}

inline QByteArray JpegWithPrecision(QByteArray jpeg, int bits) {
  const int sof = JpegFrameHeader(jpeg);
  if (sof < 0) return {};
  jpeg[sof + 4] = char(bits);
  return jpeg;
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
