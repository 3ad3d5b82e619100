// A 32-bit display for the region and clip tests, small enough to check
// every pixel, with the frame buffer's guard bytes checked at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "platform/win32.h"

constexpr int kClipWidth = 40;
constexpr int kClipHeight = 30;
constexpr uint32_t kPainted = 0x00563412u;  // kPaintColour as a 32-bit pixel
constexpr COLORREF kPaintColour = RGB(0x56, 0x34, 0x12);

class ClipDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    LfbReset();
    HostResetHeapControl();
    LfbMode mode = kLfbDefaultMode;
    // A number not used before in the process, so the screen DC is rebuilt
    // over this test's frame buffer.
    static uint16_t nextModeNumber = 0x4C00;
    mode.number = nextModeNumber++;
    mode.width = kClipWidth;
    mode.height = kClipHeight;
    mode.bitsPerPixel = 32;
    mode.bytesPerScanLine = 0;
    ASSERT_TRUE(LfbSetMode(mode));
    dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    brush = CreateSolidBrush(kPaintColour);
    ASSERT_NE(brush, nullptr);
    SelectObject(dc, brush);
  }

  void TearDown() override {
    EXPECT_TRUE(LfbGuardBytesIntact()) << "a write landed outside the frame buffer";
  }

  uint32_t Pixel(int x, int y) const {
    const uint8_t* row = LfbVisibleScreen() + static_cast<size_t>(y) * LfbPitch();
    return *reinterpret_cast<const uint32_t*>(row + 4 * x);
  }

  // The painted pixels must be exactly those of `expected` (right and
  // bottom exclusive); the rest of the screen stays zero.
  void ExpectPaintedExactly(const RECT& expected) const {
    int wrong = 0;
    for (int y = 0; y < kClipHeight; ++y) {
      for (int x = 0; x < kClipWidth; ++x) {
        const bool inside = x >= expected.left && x < expected.right && y >= expected.top &&
                            y < expected.bottom;
        if (Pixel(x, y) != (inside ? kPainted : 0u) && ++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << Pixel(x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  void ClearScreen() const {
    for (int y = 0; y < kClipHeight; ++y) {
      uint8_t* row = LfbVisibleScreen() + static_cast<size_t>(y) * LfbPitch();
      for (int x = 0; x < 4 * kClipWidth; ++x) row[x] = 0;
    }
  }

  HDC dc = nullptr;
  HBRUSH brush = nullptr;
};

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline ::testing::AssertionResult RectIs(const RECT& actual, LONG l, LONG t, LONG r, LONG b) {
  if (SameRect(actual, RECT{l, t, r, b})) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rectangle is (" << actual.left << ", " << actual.top
                                       << ", " << actual.right << ", " << actual.bottom
                                       << "), expected (" << l << ", " << t << ", " << r << ", "
                                       << b << ")";
}
