/*
 * Exercises the region calls of the GDI library, from creation to painting. The first tests work
 * on handles alone: they create a region, act on it, then read the rectangle back with GetRgnBox
 * or as raw bytes with GetRegionData. The later tests run on the ClipDisplay fixture and judge a
 * call by the pixels it leaves on the screen. Where two paintings should cover the same pixels,
 * ClearScreen has to come between them, or the second check would see the first painting's result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "dc/records/region_object.h"
#include "draw/region_queries.h"
#include "exports/gdi32.h"
#include "tests/draw/clip_display.h"

namespace {

struct BoxCase {
  RECT rect;
  // What GetRgnBox must return. NULLREGION needs left equal to right and top equal to bottom; one
  // equal pair is not enough.
  int kind;
};

TEST(RegionObjects, KeepTheirRectangleAsGivenAndClassifyIt) {
  const BoxCase cases[] = {
      {{10, 10, 5, 5}, SIMPLEREGION},  // reversed, kept so
      {{3, 3, 3, 3}, NULLREGION},      // empty both ways
      {{3, 3, 3, 8}, SIMPLEREGION},    // empty one way only
      {{0, 0, 10, 10}, SIMPLEREGION},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, SIMPLEREGION},
  };
  for (const BoxCase& c : cases) {
    for (HRGN region : {CreateRectRgn(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom),
                        CreateRectRgnIndirect(&c.rect)}) {
      ASSERT_NE(region, nullptr);
      EXPECT_EQ(GetObjectType(region), 8u);
      RECT box{};
      EXPECT_EQ(GetRgnBox(region, &box), c.kind);
      EXPECT_TRUE(RectIs(box, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
      EXPECT_NE(DeleteObject(region), 0);
    }
  }
}

TEST(RegionObjects, CreationFailsCleanlyWhenTheHeapHasNoRoom) {
  HRGN first = CreateRectRgn(0, 0, 1, 1);  // the heap exists from here on
  ASSERT_NE(first, nullptr);
  const uint32_t before = HostGetHeapCounts().allocations;
  // Only the next allocation fails: the creation two lines on succeeds without any reset. The
  // count is read after the first region, so it leaves out whatever that first creation allocated.
  HostFailAllocationNumber(1);
  EXPECT_EQ(CreateRectRgn(0, 0, 5, 5), nullptr);
  EXPECT_EQ(HostGetHeapCounts().allocations, before);
  EXPECT_NE(CreateRectRgn(0, 0, 5, 5), nullptr);
}

TEST(RegionObjects, OffsetMovesBothEdgesAndHoldsAtTheCoordinateRange) {
  HRGN region = CreateRectRgn(0, 0, 10, 10);
  EXPECT_EQ(OffsetRgn(region, 5, -2), SIMPLEREGION);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_TRUE(RectIs(box, 5, -2, 15, 8));

  HRGN empty = CreateRectRgn(4, 4, 4, 4);
  EXPECT_EQ(OffsetRgn(empty, 1, 1), SIMPLEREGION);  // whatever the rectangle
  // The kind is worked out from the moved rectangle, still empty both ways at 5,5,5,5, although
  // OffsetRgn has just answered SIMPLEREGION for it.
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_TRUE(RectIs(box, 5, 5, 5, 5));

  // Each edge stops at the int limit on its own instead of wrapping. Right is INT_MAX - 5 + 100
  // and left INT_MAX - 10 + 100, so both end at INT_MAX and the width of 5 is lost; top and bottom
  // meet at INT_MIN in the same way.
  HRGN edge = CreateRectRgn(INT_MAX - 10, INT_MIN + 10, INT_MAX - 5, INT_MIN + 20);
  EXPECT_EQ(OffsetRgn(edge, 100, -100), SIMPLEREGION);
  GetRgnBox(edge, &box);
  EXPECT_TRUE(RectIs(box, INT_MAX, INT_MIN, INT_MAX, INT_MIN));
}

TEST(RegionObjects, QueriesRefuseWhatIsNotARectangleRegion) {
  HBRUSH brush = CreateSolidBrush(0);
  // Carries the region tag but another kind, so a check of the tag alone would let it through.
  RegionObject otherKind{kTagRegion, 1, {1, 2, 3, 4}};
  // The sevens are a marker: a refused query must not write to the caller's rectangle, which is
  // checked after all the calls.
  RECT box{7, 7, 7, 7};
  // RGNDATA has a variable length, hence raw storage. 64 bytes are more than the 48 a rectangle
  // region takes, so a result of 0 cannot come from a short buffer.
  RGNDATA* data = static_cast<RGNDATA*>(operator new(64));
  for (HRGN handle : {static_cast<HRGN>(nullptr), static_cast<HRGN>(brush)}) {
    EXPECT_EQ(OffsetRgn(handle, 1, 1), ERROR);
    EXPECT_EQ(GetRgnBox(handle, &box), ERROR);
    EXPECT_EQ(GetRegionData(handle, 64, data), 0u);
  }
  EXPECT_EQ(GetRgnBox(&otherKind, &box), ERROR);
  EXPECT_EQ(GetRegionData(&otherKind, 0, nullptr), 0u);
  EXPECT_TRUE(RectIs(box, 7, 7, 7, 7));
  operator delete(data);
}

TEST(RegionData, SizeQueryShortBufferAndFullWrite) {
  HRGN region = CreateRectRgn(-3, 4, 50, 60);
  // 32 bytes of header and one 16-byte RECT. Without a buffer the call answers the size needed.
  EXPECT_EQ(GetRegionData(region, 0, nullptr), 48u);

  std::vector<uint8_t> buffer(100, 0xEE);
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
  // One byte short: nothing may be written, not even the header that would fit.
  EXPECT_EQ(GetRegionData(region, 47, data), 0u);
  for (uint8_t b : buffer) ASSERT_EQ(b, 0xEE);

  // A larger buffer gives back the size passed in, not the 48 bytes written; the bytes from 48 on
  // keep their filler.
  EXPECT_EQ(GetRegionData(region, 100, data), 100u);
  // The header's size, type, rectangle count and region size, then the bounding rectangle, then
  // the region's only rectangle, which equals the bound.
  const uint32_t expected[12] = {32, 1, 1, 0, static_cast<uint32_t>(-3), 4, 50, 60,
                                 static_cast<uint32_t>(-3), 4, 50, 60};
  EXPECT_EQ(std::memcmp(buffer.data(), expected, sizeof(expected)), 0);
  for (size_t i = 48; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
}

TEST(RegionData, RoundTripsThroughExtCreateRegionAndRefusesOtherForms) {
  // Left is greater than right, so the round trip also shows that neither call puts the edges in
  // order.
  HRGN region = CreateRectRgn(10, 20, 5, 40);
  uint8_t buffer[48];
  RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer);
  ASSERT_EQ(GetRegionData(region, sizeof(buffer), data), 48u);

  HRGN copy = ExtCreateRegion(nullptr, sizeof(buffer), data);
  ASSERT_NE(copy, nullptr);
  RECT box{};
  EXPECT_EQ(GetRgnBox(copy, &box), SIMPLEREGION);
  EXPECT_TRUE(RectIs(box, 10, 20, 5, 40));

  // The bound in the header is not what the region is made from.
  data->rdh.rcBound = RECT{0, 0, 1, 1};
  HRGN fromBuffer = ExtCreateRegion(nullptr, sizeof(buffer), data);
  GetRgnBox(fromBuffer, &box);
  EXPECT_TRUE(RectIs(box, 10, 20, 5, 40));

  // Even a transform that would change nothing is refused.
  const XFORM identity{1, 0, 0, 1, 0, 0};
  EXPECT_EQ(ExtCreateRegion(&identity, sizeof(buffer), data), nullptr);
  data->rdh.nCount = 2;
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof(buffer), data), nullptr);
  // Put back, so that the refusals below have the data's length as their only cause.
  data->rdh.nCount = 1;
  // Data that holds the header alone has no rectangle to read, whatever the
  // header counts.
  std::vector<uint8_t> headerOnly(buffer, buffer + 32);
  EXPECT_EQ(ExtCreateRegion(nullptr, 32, reinterpret_cast<RGNDATA*>(headerOnly.data())), nullptr);
  EXPECT_EQ(ExtCreateRegion(nullptr, 47, data), nullptr);
  data->rdh.iType = 2;
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof(buffer), data), nullptr);
}

TEST(RegionObjects, CombineIsRefusedAndChangesNothing) {
  // Differs from both sources and from their overlap of 5,5,10,10, so any result written to it
  // would show.
  HRGN destination = CreateRectRgn(1, 2, 3, 4);
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 20, 20);
  for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
    EXPECT_EQ(CombineRgn(destination, a, b, mode), ERROR);
  }
  RECT box{};
  GetRgnBox(destination, &box);
  EXPECT_TRUE(RectIs(box, 1, 2, 3, 4));
}

using RegionPainting = ClipDisplay;

TEST_F(RegionPainting, PaintRgnFillsWhatTheMatchingPatBltFills) {
  HRGN region = CreateRectRgn(2, 3, 6, 7);
  EXPECT_EQ(PaintRgn(dc, region), TRUE);
  ExpectPaintedExactly(RECT{2, 3, 6, 7});
  ClearScreen();
  EXPECT_EQ(PatBlt(dc, 2, 3, 4, 4, PATCOPY), TRUE);
  ExpectPaintedExactly(RECT{2, 3, 6, 7});
}

TEST_F(RegionPainting, PaintRgnRefusesABadRegionAndDrawsNothing) {
  // Its rectangle lies on the screen, so painting it by mistake would leave pixels behind.
  RegionObject otherKind{kTagRegion, 1, {0, 0, 10, 10}};
  EXPECT_EQ(PaintRgn(dc, nullptr), FALSE);
  EXPECT_EQ(PaintRgn(dc, brush), FALSE);
  EXPECT_EQ(PaintRgn(dc, &otherKind), FALSE);
  ExpectPaintedExactly(RECT{0, 0, 0, 0});
}

TEST_F(RegionPainting, ReversedAndHugeRegions) {
  EXPECT_EQ(PaintRgn(dc, CreateRectRgn(10, 10, 5, 5)), TRUE);
  ExpectPaintedExactly(RECT{0, 0, 0, 0});
  // Wider than the int range: the whole surface and nothing beyond it.
  HRGN everything = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(PaintRgn(dc, everything), TRUE);
  ExpectPaintedExactly(RECT{0, 0, kClipWidth, kClipHeight});
  ClearScreen();
  // Moving the edges by this origin would overflow: INT_MAX + 1000 on the right and INT_MIN - 1000
  // at the top. The whole surface must still be covered.
  SetViewportOrgEx(dc, 1000, -1000, nullptr);
  EXPECT_EQ(PaintRgn(dc, everything), TRUE);
  ExpectPaintedExactly(RECT{0, 0, kClipWidth, kClipHeight});
}

TEST_F(RegionPainting, FillRgnPaintsWithItsBrushAndPutsTheOldOneBack) {
  HBRUSH kept = CreateSolidBrush(RGB(1, 2, 3));
  SelectObject(dc, kept);
  EXPECT_EQ(FillRgn(dc, CreateRectRgn(1, 1, 9, 4), brush), TRUE);
  ExpectPaintedExactly(RECT{1, 1, 9, 4});
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), kept);
  // The colour made ready for drawing has to return along with the handle. RGB keeps red in the
  // low byte, while this pixel value has red, 1, in the high one.
  EXPECT_EQ(AsDc(dc)->brushPixel, 0x00010203u);
}

TEST_F(RegionPainting, FillRgnWithoutABrushPaintsWithTheSelectedOne) {
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  EXPECT_EQ(FillRgn(dc, CreateRectRgn(0, 0, 3, 3), nullptr), TRUE);
  // A pen is not a brush, so the selected brush paints and the pen is not selected. The two
  // rectangles meet at x = 3 and together make 0,0,6,3.
  EXPECT_EQ(FillRgn(dc, CreateRectRgn(3, 0, 6, 3), pen), TRUE);
  ExpectPaintedExactly(RECT{0, 0, 6, 3});
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
}

// A bitmap handle in the brush's place must not turn a memory DC onto that
// bitmap: the DC's own bitmap is painted, the other one is left alone.
TEST_F(RegionPainting, FillRgnWithABitmapHandlePaintsTheDcsOwnSurface) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP own = CreateCompatibleBitmap(dc, 8, 8);
  HBITMAP other = CreateCompatibleBitmap(dc, 8, 8);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  SelectObject(memory, other);
  const COLORREF before = GetPixel(memory, 7, 7);
  // If the other bitmap already held the paint colour, the last comparison could not tell whether
  // it had been painted.
  ASSERT_NE(before, kPaintColour);
  SelectObject(memory, own);
  SelectObject(memory, brush);
  EXPECT_EQ(FillRgn(memory, CreateRectRgn(0, 0, 8, 8), other), TRUE);
  EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), own);
  EXPECT_EQ(GetPixel(memory, 7, 7), kPaintColour);
  SelectObject(memory, other);
  EXPECT_EQ(GetPixel(memory, 7, 7), before);
  DeleteDC(memory);
}

}  // namespace
