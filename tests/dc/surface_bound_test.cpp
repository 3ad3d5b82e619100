// The drawing rules as a drawing sees them: single pixels written through
// SetPixel on display DCs of every depth reach every pixel of the screen
// and nothing beside it.
#include <gtest/gtest.h>

#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "tests/support/display_dc.h"
#include "tests/support/display_fixture.h"

namespace {

constexpr int kWidth = 13;
constexpr int kHeight = 7;
constexpr uint16_t kPadding = 8;

class SurfaceBound : public DisplayFixture, public ::testing::WithParamInterface<uint8_t> {
 protected:
  // A display DC over a mode whose scan lines end in padding bytes.
  DeviceContext* NewPaddedDc() {
    const uint32_t bytes = GetParam() == 15 ? 2 : GetParam() / 8;
    SetDisplayMode(GetParam(), kWidth, kHeight, static_cast<uint16_t>(kWidth * bytes + kPadding));
    return static_cast<DeviceContext*>(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
  }
};

// Everything after the last pixel of each row, up to the end of the room
// kept for display-start moves, must still be zero.
void ExpectOnlyScreenPixelsWritten(uint32_t bitsPerPixel) {
  const uint32_t bytes = bitsPerPixel == 15 ? 2 : bitsPerPixel / 8;
  const uint8_t* frame = LfbFrameBuffer();
  const uint32_t pitch = LfbPitch();
  for (uint32_t offset = 0; offset < LfbFrameBufferSize(); ++offset) {
    const uint32_t row = offset / pitch;
    const uint32_t column = offset % pitch;
    const bool onScreen = row < static_cast<uint32_t>(kHeight) && column < kWidth * bytes;
    if (!onScreen) {
      ASSERT_EQ(frame[offset], 0) << "row " << row << ", byte " << column;
    }
  }
}

TEST_P(SurfaceBound, ClipBeyondTheSurfaceReachesEveryPixelAndNoMore) {
  DeviceContext* dc = NewPaddedDc();
  ASSERT_NE(dc, nullptr);
  SelectClipRect(dc, RECT{-50, -50, 1000, 1000});
  for (int y = -3; y < kHeight + 3; ++y) {
    for (int x = -3; x < kWidth + 3; ++x) SetPixel(dc, x, y, RGB(255, 255, 255));
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_NE(ScreenPixel(x, y), 0u) << x << "," << y;
  }
  ExpectOnlyScreenPixelsWritten(GetParam());
}

TEST_P(SurfaceBound, RightAndBottomClipEdgesAreExclusive) {
  DeviceContext* dc = NewPaddedDc();
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(SetViewportOrgEx(dc, 5, 5, nullptr));
  SelectClipRect(dc, RECT{0, 0, 10, 6});
  SetPixel(dc, 4, 0, RGB(255, 255, 255));
  SetPixel(dc, 5, 0, RGB(255, 255, 255));
  SetPixel(dc, 0, 1, RGB(255, 255, 255));
  EXPECT_NE(ScreenPixel(9, 5), 0u);
  EXPECT_EQ(ScreenPixel(10, 5), 0u);
  EXPECT_EQ(ScreenPixel(5, 6), 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, SurfaceBound, ::testing::Values(8, 15, 16, 24, 32),
                         [](const ::testing::TestParamInfo<uint8_t>& info) {
                           return "Bits" + std::to_string(info.param);
                         });

}  // namespace
