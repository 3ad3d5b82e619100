// The colour table of the bitmap selected into a DC.
#include <gtest/gtest.h>

#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "tests/raster/bitmap_test_support.h"
#include "tests/support/display_dc.h"

namespace {

// The display DC is 32 bits deep and has no part in the results: the table the tests see belongs
// to the bitmap selected here.
HDC MemoryDcWith(HBITMAP bitmap) {
  HDC memory = CreateCompatibleDC(NewDisplayDc(32));
  SelectObject(memory, bitmap);
  return memory;
}

TEST(DIBColorTable, CountsAreLimitedToTheEntriesThatExist) {
  HDC dc = MemoryDcWith(CreateBitmap(4, 4, 1, 8, nullptr));
  RGBQUAD out[10];
  const RGBQUAD in[10] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {}, {}, {}, {}, {}, {}, {}};
  // Only entries 250 to 255 remain, hence 6. Further down, a start of 0xFFFFFFFF with a count of 2
  // adds up to 1 in 32 bits, so the start itself has to be checked, not just the sum.
  EXPECT_EQ(SetDIBColorTable(dc, 250, 10, in), 6u);
  EXPECT_EQ(GetDIBColorTable(dc, 250, 10, out), 6u);
  EXPECT_EQ(out[2].rgbRed, 9);
  EXPECT_EQ(GetDIBColorTable(dc, 256, 1, out), 0u);
  EXPECT_EQ(GetDIBColorTable(dc, 0xFFFFFFFFu, 2, out), 0u);
  EXPECT_EQ(SetDIBColorTable(dc, 0xFFFFFFFFu, 2, in), 0u);
}

// A change takes effect at once for drawing: the DC reads the same table.
TEST(DIBColorTable, ShortTablesAndTheDcsView) {
  DibInfo info = MakeDibInfo(4, 4, 8, 3);
  HBITMAP dib = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, nullptr, nullptr, 0);
  HDC dc = MemoryDcWith(dib);
  RGBQUAD out[8];
  EXPECT_EQ(GetDIBColorTable(dc, 1, 8, out), 2u);
  EXPECT_EQ(out[1].rgbBlue, 2);
  const RGBQUAD in[1] = {{0x10, 0x20, 0x30, 0}};
  EXPECT_EQ(SetDIBColorTable(dc, 2, 1, in), 1u);
  // Entry 2 begins at byte 2 * 4 = 8, and an RGBQUAD stores blue first.
  EXPECT_EQ(static_cast<uint8_t*>(AsDc(dc)->pColorTable)[8], 0x10);

  HDC mono = MemoryDcWith(CreateBitmap(8, 1, 1, 1, nullptr));
  EXPECT_EQ(GetDIBColorTable(mono, 0, 256, out), 2u);
  EXPECT_EQ(out[1].rgbGreen, 0xFF);
}

TEST(DIBColorTable, RefusesDcsWithoutAnIndexedBitmap) {
  RGBQUAD out[4];
  HDC display = NewDisplayDc(8);
  EXPECT_EQ(GetDIBColorTable(display, 0, 4, out), 0u);
  EXPECT_EQ(SetDIBColorTable(display, 0, 4, out), 0u);
  EXPECT_EQ(GetDIBColorTable(nullptr, 0, 4, out), 0u);
  HDC deep = MemoryDcWith(CreateBitmap(4, 4, 1, 16, nullptr));
  // A 16-bit bitmap keeps three colour masks where a table would be; they must not be handed out
  // as colours.
  EXPECT_EQ(GetDIBColorTable(deep, 0, 3, out), 0u);
  HDC mono = MemoryDcWith(CreateBitmap(4, 4, 1, 1, nullptr));
  EXPECT_EQ(GetDIBColorTable(mono, 0, 2, nullptr), 0u);
}

}  // namespace
