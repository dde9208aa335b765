// Decoding JPEG files with libjpeg into Qt images.
#include "desktop/jpegimage.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace cubeflip {
namespace {

// libjpeg reports by calling back; this one jumps back out of the library with its message.
struct JumpingErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
  auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
  manager->base.format_message(info, manager->message);
  std::longjmp(manager->back, 1);
}

// Level -1 is a warning about the data; higher levels are trace messages, which are dropped.
void WarningsAreErrors(j_common_ptr info, int level) {
  if (level < 0) JumpBack(info);
}

// Kept free of objects with destructors, so that the jump back from libjpeg skips none. `image`
// belongs to the caller; on failure its contents are meaningless.
bool Decode(const QByteArray& bytes, QImage* image, char* message) {
  jpeg_decompress_struct info;
  JumpingErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpBack;
  errors.base.emit_message = WarningsAreErrors;
  errors.message[0] = '\0';
  jpeg_create_decompress(&info);
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    return false;
  }

  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                  QImage::Format_RGB888);
  if (image->isNull()) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "Not enough memory for a %ux%u picture",
                  info.output_width, info.output_height);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

DecodedJpeg DecodeJpeg(const QByteArray& bytes) {
  QImage image;
  char message[JMSG_LENGTH_MAX];
  if (!Decode(bytes, &image, message)) return {QImage(), QString::fromLocal8Bit(message)};
  return {image, QString()};
}

}  // namespace cubeflip
