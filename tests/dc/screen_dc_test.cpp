/*
 * Creates display DCs on the host's frame-buffer driver, whose mode, display start and failures
 * the tests control, and checks the records that come back. The first DC in a mode builds screen
 * data that later DCs reuse; a new mode or a moved display start makes the next DC build it again.
 * A failed mode query or screen record sticks until the mode changes. The tests therefore set the
 * mode first, then the failure or the cleared log, and only then ask for a DC.
 */
#include <gtest/gtest.h>

#include "dc/device_context.h"
#include "dc/records/font_object.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "text/fonts/font_file_layout.h"

namespace {

// Gives a small 80 x 60 mode in which only the depth and character cell vary. Callers in these
// tests pass a different number for each mode, so no mode repeats an earlier one.
LfbMode ModeWith(uint16_t number, uint8_t bitsPerPixel, uint8_t xChar = 8, uint8_t yChar = 16) {
  LfbMode mode = kLfbDefaultMode;
  mode.number = number;
  mode.width = 80;
  mode.height = 60;
  mode.bitsPerPixel = bitsPerPixel;
  mode.bytesPerScanLine = 0;
  mode.xCharSize = xChar;
  mode.yCharSize = yChar;
  return mode;
}

HDC Display() { return CreateDCA("DISPLAY", nullptr, nullptr, nullptr); }

// Reads the height from the font data behind the stock font. 0xFFFF stands for a font without data
// and matches none of the expected heights.
uint16_t OemFontHeight() {
  const FontObject* font = AsFont(GetStockObject(OEM_FIXED_FONT));
  return font->pFontData != nullptr ? ReadWord(font->pFontData, kFntPixHeight) : 0xFFFF;
}

// Counts only the calls that set entries, over the whole log, so a test that needs an exact count
// clears the log first.
uint32_t PaletteLoads() {
  uint32_t loads = 0;
  for (const LfbPaletteCall& call : LfbPaletteLog()) loads += call.isSet ? 1 : 0;
  return loads;
}

TEST(ScreenDc, DisplayDcDescribesTheModeWithItsDefaults) {
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4200, 16)));
  DeviceContext* dc = AsDc(CreateDCA("display", nullptr, nullptr, nullptr));
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->tag, kTagDc);
  EXPECT_EQ(dc->width, 80);
  EXPECT_EQ(dc->height, 60);
  EXPECT_EQ(dc->pitch, LfbPitch());
  EXPECT_EQ(dc->bitsPerPixel, 16u);
  EXPECT_EQ(dc->pOrigin, LfbVisibleScreen());
  EXPECT_EQ(dc->pSurface, dc->pOrigin);
  EXPECT_EQ(dc->clipRect.left, 0);
  EXPECT_EQ(dc->clipRect.top, 0);
  EXPECT_EQ(dc->clipRect.right, 80);
  EXPECT_EQ(dc->clipRect.bottom, 60);
  EXPECT_EQ(dc->hBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(dc->brushPixel, 0xFFFFu);
  EXPECT_EQ(dc->hPen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc->hFont, GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(dc->hPalette, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(dc->hBitmap, nullptr);
  EXPECT_EQ(dc->bkColor, 0x00FFFFFFu);
  EXPECT_EQ(dc->bkPixel, 0xFFFFu);
  EXPECT_EQ(dc->textColor, 0u);
  EXPECT_EQ(dc->textPixel, 0u);
  EXPECT_EQ(dc->bkMode, 2);
  EXPECT_EQ(dc->mapMode, 1);
  EXPECT_EQ(dc->rop2, 13);
  EXPECT_EQ(dc->graphicsMode, 1);
  EXPECT_EQ(dc->paletteUse, 0);
  EXPECT_EQ(dc->savedStates, nullptr);
  EXPECT_EQ(PaletteLoads(), 0u);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(ScreenDc, CreateDcRefusesOtherDriversAndArguments) {
  const char name[] = "x";
  // The driver name must match as a whole but in any case: DISPLAYS fails and DiSpLaY works. The
  // other three arguments must be null.
  EXPECT_EQ(CreateDCA("PRINTER", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA("DISPLAYS", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA("DISPLAY", name, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCA("DISPLAY", nullptr, name, nullptr), nullptr);
  EXPECT_EQ(CreateDCA("DISPLAY", nullptr, nullptr, name), nullptr);
  EXPECT_NE(CreateDCA("DiSpLaY", nullptr, nullptr, nullptr), nullptr);
}

TEST(ScreenDc, OneBuildServesDcsUntilTheDisplayStartMoves) {
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4201, 32)));
  DeviceContext* first = AsDc(Display());
  DeviceContext* second = AsDc(Display());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(LfbGetCallCounts().getModeInfo, 1u);
  // The start is a row number, so 7 puts the new origin 7 pitches into the buffer. DCs made
  // earlier keep their origin, and a start of -1 gives the beginning of the buffer.
  ASSERT_TRUE(LfbSetDisplayStart(7));
  DeviceContext* moved = AsDc(Display());
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(LfbGetCallCounts().getModeInfo, 2u);
  EXPECT_EQ(moved->pOrigin, first->pOrigin + 7 * first->pitch);
  EXPECT_EQ(moved->pSurface, moved->pOrigin);
  EXPECT_EQ(first->pOrigin, LfbFrameBuffer());
  ASSERT_TRUE(LfbSetDisplayStart(-1));
  EXPECT_EQ(AsDc(Display())->pOrigin, LfbFrameBuffer());
}

TEST(ScreenDc, OlderDcsKeepTheModeTheyWereMadeIn) {
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4202, 16)));
  DeviceContext* old = AsDc(Display());
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4203, 32)));
  DeviceContext* fresh = AsDc(Display());
  // Each DC holds its own copy of the mode's values, so a later mode set doesn't reach into it.
  EXPECT_EQ(old->bitsPerPixel, 16u);
  EXPECT_EQ(fresh->bitsPerPixel, 32u);
  EXPECT_NE(old->pOrigin, fresh->pOrigin);
}

TEST(ScreenDc, CellHeightFollowsTheCharacterCell) {
  // The height is taken as it is for cells up to 9 wide and doubled for those 10 wide: 16 becomes
  // 32 and 8 becomes 16. A height of 0 falls back to 14.
  const struct {
    uint8_t xChar, yChar;
    uint16_t height;
  } cases[] = {{8, 16, 16}, {8, 14, 14}, {10, 16, 32}, {9, 14, 14}, {8, 0, 14}, {10, 8, 16}};
  uint16_t number = 0x4210;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.xChar) << "x" << int(c.yChar));
    // A new mode number for each case makes the next DC rebuild the screen, and with it the font
    // height.
    ASSERT_TRUE(LfbSetMode(ModeWith(number++, 16, c.xChar, c.yChar)));
    ASSERT_NE(Display(), nullptr);
    EXPECT_EQ(OemFontHeight(), c.height);
  }
}

// A mode set reloads the hardware palette, so each new palette mode gets the
// default palette again; a moved display start does not.
TEST(ScreenDc, EachNewPaletteModeRealizesTheDefaultPalette) {
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4220, 8)));
  LfbClearPaletteLog();
  DeviceContext* dc = AsDc(Display());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->paletteUse, 2);
  EXPECT_EQ(PaletteLoads(), 1u);
  // The pointer is read again after the second mode set below, so it must show the current
  // hardware entries and not a copy.
  const PALETTEENTRY* hardware = LfbHardwarePalette();
  EXPECT_EQ(hardware[13].peBlue, 0xFF);
  EXPECT_EQ(hardware[13].peRed, 0);
  EXPECT_EQ(hardware[16].peRed, 0xFF);
  EXPECT_EQ(hardware[19].peGreen, 0xFF);
  EXPECT_EQ(dc->textPixel, 0u);
  // In a palette mode a cached pixel is an index: white is the last of the 20 default entries,
  // number 19.
  EXPECT_EQ(dc->bkPixel, 19u);
  ASSERT_TRUE(LfbSetDisplayStart(10));
  ASSERT_NE(Display(), nullptr);
  EXPECT_EQ(PaletteLoads(), 1u);
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4221, 8)));
  ASSERT_NE(Display(), nullptr);
  EXPECT_EQ(PaletteLoads(), 2u);
  EXPECT_EQ(LfbPaletteLog().back().first, 0u);
  EXPECT_EQ(LfbPaletteLog().back().count, 20u);
  EXPECT_EQ(hardware[16].peRed, 0xFF);
}

TEST(ScreenDc, PaletteModeWithoutGraphicsAttributeIsNotRealized) {
  LfbMode mode = ModeWith(0x4222, 8);
  // Clearing this one bit is enough: at the same 8 bits per pixel, paletteUse stays 0 and no
  // entries are loaded.
  mode.modeAttributes = kLfbGraphicsAttributes & ~0x10;
  ASSERT_TRUE(LfbSetMode(mode));
  LfbClearPaletteLog();
  DeviceContext* dc = AsDc(Display());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->paletteUse, 0);
  EXPECT_EQ(PaletteLoads(), 0u);
}

TEST(ScreenDc, FailedModeInfoGivesNoDcUntilTheModeChanges) {
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4230, 16)));
  LfbFailModeInfo(true);
  EXPECT_EQ(Display(), nullptr);
  EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
  // The driver works again, but the failure is remembered for this mode, so only the next mode set
  // brings DCs back.
  LfbFailModeInfo(false);
  EXPECT_EQ(Display(), nullptr);
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4231, 16)));
  EXPECT_NE(Display(), nullptr);
}

TEST(ScreenDc, NoDisplayLibraryGivesNoDc) {
  HostRefuseModule("LFBDRV");
  EXPECT_EQ(Display(), nullptr);
  EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
  // Unlike a failed mode query, a missing library isn't remembered: the next DC succeeds without a
  // mode set.
  HostResetModuleControl();
  EXPECT_NE(Display(), nullptr);
}

TEST(ScreenDc, LibraryWithoutDisplayStartShowsTheFrameBufferFromItsStart) {
  // The replacement library takes effect before the mode is set. Row 5 then has no influence on
  // the origin, while the palette mode is still recognised.
  HostRedirectModule("LFBDRV", "LFBDRV_NOPALETTE");
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4240, 8)));
  ASSERT_TRUE(LfbSetDisplayStart(5));
  DeviceContext* dc = AsDc(Display());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->pOrigin, LfbFrameBuffer());
  EXPECT_EQ(dc->paletteUse, 2);
}

TEST(ScreenDc, AllocationFailuresGiveNull) {
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4250, 16)));
  HostFailAllocationNumber(1);  // the display DC itself: the screen is not built yet
  EXPECT_EQ(Display(), nullptr);
  // 0 ends the forced failure. This mode recovers because the failure came before the screen was
  // built, whereas the one below hits the build itself.
  HostFailAllocationNumber(0);
  EXPECT_NE(Display(), nullptr);
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4251, 16)));
  HostFailAllocationNumber(2);  // the screen DC record: this mode stays without one
  EXPECT_EQ(Display(), nullptr);
  HostFailAllocationNumber(0);
  EXPECT_EQ(Display(), nullptr);
  ASSERT_TRUE(LfbSetMode(ModeWith(0x4252, 16)));
  EXPECT_NE(Display(), nullptr);
}

}  // namespace
