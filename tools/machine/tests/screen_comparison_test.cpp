// The comparison of the host's screen with QEMU's capture: each channel at
// the width the mode keeps, so that QEMU's widening is no difference and a
// kept bit is; doubled captures compared block by block.
#include "tools/machine/host/screen_comparison.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/lfbdrv/lfbdrv_control.h"

namespace {

constexpr uint16_t kWidth = 4;
constexpr uint16_t kHeight = 2;

MachineScreen Screen(uint16_t bitsPerPixel, uint8_t dacBits = 6) {
  MachineScreen screen{};
  screen.pass = "preferred";
  // Each depth gets its own mode number, 4310h for 16 bits, so two screens of unlike depth never
  // share one.
  screen.mode = static_cast<uint16_t>(0x4300 + bitsPerPixel);
  screen.width = kWidth;
  screen.height = kHeight;
  screen.bitsPerPixel = bitsPerPixel;
  screen.dacBits = dacBits;
  return screen;
}

// The host screen in the screen's mode, every pixel holding `value`.
void HostScreenOf(const MachineScreen& screen, uint32_t value) {
  LfbMode mode = kLfbDefaultMode;
  mode.number = screen.mode;
  mode.width = screen.width;
  mode.height = screen.height;
  mode.bitsPerPixel = static_cast<uint8_t>(screen.bitsPerPixel);
  mode.bytesPerScanLine = 0;
  ASSERT_TRUE(LfbSetMode(mode));
  // Rounded up to whole bytes: 15 bits take 2.
  const uint32_t bytes = (screen.bitsPerPixel + 7) / 8;
  for (uint32_t y = 0; y < screen.height; ++y) {
    // Rows are found through the driver's pitch, which need not equal width times bytes per pixel.
    uint8_t* row = LfbVisibleScreen() + y * LfbPitch();
    // Copies the low bytes of the value, lowest first: at 24 bits 0x123456 is stored as 56, 34,
    // 12.
    for (uint32_t x = 0; x < screen.width; ++x) std::memcpy(row + x * bytes, &value, bytes);
  }
}

// A capture of one colour; the bytes of each pixel go in as red, green, blue.
PpmImage Capture(uint32_t width, uint32_t height, uint32_t rgb) {
  PpmImage image;
  image.width = width;
  image.height = height;
  for (uint32_t i = 0; i < width * height; ++i) {
    image.rgb.push_back(static_cast<uint8_t>(rgb >> 16));
    image.rgb.push_back(static_cast<uint8_t>(rgb >> 8));
    image.rgb.push_back(static_cast<uint8_t>(rgb));
  }
  return image;
}

// Expects the comparison to be possible at all and returns how many pixels differ; a refusal is
// reported with its reason.
uint64_t Differing(const MachineScreen& screen, const PpmImage& capture) {
  ScreenDifference difference;
  std::string problem;
  EXPECT_TRUE(CompareWithHostScreen(screen, capture, &difference, &problem)) << problem;
  return difference.pixels;
}

struct Case {
  const char* what;
  uint16_t bitsPerPixel;
  uint32_t stored;      // every host pixel
  uint32_t equalRgb;    // a capture that shows it: QEMU's widening, or low-bit noise
  uint32_t unequalRgb;  // one that differs in a kept bit
};

TEST(ScreenComparison, ComparesTheBitsEachDepthKeeps) {
  // Worked through for 5-5-5: 0x7C1F is red 31, green 0, blue 31. 0xFF00FF cut to five bits a
  // channel gives the same, while green 08h in 0xFF08FF becomes 1. For 5-6-5, green FFh gives 63
  // and F8h gives 62, which only the sixth bit tells apart.
  const Case cases[] = {
      {"5-5-5 widened by repeating the top bits", 15, 0x7C1F, 0xFF00FF, 0xFF08FF},
      {"5-5-5 with the low bits unset", 15, 0x7C1F, 0xF800F8, 0x7800F8},
      {"5-6-5 keeps green's sixth bit", 16, 0x07E0, 0x03FF03, 0x03F803},
      {"24 bits keep every bit", 24, 0x123456, 0x123456, 0x123457},
      {"32 bits ignore the fourth byte", 32, 0xAB123456, 0x123456, 0x133456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MachineScreen screen = Screen(c.bitsPerPixel);
    HostScreenOf(screen, c.stored);
    EXPECT_EQ(Differing(screen, Capture(kWidth, kHeight, c.equalRgb)), 0u);
    // Every pixel has the same colour, so one kept bit makes all eight differ.
    EXPECT_EQ(Differing(screen, Capture(kWidth, kHeight, c.unequalRgb)), uint64_t{kWidth} * kHeight);
  }
}

TEST(ScreenComparison, PaletteModesCompareAtTheDacWidth) {
  const MachineScreen six = Screen(8, 6);
  HostScreenOf(six, 7);
  // Six bits drop the low two: 81h and 82h both give 20h, so the first capture matches; 84h gives
  // 21h, so the second does not.
  LfbHardwarePalette()[7] = PALETTEENTRY{0x81, 0x42, 0xFF, 0};
  EXPECT_EQ(Differing(six, Capture(kWidth, kHeight, 0x8243FC)), 0u);
  EXPECT_EQ(Differing(six, Capture(kWidth, kHeight, 0x8443FC)), uint64_t{kWidth} * kHeight);
  const MachineScreen eight = Screen(8, 8);
  HostScreenOf(eight, 7);
  // The same colour on an 8-bit DAC: now 81h against 80h is a difference.
  LfbHardwarePalette()[7] = PALETTEENTRY{0x81, 0x42, 0xFF, 0};
  EXPECT_EQ(Differing(eight, Capture(kWidth, kHeight, 0x8142FF)), 0u);
  EXPECT_EQ(Differing(eight, Capture(kWidth, kHeight, 0x8042FF)), uint64_t{kWidth} * kHeight);
}

TEST(ScreenComparison, ReportsTheFirstDifferenceWhereItIs) {
  const MachineScreen screen = Screen(24);
  HostScreenOf(screen, 0x102030);
  PpmImage capture = Capture(kWidth, kHeight, 0x102030);
  // Byte (1 * 4 + 2) * 3 = 18 is the red of pixel (2, 1); the next line changes its right
  // neighbour, so the first of the two must be the one reported.
  capture.rgb[(1 * kWidth + 2) * 3] = 0x11;
  capture.rgb[(1 * kWidth + 3) * 3] = 0x11;
  ScreenDifference difference;
  std::string problem;
  ASSERT_TRUE(CompareWithHostScreen(screen, capture, &difference, &problem));
  EXPECT_EQ(difference.pixels, 2u);
  EXPECT_EQ(difference.firstX, 2u);
  EXPECT_EQ(difference.firstY, 1u);
  EXPECT_EQ(difference.hostRgb, 0x102030u);
  EXPECT_EQ(difference.machineRgb, 0x112030u);
  // At 24 bits the stored value and the colour shown are the same number.
  EXPECT_EQ(difference.hostValue, 0x102030u);
}

TEST(ScreenComparison, ADoubledCaptureCountsEveryPixelOfABlock) {
  const MachineScreen screen = Screen(32);
  HostScreenOf(screen, 0x00405060);
  // Twice the size each way, so each host pixel faces a block of 2 x 2 capture pixels.
  PpmImage capture = Capture(kWidth * 2, kHeight * 2, 0x405060);
  EXPECT_EQ(Differing(screen, capture), 0u);
  // Row 3, column 7 of the 8 x 4 capture; + 1 picks the green byte. The block belongs to host
  // pixel (3, 1).
  capture.rgb[(3 * kWidth * 2 + 7) * 3 + 1] = 0;  // the last block's last pixel
  ScreenDifference difference;
  std::string problem;
  ASSERT_TRUE(CompareWithHostScreen(screen, capture, &difference, &problem));
  // The count is in host pixels: one wrong capture pixel makes its block count once.
  EXPECT_EQ(difference.pixels, 1u);
  EXPECT_EQ(difference.firstX, kWidth - 1u);
  EXPECT_EQ(difference.firstY, kHeight - 1u);
}

TEST(ScreenComparison, RefusesCapturesOfAnotherSizeOrAnotherMode) {
  const MachineScreen screen = Screen(16);
  HostScreenOf(screen, 0);
  ScreenDifference difference;
  std::string problem;
  EXPECT_FALSE(CompareWithHostScreen(screen, Capture(kWidth + 1, kHeight, 0), &difference, &problem));
  // Double the width but 5 rows instead of 4: neither the screen's size nor its double.
  EXPECT_FALSE(CompareWithHostScreen(screen, Capture(kWidth * 2, kHeight * 2 + 1, 0), &difference, &problem));
  // The size fits here; the host is still in the 16-bit mode set above, while the record describes
  // a 32-bit one.
  EXPECT_FALSE(CompareWithHostScreen(Screen(32), Capture(kWidth, kHeight, 0), &difference, &problem));
}

}  // namespace
