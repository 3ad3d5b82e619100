// A test fixture over the simulated display: each test starts from LFBDRV's
// default state, a visible mouse pointer and no module redirections, and
// ends checking that nothing was written into the frame buffer's guard bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/lfbdrv/lfbdrv_control.h"

class DisplayFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes TestMode(...) current.
  LfbMode SetDisplayMode(uint8_t bitsPerPixel, uint16_t width, uint16_t height, uint16_t pitch = 0);

  // The first byte of visible scan line y.
  uint8_t* ScreenRow(int y) const;
  // The stored value of the visible pixel (x, y), 1 to 4 bytes little-endian.
  uint32_t ScreenPixel(int x, int y) const;
};

// The stored value of one pixel of a surface at 8, 15, 16, 24 or 32 bits.
uint32_t LoadPixel(const uint8_t* row, int x, uint32_t bitsPerPixel);
