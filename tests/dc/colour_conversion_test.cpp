// Colour to device-pixel conversion: the pack and expand routines directly,
// ColourToPixel through the background colour a DC caches.
#include <gtest/gtest.h>

#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "palette/search/system_palette.h"
#include "tests/support/display_dc.h"

namespace {

uint32_t PixelOf(HDC dc, COLORREF colour) {
  SetBkColor(dc, colour);
  return AsDc(dc)->bkPixel;
}

struct PixelCase {
  uint8_t bitsPerPixel;
  COLORREF colour;
  uint32_t pixel;
};

TEST(ColourToPixel, DirectColourDepths) {
  const PixelCase cases[] = {
      {16, 0x000000FF, 0xF800},
      {16, 0x0000FF00, 0x07E0},
      {16, 0x00FF0000, 0x001F},
      {16, 0x00FFFFFF, 0xFFFF},
      {16, 0x00000000, 0x0000},
      {15, 0x000000FF, 0x7C00},
      {15, 0x0000FF00, 0x03E0},
      {15, 0x00FF0000, 0x001F},
      {15, 0x00FFFFFF, 0x7FFF},
      {24, 0x000000FF, 0x00FF0000},
      {32, 0x12345678, 0x00785634},
      {32, 0x02102030, 0x00302010},
      {16, 0x0207E0F8, PackRgb565(0x00F8E007)},
  };
  for (const PixelCase& c : cases) {
    HDC dc = NewDisplayDc(c.bitsPerPixel);
    EXPECT_EQ(PixelOf(dc, c.colour), c.pixel) << int(c.bitsPerPixel) << " bpp, colour " << std::hex
                                              << c.colour;
    DeleteDC(dc);
  }
}

TEST(ColourToPixel, PaletteModeGivesNearestIndexOfSelectedPalette) {
  HDC dc = NewDisplayDc(8);
  // The default palette: slot 13 is pure blue, slot 16 pure red, 19 white.
  EXPECT_EQ(PixelOf(dc, RGB(0, 0, 0xF0)), 13u);
  EXPECT_EQ(PixelOf(dc, RGB(0xFF, 0, 0)), 16u);
  EXPECT_EQ(PixelOf(dc, RGB(0xFF, 0xFF, 0xFF)), 19u);
  // PALETTEINDEX reads the colour table (the palette's slots), then searches.
  EXPECT_EQ(PixelOf(dc, PALETTEINDEX(5)), 5u);
}

TEST(ColourToPixel, PaletteIndexReadsTheSelectedBitmapsTable) {
  HDC screen = NewDisplayDc(32);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  ASSERT_NE(SelectObject(memory, bitmap), nullptr);
  ASSERT_EQ(AsDc(memory)->bitsPerPixel, 1u);
  // A 1-bit bitmap: entry 1 is white, the nearest entry of its own table.
  EXPECT_EQ(PixelOf(memory, PALETTEINDEX(1)), 1u);

  HBITMAP deep = CreateCompatibleBitmap(screen, 2, 2);
  SelectObject(memory, deep);
  // No table at 32 bits: an index names nothing and reads as black.
  EXPECT_EQ(PixelOf(memory, PALETTEINDEX(0)), 0u);
  DeleteDC(memory);
  DeleteDC(screen);
}

// An 8-bit DIB with a two-entry table: index 0x05 lies beyond it. Colours
// become entries of that table, not of the DC's palette.
TEST(ColourToPixel, PaletteIndexBeyondAShortTableReadsAsBlack) {
  HDC screen = NewDisplayDc(32);
  HDC memory = CreateCompatibleDC(screen);
  struct {
    BITMAPINFOHEADER header;
    uint32_t colours[2];
  } info = {{40, 4, 4, 1, 8, BI_RGB, 0, 0, 0, 2, 0}, {0x00112233, 0x00FFFFFF}};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                 &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  SelectObject(memory, dib);
  ASSERT_EQ(AsDc(memory)->bitsPerPixel, 8u);
  EXPECT_EQ(PixelOf(memory, PALETTEINDEX(5)), 0u);  // black: nearest is 0x112233
  EXPECT_EQ(PixelOf(memory, PALETTEINDEX(1)), 1u);  // white
  // A bitmap's entries are RGBQUADs: 0x000000FF is blue.
  reinterpret_cast<uint32_t*>(AsDc(memory)->pColorTable)[0] = 0x000000FF;
  EXPECT_EQ(PixelOf(memory, RGB(0, 0, 0xF0)), 0u);
  EXPECT_EQ(PixelOf(memory, RGB(0xF0, 0xF0, 0xF0)), 1u);
  DeleteDC(memory);
  DeleteDC(screen);
}

TEST(ColourPacking, ExpandCentresEachFieldAndPacksBack) {
  const struct {
    uint32_t pixel;
    uint32_t expanded;
  } c565[] = {{0xF800, 0x00FC0204}, {0xFFFF, 0x00FCFEFC}, {0, 0x00040204}},
    c555[] = {{0x7FFF, 0x00FCFCFC}, {0x7C00, 0x00FC0404}, {0, 0x00040404}};
  for (const auto& c : c565) EXPECT_EQ(ExpandRgb565(c.pixel), c.expanded);
  for (const auto& c : c555) EXPECT_EQ(ExpandRgb555(c.pixel), c.expanded);
  for (uint32_t p = 0; p < 0x10000; ++p) {
    ASSERT_EQ(PackRgb565(ExpandRgb565(p)), p);
    ASSERT_EQ(PackRgb555(ExpandRgb555(p & 0x7FFF)), p & 0x7FFF);
  }
  EXPECT_EQ(ExpandRgb555(0xFFFF), ExpandRgb555(0x7FFF));  // bit 15 is not a field
}

}  // namespace
