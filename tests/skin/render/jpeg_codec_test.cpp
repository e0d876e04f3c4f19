#include "jpeg_samples.h"
#include "skin/render/jpeg_codec.h"
#include "skin/render/skin_error.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

#include <jpeglib.h>

namespace {

QImage Gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
  return img;
}

int MaxDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

// Other colour spaces than the writer's own, encoded with libjpeg's defaults
// (CMYK gets an Adobe marker and is stored inverted, as Adobe's tools do).
QByteArray EncodeRaw(J_COLOR_SPACE space, int components, int w, int h,
                     const std::vector<JSAMPLE>& pixel) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buf, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row;
  for (int x = 0; x < w; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
  std::free(buf);
  return out;
}

TEST(JpegCodec, WriteThenReadKeepsSizeAndColours) {
  const QImage img = Gradient(37, 21);
  const QImage back = ReadJpeg(WriteJpeg(img, 95));
  ASSERT_EQ(back.size(), img.size());
  EXPECT_EQ(back.format(), QImage::Format_RGB32);
  EXPECT_LE(MaxDifference(img, back), 12);
  // Lower quality is smaller; out-of-range qualities are clamped, not refused.
  EXPECT_LT(WriteJpeg(img, 10).size(), WriteJpeg(img, 95).size());
  EXPECT_NO_THROW(ReadJpeg(WriteJpeg(img, 0)));
  EXPECT_NO_THROW(ReadJpeg(WriteJpeg(img, 500)));
  EXPECT_EQ(ReadJpeg(WriteJpeg(img.convertToFormat(QImage::Format_RGB888), 95)).size(), img.size());
  EXPECT_THROW(WriteJpeg(QImage(), 90), EWriteError);
}

TEST(JpegCodec, ReadsGreyAndCmyk) {
  struct Case {
    const char* name;
    J_COLOR_SPACE space;
    std::vector<JSAMPLE> pixel;
    QRgb expected;
  };
  const Case cases[] = {
      {"grey", JCS_GRAYSCALE, {200}, qRgb(200, 200, 200)},
      // Inverted CMYK: 255 means no ink; no cyan, full magenta and yellow = red.
      {"cmyk red", JCS_CMYK, {255, 0, 0, 255}, qRgb(255, 0, 0)},
      {"cmyk half black", JCS_CMYK, {255, 255, 255, 128}, qRgb(128, 128, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage img = ReadJpeg(EncodeRaw(c.space, int(c.pixel.size()), 16, 8, c.pixel));
    ASSERT_EQ(img.size(), QSize(16, 8));
    QImage expected(16, 8, QImage::Format_RGB32);
    expected.fill(c.expected);
    EXPECT_LE(MaxDifference(img, expected), 3);
  }
}

TEST(JpegCodec, RefusesCorruptTruncatedAndHugePictures) {
  const QByteArray good = WriteJpeg(Gradient(64, 64), 90);
  QByteArray huge = good;
  const int sof = huge.indexOf("\xFF\xC0");
  ASSERT_GT(sof, 0);
  // Height and width of the frame header, big-endian: 60000 x 60000.
  huge[sof + 5] = char(0xEA);
  huge[sof + 6] = char(0x60);
  huge[sof + 7] = char(0xEA);
  huge[sof + 8] = char(0x60);
  const std::pair<const char*, QByteArray> cases[] = {
      {"empty", QByteArray()},        {"not a JPEG", QByteArray(200, 'x')},
      {"header only", good.left(20)}, {"cut in the middle of the scan", good.left(good.size() / 2)},
      {"huge dimensions", huge},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ReadJpeg(data), EInvalidGraphic);
  }
}

TEST(JpegCodec, AReadIntoABoxComesOutAtTheSizeItIsShown) {
  const QImage big = Gradient(800, 600);
  const QByteArray jpeg = WriteJpeg(big, 95);
  struct Case {
    const char* name;
    QSize box;
    QSize expected;
  };
  const Case cases[] = {
      {"shrunk with its proportions", {100, 100}, {100, 75}},
      {"a wide box fits it by its height", {400, 50}, {66, 50}},
      {"never enlarged", {2000, 2000}, {800, 600}},
      {"no box: full size", {}, {800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage shown = ReadJpeg(jpeg, c.box);
    ASSERT_EQ(shown.size(), c.expected);
    // The same picture, not a crop: it matches the full one scaled down.
    const QImage reference =
        big.scaled(c.expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(MaxDifference(shown, reference), 16);
  }
}

TEST(JpegCodec, AHeadersClaimIsBoundedByTheBoxNotTakenAtItsWord) {
  const QByteArray small = WriteJpeg(Gradient(64, 64), 90);
  // 16384 x 16384 is four times what a decoded picture may hold; shown in a small box it is
  // decoded at an eighth, so what ends the read is the missing data, not the size.
  const QByteArray claimsBig = JpegClaimingSize(small, 16384, 16384);
  EXPECT_THROW(ReadJpeg(claimsBig), EInvalidGraphic);
  try {
    ReadJpeg(claimsBig, QSize(100, 100));
    ADD_FAILURE() << "a picture padded with grey was accepted";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(std::string(e.what()).find("remature end"), std::string::npos) << e.what();
  }
  // Beyond any side a picture may have: refused from the header, whatever the box.
  EXPECT_THROW(ReadJpeg(JpegClaimingSize(small, 60000, 60000), QSize(100, 100)), EInvalidGraphic);
  // A progressive file keeps all its coefficients whatever the output size: 20000 x 20000
  // would take over 1 GB, so the decoder stops at its bound.
  const QByteArray progressive = GeneratedJpeg(64, 64, 75, TSampleJpeg::Progressive);
  EXPECT_EQ(ReadJpeg(progressive, QSize(32, 32)).size(), QSize(32, 32));
  EXPECT_THROW(ReadJpeg(JpegClaimingSize(progressive, 20000, 20000), QSize(100, 100)),
               EOutOfResources);
  // A 12-bit file: this libjpeg decodes 8-bit samples only and says so.
  const QByteArray twelveBit = JpegWithPrecision(small, 12);
  try {
    ReadJpeg(twelveBit);
    ADD_FAILURE() << "a 12-bit file was accepted";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(std::string(e.what()).find("precision 12"), std::string::npos) << e.what();
  }
}

TEST(JpegCodec, AFileIsReadInBlocksAndOnlyIfItIsAPlainFile) {
  QTemporaryDir dir;
  const auto write = [&](const char* name, const QByteArray& data) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return f.fileName();
  };
  // Larger than one block of the reader.
  const QImage noisy = [] {
    QImage img(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        img.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) & 0xFF));
    return img;
  }();
  const QByteArray jpeg = WriteJpeg(noisy, 100);
  ASSERT_GT(jpeg.size(), 64 * 1024);
  EXPECT_EQ(ReadJpegFile(write("whole.jpg", jpeg)), ReadJpeg(jpeg));
  EXPECT_THROW(ReadJpegFile(write("cut.jpg", jpeg.left(jpeg.size() - 30000))), EInvalidGraphic);
  EXPECT_THROW(ReadJpegFile(write("empty.jpg", {})), EInvalidGraphic);
  // A pipe with no writer would block the open for ever.
  const QString fifo = dir.filePath("pipe.jpg");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_THROW(ReadJpegFile(fifo), EReadError);
  EXPECT_THROW(ReadJpegFile(QStringLiteral("/dev/zero")), EReadError);
}

TEST(JpegCodec, ReadFileReportsOpenFailure) {
  QTemporaryDir dir;
  EXPECT_THROW(ReadJpegFile(dir.filePath("missing.jpg")), EReadError);
  QFile f(dir.filePath("a.jpg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(WriteJpeg(Gradient(8, 8), 90));
  f.close();
  EXPECT_EQ(ReadJpegFile(f.fileName()).size(), QSize(8, 8));
}

} // namespace
