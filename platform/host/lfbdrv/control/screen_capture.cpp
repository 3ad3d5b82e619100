// Saves the visible screen as an RGB PNG.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/host/lfbdrv/control/display_state.h"

namespace {

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 | 7 = 255,
// and 16 gives 128 | 4 = 132.
uint8_t Expand5(uint32_t value) { return static_cast<uint8_t>((value << 3) | (value >> 2)); }
uint8_t Expand6(uint32_t value) { return static_cast<uint8_t>((value << 2) | (value >> 4)); }

void PixelToRgb(const DisplayState& state, const uint8_t* pixel, uint8_t* rgb) {
  switch (state.mode.bitsPerPixel) {
    case 8: {
      const PALETTEENTRY& entry = state.palette[pixel[0]];
      rgb[0] = entry.peRed;
      rgb[1] = entry.peGreen;
      rgb[2] = entry.peBlue;
      return;
    }
    case 15:
    case 16: {
      // The pixel is stored low byte first, so it is put together by hand, independent of host
      // byte order and alignment.
      const uint32_t value = pixel[0] | pixel[1] << 8;
      if (state.mode.bitsPerPixel == 15) {
        rgb[0] = Expand5((value >> 10) & 0x1F);
        rgb[1] = Expand5((value >> 5) & 0x1F);
      } else {
        rgb[0] = Expand5((value >> 11) & 0x1F);
        rgb[1] = Expand6((value >> 5) & 0x3F);
      }
      rgb[2] = Expand5(value & 0x1F);
      return;
    }
    // At 24 and 32 bits the bytes lie blue, green, red; a fourth byte is ignored.
    default:
      rgb[0] = pixel[2];
      rgb[1] = pixel[1];
      rgb[2] = pixel[0];
  }
}

// Needs the state's lock held. The result has three bytes per pixel and no padding between rows,
// unlike the frame buffer, whose rows are a pitch apart.
std::vector<uint8_t> VisibleRows(const DisplayState& state) {
  const LfbMode& mode = state.mode;
  const uint32_t bytesPerPixel = (mode.bitsPerPixel + 7u) / 8u;
  const uint32_t firstLine = state.displayStart > 0 ? static_cast<uint32_t>(state.displayStart) : 0;
  const uint8_t* screen = state.frameBuffer->base() + firstLine * state.pitch;
  std::vector<uint8_t> rows(static_cast<size_t>(mode.width) * mode.height * 3);
  for (uint32_t y = 0; y < mode.height; ++y) {
    for (uint32_t x = 0; x < mode.width; ++x) {
      PixelToRgb(state, screen + y * state.pitch + x * bytesPerPixel, &rows[(y * mode.width + x) * 3]);
    }
  }
  return rows;
}

bool WritePng(FILE* file, uint32_t width, uint32_t height, std::vector<uint8_t>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so any
  // later failure also ends in this cleanup.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y) png_write_row(png, &rows[static_cast<size_t>(y) * width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

LfbScreenImage LfbCaptureScreen() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  // The pixels are copied under the lock, so LfbSavePng can encode and write them without holding
  // it.
  return LfbScreenImage{state.mode.width, state.mode.height, VisibleRows(state)};
}

bool LfbSavePng(const char* path) {
  LfbScreenImage screen = LfbCaptureScreen();
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = WritePng(file, screen.width, screen.height, screen.rgb);
  // Closing comes first, so the file is closed even after a failed write. Buffered data may fail
  // to reach the disk only here, so the result of fclose counts too.
  return std::fclose(file) == 0 && written;
}
