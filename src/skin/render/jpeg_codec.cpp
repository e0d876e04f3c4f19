#include "skin/render/jpeg_codec.h"

#include "skin/render/bmp_codec.h"
#include "skin/render/skin_error.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_BGRA; // bytes B,G,R,A = 0xAARRGGBB
#else
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_ARGB;
#endif

// libjpeg reports fatal errors through error_exit, which must not return; we jump
// back to the call site and turn the message into an exception there. The
// functions that call setjmp hold no C++ objects, so the jump skips no destructor.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings stay silent, except data that ends early: the file itself ending, or the scan
// reaching the end marker before the picture is complete (a header that claims more than the
// file holds). libjpeg would pad the picture with grey and call it a success.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level == -1) {
    cinfo->err->num_warnings++;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) OnError(cinfo);
  }
}

void InitErrors(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  err.message[0] = '\0';
}

enum class DecodeResult { Ok, Corrupt, TooLarge, TooMuchMemory, NoMemory };

// What libjpeg may hold besides the output picture: progressive and multi-scan files keep
// every coefficient of the whole picture, whatever it is scaled to. Beyond this the decoder
// stops (it has no backing store) instead of taking memory without bound.
constexpr long kMaxDecoderMemory = 256L << 20;

// The size a picture of `size` is shown at in `box`: shrunk to fit with its proportions, never
// enlarged; invalid when there is no box.
QSize FitSize(QSize size, QSize box) {
  if (!box.isValid() || box.isEmpty()) return {};
  if (size.width() <= box.width() && size.height() <= box.height()) return size;
  return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The largest 1/1, 1/2, 1/4 or 1/8 reduction whose output still covers `fit`; the DCT
// scaling of libjpeg makes the smaller picture without decoding the full one.
unsigned ReductionFor(unsigned width, unsigned height, int fitWidth, int fitHeight) {
  for (unsigned denom = 8; denom > 1; denom /= 2)
    if ((width + denom - 1) / denom >= unsigned(fitWidth) &&
        (height + denom - 1) / denom >= unsigned(fitHeight))
      return denom;
  return 1;
}

// Where the compressed bytes come from: memory, or a file read in blocks so that a large file
// is never held whole.
struct Source {
  const uchar* data = nullptr;
  unsigned long size = 0;
  QFile* file = nullptr;
};

constexpr qint64 kFileBlock = 64 * 1024;

struct FileSourceManager {
  jpeg_source_mgr pub;
  QFile* file;
  JOCTET* buffer;
};

void FileInitSource(j_decompress_ptr) {}

// An early end of the file is a warning to libjpeg; OnMessage turns it into the error it is.
boolean FileFillInput(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<FileSourceManager*>(cinfo->src);
  const qint64 got = src->file->read(reinterpret_cast<char*>(src->buffer), kFileBlock);
  if (got <= 0) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->buffer[0] = 0xFF;
    src->buffer[1] = JPEG_EOI;
    src->pub.bytes_in_buffer = 2;
  } else {
    src->pub.bytes_in_buffer = size_t(got);
  }
  src->pub.next_input_byte = src->buffer;
  return TRUE;
}

void FileSkipInput(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  auto* src = reinterpret_cast<FileSourceManager*>(cinfo->src);
  while (count > long(src->pub.bytes_in_buffer)) {
    count -= long(src->pub.bytes_in_buffer);
    FileFillInput(cinfo);
  }
  src->pub.next_input_byte += count;
  src->pub.bytes_in_buffer -= size_t(count);
}

void FileTermSource(j_decompress_ptr) {}

void UseFileSource(j_decompress_ptr cinfo, QFile* file) {
  auto* src = static_cast<FileSourceManager*>((*cinfo->mem->alloc_small)(
      reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(FileSourceManager)));
  src->file = file;
  src->buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
      reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, size_t(kFileBlock)));
  src->pub.init_source = FileInitSource;
  src->pub.fill_input_buffer = FileFillInput;
  src->pub.skip_input_data = FileSkipInput;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = FileTermSource;
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = nullptr;
  cinfo->src = &src->pub;
}

// The caller owns the image and the source, so nothing with a destructor lives in this frame.
// With a box the picture is decoded at the largest DCT reduction that still covers the size it
// is shown at in that box.
DecodeResult Decode(const Source& source, QSize box, QImage* image, ErrorManager* err) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  InitErrors(*err);
  cinfo.err = &err->pub;
  if (setjmp(err->jump)) {
    const bool outOfMemory = err->pub.msg_code == JERR_NO_BACKING_STORE;
    jpeg_destroy_decompress(&cinfo);
    return outOfMemory ? DecodeResult::TooMuchMemory : DecodeResult::Corrupt;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  if (source.file)
    UseFileSource(&cinfo, source.file);
  else
    jpeg_mem_src(&cinfo, source.data, source.size);
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
      cinfo.image_width > unsigned(kMaxPictureSide) ||
      cinfo.image_height > unsigned(kMaxPictureSide)) {
    jpeg_destroy_decompress(&cinfo);
    return DecodeResult::TooLarge;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32Space;
  cinfo.dct_method = JDCT_ISLOW;
  const QSize fit = FitSize(QSize(int(cinfo.image_width), int(cinfo.image_height)), box);
  if (fit.isValid()) {
    cinfo.scale_num = 1;
    cinfo.scale_denom =
        ReductionFor(cinfo.image_width, cinfo.image_height, fit.width(), fit.height());
  }
  // What is allocated is the output, not what the header claims.
  jpeg_calc_output_dimensions(&cinfo);
  if (qint64(cinfo.output_width) * cinfo.output_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&cinfo);
    return DecodeResult::TooLarge;
  }
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width);
  const int h = int(cinfo.output_height);
  *image = QImage(w, h, QImage::Format_RGB32);
  if (image->isNull()) {
    jpeg_destroy_decompress(&cinfo);
    return DecodeResult::NoMemory;
  }
  JSAMPARRAY cmykRow = nullptr;
  if (cmyk)
    cmykRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                         JDIMENSION(w) * 4, 1);
  // Adobe writes CMYK inverted (0 = full ink); others write it straight.
  const bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    if (!cmyk) {
      JSAMPROW row = image->scanLine(y);
      jpeg_read_scanlines(&cinfo, &row, 1);
      continue;
    }
    jpeg_read_scanlines(&cinfo, cmykRow, 1);
    const JSAMPLE* s = cmykRow[0];
    auto* d = reinterpret_cast<quint32*>(image->scanLine(y));
    for (int x = 0; x < w; ++x, s += 4) {
      unsigned c = s[0], m = s[1], yy = s[2], k = s[3];
      if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        yy = 255 - yy;
        k = 255 - k;
      }
      d[x] = 0xFF000000u | ((c * k / 255) << 16) | ((m * k / 255) << 8) | (yy * k / 255);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return DecodeResult::Ok;
}

// The encoder's output buffer is libjpeg's (malloc); the caller frees it.
bool Encode(const QImage* src, int quality, uchar** out, unsigned long* outSize,
            ErrorManager* err) {
  jpeg_compress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  InitErrors(*err);
  cinfo.err = &err->pub;
  if (setjmp(err->jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = JDIMENSION(src->width());
  cinfo.image_height = JDIMENSION(src->height());
  cinfo.input_components = 4;
  cinfo.in_color_space = kRgb32Space;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg does not write through the row pointer.
    JSAMPROW row = const_cast<JSAMPLE*>(src->constScanLine(int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

} // namespace

namespace {
QImage DecodeOrThrow(const Source& source, QSize box) {
  QImage image;
  ErrorManager err;
  switch (Decode(source, box, &image, &err)) {
  case DecodeResult::Ok: {
    const QSize shown = FitSize(image.size(), box);
    if (shown.isValid() && shown != image.size())
      return image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
  }
  case DecodeResult::TooLarge:
    throw EInvalidGraphic("JPEG: the picture is larger than " + std::to_string(kMaxPictureSide) +
                          " pixels a side or than a decoded picture may be");
  case DecodeResult::TooMuchMemory:
    throw EOutOfResources("JPEG: the picture needs more than " +
                          std::to_string(kMaxDecoderMemory >> 20) + " MB to decode");
  case DecodeResult::NoMemory:
    throw EOutOfResources("JPEG: cannot allocate the picture");
  case DecodeResult::Corrupt:
    break;
  }
  throw EInvalidGraphic(std::string("JPEG: ") + err.message);
}
} // namespace

QImage ReadJpeg(const QByteArray& data, QSize box) {
  if (data.isEmpty()) throw EInvalidGraphic("JPEG: empty data");
  Source source;
  source.data = reinterpret_cast<const uchar*>(data.constData());
  source.size = (unsigned long)data.size();
  return DecodeOrThrow(source, box);
}

QImage ReadJpegFile(const QString& path, QSize box) {
  // A pipe or a device would block the read or never end; a picture is a plain file.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    throw EReadError("JPEG: " + path.toStdString() + " is not a plain file");
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw EReadError("JPEG: cannot open " + path.toStdString() + ": " +
                     f.errorString().toStdString());
  if (f.size() == 0) throw EInvalidGraphic("JPEG: empty file");
  Source source;
  source.file = &f;
  QImage image = DecodeOrThrow(source, box);
  if (f.error() != QFileDevice::NoError)
    throw EReadError("JPEG: cannot read " + path.toStdString() + ": " +
                     f.errorString().toStdString());
  return image;
}

QByteArray WriteJpeg(const QImage& image, int quality) {
  if (image.isNull()) throw EWriteError("JPEG: cannot write an empty picture");
  const QImage src =
      image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
          ? image
          : image.convertToFormat(QImage::Format_RGB32);
  uchar* buffer = nullptr;
  unsigned long size = 0;
  ErrorManager err;
  const bool ok = Encode(&src, std::clamp(quality, 1, 100), &buffer, &size, &err);
  QByteArray out;
  if (ok) out = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
  std::free(buffer);
  if (!ok) throw EWriteError(std::string("JPEG: ") + err.message);
  return out;
}
