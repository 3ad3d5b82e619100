/*
 * Makes a new simulated mode current, then creates a display DC over it.
 */
#include "tests/support/colour_display.h"

#include <gtest/gtest.h>

#include "dc/create_dc.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"

namespace colour_display {

HDC DisplayDc(uint8_t bitsPerPixel, uint16_t width, uint16_t height) {
  // Starts 0x B00 numbers above TestMode's 0x4100, which keeps the two helpers' modes apart for
  // 2816 calls.
  static uint16_t nextNumber = 0x4C00;
  LfbMode mode = kLfbDefaultMode;
  mode.number = nextNumber++;
  mode.width = width;
  mode.height = height;
  mode.bitsPerPixel = bitsPerPixel;
  mode.bytesPerScanLine = 0;
  EXPECT_TRUE(LfbSetMode(mode));
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_NE(dc, nullptr);
  return dc;
}

}  // namespace colour_display
