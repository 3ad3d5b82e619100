#include "tools/viewer/screen_snapshot.h"

#include <mutex>

#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/control/display_state.h"

namespace {

uint32_t Expand5(uint32_t value) { return (value << 3) | (value >> 2); }
uint32_t Expand6(uint32_t value) { return (value << 2) | (value >> 4); }
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

uint32_t PixelColour(const DisplayState& state, const uint8_t* pixel) {
  switch (state.mode.bitsPerPixel) {
    case 8: {
      const PALETTEENTRY& entry = state.palette[pixel[0]];
      return Rgb(entry.peRed, entry.peGreen, entry.peBlue);
    }
    case 15: {
      const uint32_t v = pixel[0] | pixel[1] << 8;
      return Rgb(Expand5((v >> 10) & 0x1F), Expand5((v >> 5) & 0x1F), Expand5(v & 0x1F));
    }
    case 16: {
      const uint32_t v = pixel[0] | pixel[1] << 8;
      return Rgb(Expand5((v >> 11) & 0x1F), Expand6((v >> 5) & 0x3F), Expand5(v & 0x1F));
    }
    default:
      return Rgb(pixel[2], pixel[1], pixel[0]);
  }
}

}  // namespace

// Copied under the display's lock, so a mode change on the drawing thread
// never leaves the copy reading a frame buffer of another size.
void TakeScreenSnapshot(ScreenSnapshot* snapshot) {
  DisplayState& state = Display();
  bool mousePresent;
  {
    std::lock_guard<std::mutex> hold(state.lock);
    const LfbMode& mode = state.mode;
    const uint32_t bytesPerPixel = (mode.bitsPerPixel + 7u) / 8u;
    const uint32_t firstLine = state.displayStart > 0 ? static_cast<uint32_t>(state.displayStart) : 0;
    const uint8_t* screen = state.frameBuffer->base() + static_cast<size_t>(firstLine) * state.pitch;
    snapshot->width = mode.width;
    snapshot->height = mode.height;
    snapshot->pixels.resize(static_cast<size_t>(mode.width) * mode.height);
    for (uint32_t y = 0; y < mode.height; ++y) {
      const uint8_t* row = screen + static_cast<size_t>(y) * state.pitch;
      uint32_t* out = &snapshot->pixels[static_cast<size_t>(y) * mode.width];
      for (uint32_t x = 0; x < mode.width; ++x) out[x] = PixelColour(state, row + x * bytesPerPixel);
    }
    mousePresent = state.mousePresent;
  }
  snapshot->pointerShown = mousePresent && HostGetMouseState().visibility == 0;
}
