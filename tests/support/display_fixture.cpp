/*
 * Resets the simulated display before each test, sets its mode and reads stored pixels back.
 * SetDisplayMode returns the mode the display reports as current, and ScreenPixel takes its row
 * pitch and pixel size from the display at the time of the call, so a mode change alters how the
 * same bytes are read.
 */
#include "tests/support/display_fixture.h"

#include "platform/host/host_control.h"
#include "tests/support/display_dc.h"

uint32_t LoadPixel(const uint8_t* row, int x, uint32_t bitsPerPixel) {
  // 15 / 8 would give 1, but a 15-bit pixel fills two bytes.
  const uint32_t bytes = bitsPerPixel == 15 ? 2 : bitsPerPixel / 8;
  const uint8_t* pixel = row + static_cast<size_t>(x) * bytes;
  uint32_t value = 0;
  for (uint32_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(pixel[i]) << (8 * i);
  return value;
}

void DisplayFixture::SetUp() {
  LfbReset();
  HostResetMouse();
  HostResetModuleControl();
}

void DisplayFixture::TearDown() { EXPECT_TRUE(LfbGuardBytesIntact()) << "a write landed outside the frame buffer"; }

LfbMode DisplayFixture::SetDisplayMode(uint8_t bitsPerPixel, uint16_t width, uint16_t height, uint16_t pitch) {
  EXPECT_TRUE(LfbSetMode(TestMode(bitsPerPixel, width, height, pitch)));
  return LfbCurrentMode();
}

uint8_t* DisplayFixture::ScreenRow(int y) const { return LfbVisibleScreen() + static_cast<size_t>(y) * LfbPitch(); }

uint32_t DisplayFixture::ScreenPixel(int x, int y) const {
  return LoadPixel(ScreenRow(y), x, LfbCurrentMode().bitsPerPixel);
}
