// The plain C face of the display control, declared in the public
// include/flatgdi/lfbdrv.h.
#include "include/flatgdi/lfbdrv.h"

#include <atomic>

#include "platform/host/lfbdrv/lfbdrv_control.h"

namespace {

// The GDI rebuilds its screen DC when the mode number changes.
std::atomic<uint16_t> nextModeNumber{0x120};

}  // namespace

int LfbSetGraphicsMode(int width, int height, int bitsPerPixel) {
  if (width <= 0 || width > 0xFFFF || height <= 0 || height > 0xFFFF || bitsPerPixel <= 0 ||
      bitsPerPixel > 32) {
    return 0;
  }
  LfbMode mode = kLfbDefaultMode;
  mode.number = nextModeNumber++;
  mode.width = static_cast<uint16_t>(width);
  mode.height = static_cast<uint16_t>(height);
  mode.bitsPerPixel = static_cast<uint8_t>(bitsPerPixel);
  mode.bytesPerScanLine = 0;
  return LfbSetMode(mode) ? 1 : 0;
}

int LfbSaveScreenPng(const char* path) { return path != nullptr && LfbSavePng(path) ? 1 : 0; }
