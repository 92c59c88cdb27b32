#include "tools/mrlt/sample-jpeg.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

// jpeglib.h expects FILE and size_t declared before it.
#include <jpeglib.h>

namespace mirolt::tools {
namespace {

// An 0xAARRGGBB word lies in memory as B G R A on little-endian machines.
constexpr J_COLOR_SPACE kPixelLayout = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg reports a failure through error_exit, which must not return; the default one ends the
// process. This one jumps back to where the encoding began, with the message.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void jumpBack(j_common_ptr encoder) {
  auto* error = reinterpret_cast<ErrorJump*>(encoder->err);
  (*encoder->err->format_message)(encoder, error->message);
  std::longjmp(error->back, 1);
}

// Only plain C objects live here, so the jump back skips no destructor (the line source must not
// throw). The bytes are left in `*out` (malloc'd; the caller frees them) whether or not it succeeds.
bool encode(int width, int height, int quality, const LineSource& lines, uint32_t* line, unsigned char** out,
            unsigned long* size, ErrorJump& error) {
  jpeg_compress_struct encoder;
  encoder.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jumpBack;
  if (setjmp(error.back)) {
    jpeg_destroy_compress(&encoder);
    return false;
  }
  jpeg_create_compress(&encoder);
  jpeg_mem_dest(&encoder, out, size);
  encoder.image_width = static_cast<JDIMENSION>(width);
  encoder.image_height = static_cast<JDIMENSION>(height);
  encoder.input_components = 4;
  encoder.in_color_space = kPixelLayout;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, quality, TRUE);
  jpeg_start_compress(&encoder, TRUE);
  auto* row = reinterpret_cast<JSAMPROW>(line);
  while (encoder.next_scanline < encoder.image_height) {
    lines(static_cast<int>(encoder.next_scanline), line);
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  return true;
}

}  // namespace

std::string EncodeJpeg(int width, int height, int quality, const LineSource& lines) {
  std::vector<uint32_t> line(static_cast<size_t>(width));
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  ErrorJump error;
  const bool encoded = encode(width, height, quality, lines, line.data(), &bytes, &size, error);
  std::string jpeg = encoded ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
  std::free(bytes);
  if (!encoded) throw std::runtime_error(std::string("cannot encode a cover as JPEG: ") + error.message);
  return jpeg;
}

}  // namespace mirolt::tools
