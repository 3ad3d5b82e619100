/*
 * Selects objects into display and memory DCs and checks the handle handed back, the fields that
 * change and those that must not. A successful SelectObject returns the earlier selection of the
 * same kind, so the tests chain calls to follow each exchange; a refusal returns null and leaves
 * the record as it was. Selecting a bitmap replaces the surface description of a memory DC, while
 * selecting a brush also updates a cached pixel in the screen's format.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dc/records/bitmap_object.h"
#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/records/font_object.h"
#include "dc/records/pen_object.h"
#include "dc/selection.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "tests/support/display_dc.h"
#include "tests/support/font_file_builder.h"
#include "tests/support/forged_state.h"
#include "tests/support/temporary_file.h"

namespace {

// Compares the complete record, so a refused call may not disturb even a cached field.
bool SameRecord(const DeviceContext& a, const DeviceContext& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

BITMAPINFOHEADER* HeaderOf(HBITMAP bitmap) { return AsBitmap(bitmap)->pDib; }

TEST(SelectObject, RefusesNullAndKindsItDoesNotSelect) {
  HDC dc = NewDisplayDc(16);
  uint32_t region[6] = {kTagRegion};
  HDC other = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const DeviceContext before = *AsDc(dc);
  // The default palette is a valid object, but palettes go through SelectPalette. The region is
  // only a tagged array, enough to be recognised by kind.
  const HGDIOBJ refused[] = {nullptr, GetStockObject(DEFAULT_PALETTE), region, other};
  for (HGDIOBJ object : refused) {
    EXPECT_EQ(SelectObject(dc, object), nullptr);
    EXPECT_TRUE(SameRecord(before, *AsDc(dc)));
  }
}

TEST(SelectObject, DisplayDcRefusesABitmap) {
  HDC dc = NewDisplayDc(16);
  const DeviceContext before = *AsDc(dc);
  // The bitmap has the same depth as the DC, so the refusal is due to the display DC and not to a
  // mismatch.
  EXPECT_EQ(SelectObject(dc, NewDibSection(4, 4, 16)), nullptr);
  EXPECT_TRUE(SameRecord(before, *AsDc(dc)));
}

TEST(SelectObject, MemoryDcHandsBackTheDefaultBitmapFirst) {
  HDC memory = CreateCompatibleDC(NewDisplayDc(16));
  // A new memory DC already holds a bitmap. Its handle comes back from the first selection and can
  // be selected again.
  HBITMAP defaultBitmap = GetCurrentObject(memory, OBJ_BITMAP);
  HBITMAP bitmap = NewDibSection(4, 4, 16);
  EXPECT_EQ(SelectObject(memory, bitmap), defaultBitmap);
  EXPECT_EQ(SelectObject(memory, defaultBitmap), bitmap);
  EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), defaultBitmap);
}

TEST(SelectObject, BitmapDescribesTheSurfaceInEitherOrientation) {
  HDC memory = CreateCompatibleDC(NewDisplayDc(32));
  // The sign of the height ends up only in the bottom-up flag; the DC's height is 3 both times.
  // Both origins point at the start of the bits, so code that draws has to use the flag to find a
  // row. The pitch is 6 bytes rounded up to 8.
  for (int height : {-3, 3}) {
    void* bits = nullptr;
    HBITMAP bitmap = NewDibSection(6, height, 8, &bits);
    SelectObject(memory, bitmap);
    const DeviceContext& dc = *AsDc(memory);
    EXPECT_EQ(dc.height, 3);
    EXPECT_EQ(dc.width, 6);
    EXPECT_EQ(dc.pitch, 8u);
    EXPECT_EQ(dc.bitsPerPixel, 8u);
    EXPECT_EQ(dc.flags & kDcFlagBottomUp, height > 0 ? kDcFlagBottomUp : 0u);
    EXPECT_EQ(dc.pSurface, bits);
    EXPECT_EQ(dc.pOrigin, bits);
    EXPECT_EQ(dc.pColorTable, reinterpret_cast<uint8_t*>(HeaderOf(bitmap)) + 40);
  }
}

TEST(SelectObject, ZeroHeightBitmapCountsAsBottomUp) {
  HDC memory = CreateCompatibleDC(NewDisplayDc(32));
  // Starts top-down, so the flag can't be left over from a positive height. The height is changed
  // before the selection, which reads it. Zero then counts as bottom-up: only a negative height
  // means top-down.
  HBITMAP bitmap = NewDibSection(4, -4, 32);
  ASSERT_NE(bitmap, nullptr);
  ForgeBitmapHeight(bitmap, 0);
  SelectObject(memory, bitmap);
  EXPECT_EQ(AsDc(memory)->height, 0);
  EXPECT_EQ(AsDc(memory)->flags & kDcFlagBottomUp, kDcFlagBottomUp);
}

TEST(SelectObject, PitchIsTheBitmapRowStride) {
  // One-bit rows are rounded up to 2 bytes, deeper ones to 4. So 8 pixels at 1 bit take 1 byte and
  // get 2, 9 at 4 bits take 5 and get 8, and 5 at 24 bits take 15 and get 16.
  const struct {
    int width;
    UINT bitCount;
    uint32_t pitch;
  } cases[] = {
      {17, 1, 4},
      {8, 1, 2},
      {16, 1, 2},
      {3, 4, 4},
      {9, 4, 8},
      {5, 8, 8},
      {3, 15, 8},
      {3, 16, 8},
      {5, 24, 16},
      {3, 32, 12},
  };
  // One DC takes all the bitmaps in turn, so each selection must replace the pitch left by the one
  // before.
  HDC memory = CreateCompatibleDC(NewDisplayDc(32));
  for (const auto& c : cases) {
    HBITMAP bitmap = CreateBitmap(c.width, 2, 1, c.bitCount, nullptr);
    ASSERT_NE(bitmap, nullptr);
    SelectObject(memory, bitmap);
    EXPECT_EQ(AsDc(memory)->pitch, c.pitch) << c.width << " x " << c.bitCount;
    EXPECT_EQ(AsDc(memory)->pOrigin, BitmapBits(AsBitmap(bitmap)));
  }
}

TEST(SelectObject, BitmapLeavesClipSelectionsAndCachedPixelsAlone) {
  HDC memory = CreateCompatibleDC(NewDisplayDc(32, 64, 48));
  SetTextColor(memory, 0x000000FFu);
  SetViewportOrgEx(memory, 3, 4, nullptr);
  MoveToEx(memory, 7, 8, nullptr);
  const DeviceContext before = *AsDc(memory);

  SelectObject(memory, NewDibSection(6, 3, 8));
  const DeviceContext& after = *AsDc(memory);
  EXPECT_EQ(after.clipRect.right, before.clipRect.right);
  EXPECT_EQ(after.clipRect.bottom, before.clipRect.bottom);
  EXPECT_EQ(after.brushPixel, before.brushPixel);
  // Red stays in the 32-bit form of the screen although the selected bitmap has 8 bits. Cached
  // pixels follow the screen the DC was made from, not the bitmap.
  EXPECT_EQ(after.textPixel, 0x00FF0000u);
  EXPECT_EQ(after.bkPixel, before.bkPixel);
  EXPECT_EQ(after.hBrush, before.hBrush);
  EXPECT_EQ(after.hPen, before.hPen);
  EXPECT_EQ(after.hFont, before.hFont);
  EXPECT_EQ(after.hPalette, before.hPalette);
  EXPECT_EQ(after.viewportOrg.x, 3);
  EXPECT_EQ(after.curPos.y, 8);
  EXPECT_EQ(after.brushPixel, 0x00FFFFFFu);  // white as the 32-bit screen stores it
}

TEST(SelectObject, BrushSetsTheCachedPixelOrMarksAPattern) {
  HDC dc = NewDisplayDc(16);
  HBRUSH white = GetStockObject(WHITE_BRUSH);
  HBRUSH pattern = CreatePatternBrush(CreateBitmap(8, 8, 1, 1, nullptr));
  HBRUSH green = CreateSolidBrush(0x0000FF00u);
  EXPECT_EQ(SelectObject(dc, pattern), white);
  // A pattern has no single colour to cache, so a marker takes its place until a solid brush is
  // selected. Pure green then becomes 0x07E0 in 16 bits.
  EXPECT_EQ(AsDc(dc)->brushPixel, kNoBrushPixel);
  EXPECT_EQ(SelectObject(dc, green), pattern);
  EXPECT_EQ(AsDc(dc)->brushPixel, 0x07E0u);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), green);
}

TEST(SelectObject, PenAndFontAreExchanged) {
  HDC dc = NewDisplayDc(8);
  HPEN pen = CreatePen(0, 1, 0x00FF00FFu);
  HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
  TempFile file(BuildFontFile({FixtureFont{}}));
  // The font file must be registered before CreateFontA can find its face. If the result were the
  // font already selected, the exchange below would show nothing.
  ASSERT_EQ(AddFontResourceA(file.path()), 1);
  HGDIOBJ font = CreateFontA(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Fixture");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font, oldFont);
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, font), oldFont);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
  EXPECT_EQ(SelectObject(dc, oldFont), font);
}

TEST(GetCurrentObject, ReadsEachSelectionAndNothingElse) {
  HDC display = NewDisplayDc(8);
  const DeviceContext& dc = *AsDc(display);
  EXPECT_EQ(GetCurrentObject(display, OBJ_PEN), dc.hPen);
  EXPECT_EQ(GetCurrentObject(display, OBJ_BRUSH), dc.hBrush);
  EXPECT_EQ(GetCurrentObject(display, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(GetCurrentObject(display, OBJ_FONT), dc.hFont);
  // A display DC has no bitmap selected, so a supported type can answer null as well.
  EXPECT_EQ(GetCurrentObject(display, OBJ_BITMAP), nullptr);
  // These values lie around and between the five supported type codes, 1, 2, 5, 6 and 7.
  for (UINT type : {0u, 3u, 4u, 8u, 10u, 11u, 0xFFFFFFFFu}) {
    EXPECT_EQ(GetCurrentObject(display, type), nullptr) << type;
  }
}

}  // namespace
