// The simulated display-mode library, called the way the module calls it.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dpmi.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "platform/kernel32.h"
#include "runtime/display_binding.h"
#include "runtime/little_endian.h"
#include "tests/support/display_fixture.h"

namespace {

// Drives the simulated display-mode library from both sides: through functions looked up by name
// in the loaded module, and through Lfb control functions that set modes, move the display start
// and expose the frame buffer, palette and log. Most tests set a state on one side and read it on
// the other. The last group writes one pixel into the visible screen, saves it as a PNG and
// decodes that file again to compare colours. The guard test shows that a write just outside the
// frame buffer is noticed.
template <typename Function>
Function Bind(HMODULE library, const char* name) {
  // The address passes through void (*)(), which GCC accepts as a step between unlike function
  // types without a warning. Nothing checks the signature, so Function must match the exported
  // one.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

class Lfbdrv : public DisplayFixture {
 protected:
  void SetUp() override {
    // The display is set up before the library is loaded, and TearDown undoes the two in reverse
    // order.
    DisplayFixture::SetUp();
    library = LoadLibraryA("LFBDRV");
    ASSERT_NE(library, nullptr);
    getMode = Bind<GetVesaModeFn>(library, "GetVesaMode");
    getModeInfo = Bind<GetVesaModeInfoFn>(library, "GetVesaModeInfo");
    setPalette = Bind<SetVesaPaletteEntriesFn>(library, "SetVesaPaletteEntries");
    getPalette = Bind<GetVesaPaletteEntriesFn>(library, "GetVesaPaletteEntries");
    getDisplayStart = Bind<GetVesaDisplayStartFn>(library, "GetVesaDisplayStart");
  }
  void TearDown() override {
    FreeLibrary(library);
    DisplayFixture::TearDown();
  }

  HMODULE library = nullptr;
  GetVesaModeFn getMode = nullptr;
  GetVesaModeInfoFn getModeInfo = nullptr;
  SetVesaPaletteEntriesFn setPalette = nullptr;
  GetVesaPaletteEntriesFn getPalette = nullptr;
  GetVesaDisplayStartFn getDisplayStart = nullptr;
};

TEST_F(Lfbdrv, StartsIn640By480With256Colours) {
  EXPECT_EQ(getMode(), 0x101u);
  uint8_t block[kModeInfoBlockSize];
  ASSERT_EQ(getModeInfo(0x101, block), TRUE);
  EXPECT_EQ(ReadWord(block, kXResolutionOffset), 640u);
  EXPECT_EQ(ReadWord(block, kYResolutionOffset), 480u);
  EXPECT_EQ(block[kBitsPerPixelOffset], 8);
  EXPECT_EQ(getDisplayStart(), 0);
}

TEST_F(Lfbdrv, DescribesTheModeItWasGiven) {
  // Mode 0x117 is 100 by 30 at 15 bits with 9 by 14 cells. Its 256-byte pitch exceeds the 200
  // bytes a row needs, so a pitch worked out from the width would be noticed.
  const LfbMode mode = {0x117, 100, 30, 15, 256, 0x1B, 9, 14};
  ASSERT_TRUE(LfbSetMode(mode));
  uint8_t block[kModeInfoBlockSize];
  // With the block filled beforehand, the zero expected at offset 0xFF shows that the call clears
  // bytes it has no value for.
  std::memset(block, 0xEE, sizeof(block));
  ASSERT_EQ(getModeInfo(0x117, block), TRUE);
  EXPECT_EQ(ReadWord(block, kModeAttributesOffset), 0x1Bu);
  EXPECT_EQ(ReadWord(block, kBytesPerScanLineOffset), 256u);
  EXPECT_EQ(ReadWord(block, kXResolutionOffset), 100u);
  EXPECT_EQ(ReadWord(block, kYResolutionOffset), 30u);
  EXPECT_EQ(block[kXCharSizeOffset], 9);
  EXPECT_EQ(block[kYCharSizeOffset], 14);
  EXPECT_EQ(block[kBitsPerPixelOffset], 15);
  uint32_t base;
  std::memcpy(&base, block + kPhysBasePtrOffset, 4);
  // The block holds a 32-bit address, so this equality also requires the frame buffer to lie below
  // 4 GiB.
  EXPECT_EQ(base, reinterpret_cast<uintptr_t>(LfbFrameBuffer()));
  EXPECT_EQ(block[0xFF], 0);
  // The buffer holds two screens of 30 lines, 15360 bytes, which leaves room to move the display
  // start.
  EXPECT_EQ(LfbFrameBufferSize(), 256u * 30 * 2);
  EXPECT_EQ(getModeInfo(0x118, block), FALSE);
  LfbFailModeInfo(true);
  EXPECT_EQ(getModeInfo(0x117, block), FALSE);
}

// A mode set points the BIOS data area and vector 43h at the character
// table of the mode's cell height; a height without a table leaves both.
TEST_F(Lfbdrv, ModeSetSelectsTheCharacterTableOfItsCellHeight) {
  for (uint8_t height : {8, 14, 16, 10}) {
    SCOPED_TRACE(int(height));
    LfbMode mode = kLfbDefaultMode;
    mode.yCharSize = height;
    ASSERT_TRUE(LfbSetMode(mode));
    // Height 10 has no table and comes last, so the byte and the vector must still be those of 16.
    // Reordering the heights would change this expectation.
    const uint8_t expected = height == 10 ? 16 : height;
    EXPECT_EQ(HostLowMemory()[kHostCharHeightAddress], expected);
    uint16_t segment = 0, offset = 0;
    DpmiGetRealModeVector(0x43, &segment, &offset);
    EXPECT_EQ(segment * 16u + offset, HostCharTableAddress(expected));
  }
}

TEST_F(Lfbdrv, RefusesModesItCannotShow) {
  LfbMode mode = {0x120, 100, 30, 12, 0, kLfbGraphicsAttributes, 8, 16};
  EXPECT_FALSE(LfbSetMode(mode));
  mode.bitsPerPixel = 24;
  // 100 pixels of 3 bytes need 300, so this pitch is one byte short. A pitch of 0, used further
  // down, asks for the computed one.
  mode.bytesPerScanLine = 299;
  EXPECT_FALSE(LfbSetMode(mode));
  // Twice 0xFFFF lines of 0x8004 bytes wrap a 32-bit size to 448 KiB.
  const LfbMode huge = {0x121, 0x2001, 0xFFFF, 32, 0, kLfbGraphicsAttributes, 8, 16};
  EXPECT_FALSE(LfbSetMode(huge));
  mode.bytesPerScanLine = 0;
  ASSERT_TRUE(LfbSetMode(mode));
  EXPECT_EQ(LfbPitch(), 300u);
  EXPECT_FALSE(LfbSetDisplayStart(-2));
  EXPECT_FALSE(LfbSetDisplayStart(31));
  EXPECT_TRUE(LfbSetDisplayStart(30));
  EXPECT_EQ(getDisplayStart(), 30);
  EXPECT_EQ(LfbVisibleScreen(), LfbFrameBuffer() + 30 * 300);
}

TEST_F(Lfbdrv, LogsPaletteCallsAndStopsAtTheLastRegister) {
  const PALETTEENTRY entries[8] = {{1, 2, 3, 0}, {4, 5, 6, 1}, {7, 8, 9, 2}, {10, 11, 12, 3}};
  // Only registers 254 and 255 exist from here on, so two of the four entries are stored. The log
  // keeps the requested count of 4 next to the two entries used.
  setPalette(254, 4, entries);
  EXPECT_EQ(LfbHardwarePalette()[254].peBlue, 3);
  EXPECT_EQ(LfbHardwarePalette()[255].peFlags, 1);
  PALETTEENTRY read[8] = {};
  getPalette(255, 1, read);
  EXPECT_EQ(read[0].peRed, 4);
  // Begins past the last register: nothing is transferred, but the call is still logged, with no
  // entries.
  getPalette(300, 2, read);
  const std::vector<LfbPaletteCall>& log = LfbPaletteLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_TRUE(log[0].isSet);
  EXPECT_EQ(log[0].first, 254u);
  EXPECT_EQ(log[0].count, 4u);
  ASSERT_EQ(log[0].entries.size(), 2u);
  EXPECT_EQ(log[0].entries[1].peGreen, 5);
  EXPECT_FALSE(log[1].isSet);
  EXPECT_TRUE(log[2].entries.empty());
  LfbClearPaletteLog();
  EXPECT_TRUE(LfbPaletteLog().empty());
}

// A stray write just before the frame buffer is caught: at once under
// AddressSanitizer, by the guard check otherwise.
TEST(LfbdrvGuards, CatchAWriteBeforeTheFrameBuffer) {
  // The volatile access keeps the compiler from dropping a store whose value it never sees read.
  volatile uint8_t* before = LfbFrameBuffer() - 1;
#if defined(__SANITIZE_ADDRESS__)
  // The death test makes the write in a child process, so the guard byte stays intact in this one.
  EXPECT_DEATH(*before = 0, "use-after-poison");
#else
  *before = 0;
  EXPECT_FALSE(LfbGuardBytesIntact());
  *before = kLfbGuardPattern;
#endif
  EXPECT_TRUE(LfbGuardBytesIntact());
}

std::vector<uint8_t> ReadPng(const std::string& path, uint32_t* width, uint32_t* height) {
  std::vector<uint8_t> pixels;
  FILE* file = std::fopen(path.c_str(), "rb");
  // Returns no pixels and leaves width and height alone; the caller's zeros then fail its size
  // check before it indexes anything.
  if (file == nullptr) return pixels;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  // The buffer below is sized for 3 bytes per pixel, which holds only for RGB without alpha.
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
  pixels.resize(static_cast<size_t>(*width) * *height * 3);
  for (uint32_t y = 0; y < *height; ++y) png_read_row(png, &pixels[static_cast<size_t>(y) * *width * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return pixels;
}

struct CaptureCase {
  uint8_t bitsPerPixel;
  uint32_t pixel;  // the stored value of pixel (1, 0)
  uint8_t red, green, blue;
};

class ScreenCapture : public DisplayFixture, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(ScreenCapture, SavesTheVisibleScreenAsRgb) {
  const CaptureCase c = GetParam();
  SetDisplayMode(c.bitsPerPixel, 3, 2);
  // Moves the visible screen down a line, so a capture that began at the start of the frame buffer
  // would miss the pixel.
  ASSERT_TRUE(LfbSetDisplayStart(1));
  LfbHardwarePalette()[9] = PALETTEENTRY{0xAB, 0xCD, 0xEF, 0};
  uint8_t* row = ScreenRow(0);
  // 15 / 8 would give 1, but such a pixel takes two bytes.
  const uint32_t bytes = c.bitsPerPixel == 15 ? 2 : c.bitsPerPixel / 8;
  // Stores the value low byte first, one pixel in from the left: at 24 bits 0x123456 becomes 56 34
  // 12 at bytes 3 to 5.
  for (uint32_t i = 0; i < bytes; ++i) row[bytes + i] = static_cast<uint8_t>(c.pixel >> (8 * i));
  // The process id keeps test processes that run at the same time from sharing one file.
  const std::string path = std::string(::testing::TempDir()) + "capture-" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(LfbSavePng(path.c_str()));
  uint32_t width = 0;
  uint32_t height = 0;
  const std::vector<uint8_t> pixels = ReadPng(path, &width, &height);
  ASSERT_EQ(width, 3u);
  ASSERT_EQ(height, 2u);
  EXPECT_EQ(pixels[3], c.red);
  EXPECT_EQ(pixels[4], c.green);
  EXPECT_EQ(pixels[5], c.blue);
  EXPECT_EQ(pixels[0] | pixels[1] | pixels[2], 0);
  std::remove(path.c_str());
}

// Full channels must widen to 0xFF: 0x7C1F has all five red and all five blue bits set, 0x07E0 all
// six green ones. The 8-bit case goes through palette register 9, and the top byte of the 32-bit
// value must not show up in the result.
INSTANTIATE_TEST_SUITE_P(Depths, ScreenCapture,
                         ::testing::Values(CaptureCase{8, 9, 0xAB, 0xCD, 0xEF},
                                           CaptureCase{15, 0x7C1F, 0xFF, 0x00, 0xFF},
                                           CaptureCase{16, 0x07E0, 0x00, 0xFF, 0x00},
                                           CaptureCase{24, 0x123456, 0x12, 0x34, 0x56},
                                           CaptureCase{32, 0xFF654321, 0x65, 0x43, 0x21}),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) {
                           return "Bits" + std::to_string(info.param.bitsPerPixel);
                         });

}  // namespace
