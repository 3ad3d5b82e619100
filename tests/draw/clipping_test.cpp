/*
 * Checks how a DC's clip rectangle is read, narrowed, replaced and moved, and which pixels drawing
 * can then reach. The tests change the clip, read it back through ClipBox or GetClipRgn, then
 * paint far past the surface and compare the painted area with an expected rectangle. The clip
 * belongs to the DC and carries over between calls, so later steps of a test build on earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <climits>

#include "dc/records/region_object.h"
#include "draw/region_queries.h"
#include "exports/gdi32.h"
#include "tests/draw/clip_display.h"

namespace {

using Clipping = ClipDisplay;

// Paints everything a fill may reach, with the viewport origin at 0.
void PaintEverything(HDC dc) { PatBlt(dc, -1000, -1000, 3000, 3000, PATCOPY); }

RECT ClipBox(HDC dc, int* kind = nullptr) {
  RECT box{};
  const int result = GetClipBox(dc, &box);
  if (kind != nullptr) *kind = result;
  return box;
}

// With no clip set, GetClipRgn answers 0 yet still writes the surface's rectangle into the region,
// replacing the one it was created with.
TEST_F(Clipping, AFreshDisplayDcIsUnclipped) {
  int kind = 0;
  EXPECT_TRUE(RectIs(ClipBox(dc, &kind), 0, 0, kClipWidth, kClipHeight));
  EXPECT_EQ(kind, SIMPLEREGION);
  HRGN region = CreateRectRgn(1, 1, 2, 2);
  EXPECT_EQ(GetClipRgn(dc, region), 0);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_TRUE(RectIs(box, 0, 0, kClipWidth, kClipHeight));
  PaintEverything(dc);
  ExpectPaintedExactly(RECT{0, 0, kClipWidth, kClipHeight});
}

TEST_F(Clipping, IntersectConfinesDrawingToTheIntersection) {
  EXPECT_EQ(IntersectClipRect(dc, 10, 10, 20, 20), SIMPLEREGION);
  PaintEverything(dc);
  ExpectPaintedExactly(RECT{10, 10, 20, 20});
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, region), 1);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_TRUE(RectIs(box, 10, 10, 20, 20));
  // The first clip is still in force, so the result takes the larger left and top and the smaller
  // right and bottom.
  EXPECT_EQ(IntersectClipRect(dc, 15, 0, 100, 12), SIMPLEREGION);
  EXPECT_TRUE(RectIs(ClipBox(dc), 15, 10, 20, 12));
}

// Clipping everything away leaves nothing drawable; it does not lift the
// clipping.
TEST_F(Clipping, AnEmptyIntersectionLeavesAnEmptyClipAtItsLeftAndTop) {
  struct Case {
    RECT second;
    RECT expected;
  };
  // The empty clip sits at the larger left and top. In the second case these are max(10, 5) = 10
  // and max(10, 15) = 15, while the right edge, min(20, 8) = 8, falls short of the left.
  const Case cases[] = {
      {{30, 25, 40, 28}, {30, 25, 30, 25}},  // apart both ways
      {{5, 15, 8, 40}, {10, 15, 10, 15}},    // apart across only
      {{12, 0, 18, 5}, {12, 10, 12, 10}},    // apart down only
  };
  for (const Case& c : cases) {
    // Intersections accumulate, so the empty clip of the previous case has to be lifted first.
    SelectClipRgn(dc, nullptr);
    ASSERT_EQ(IntersectClipRect(dc, 10, 10, 20, 20), SIMPLEREGION);
    EXPECT_EQ(IntersectClipRect(dc, c.second.left, c.second.top, c.second.right, c.second.bottom),
              NULLREGION);
    int kind = 0;
    const RECT& e = c.expected;
    EXPECT_TRUE(RectIs(ClipBox(dc, &kind), e.left, e.top, e.right, e.bottom));
    EXPECT_EQ(kind, NULLREGION);
    PaintEverything(dc);
    for (int y = 0; y < kClipHeight; ++y) {
      for (int x = 0; x < kClipWidth; ++x) SetPixel(dc, x, y, kPaintColour);
    }
    ExpectPaintedExactly(RECT{0, 0, 0, 0});
  }
}

// Edges that meet at 10 still give SIMPLEREGION and keep their height, unlike the crossed edges
// above, which collapse to a point.
TEST_F(Clipping, AnIntersectionOfZeroWidthIsKeptAndDrawsNothing) {
  EXPECT_EQ(IntersectClipRect(dc, 10, 10, 10, 20), SIMPLEREGION);
  int kind = 0;
  EXPECT_TRUE(RectIs(ClipBox(dc, &kind), 10, 10, 10, 20));
  EXPECT_EQ(kind, SIMPLEREGION);
  PaintEverything(dc);
  ExpectPaintedExactly(RECT{0, 0, 0, 0});
}

TEST_F(Clipping, IntersectAndBoxRefuseWhatIsNotADc) {
  HBRUSH other = CreateSolidBrush(0);
  RECT box{1, 2, 3, 4};
  for (HDC handle : {static_cast<HDC>(nullptr), static_cast<HDC>(other)}) {
    EXPECT_EQ(IntersectClipRect(handle, 0, 0, 5, 5), ERROR);
    EXPECT_EQ(GetClipBox(handle, &box), ERROR);
  }
  EXPECT_TRUE(RectIs(box, 1, 2, 3, 4));
}

TEST_F(Clipping, ExcludeIsRefusedAndChangesNothing) {
  IntersectClipRect(dc, 2, 3, 30, 25);
  EXPECT_EQ(ExcludeClipRect(dc, 5, 5, 10, 10), ERROR);
  EXPECT_TRUE(RectIs(ClipBox(dc), 2, 3, 30, 25));
}

TEST_F(Clipping, SelectTakesACopyOfTheRegionsRectangle) {
  HRGN whole = CreateRectRgn(0, 0, kClipWidth, kClipHeight);
  // A region equal to the whole surface counts as no clip, hence NULLREGION.
  EXPECT_EQ(SelectClipRgn(dc, whole), NULLREGION);
  IntersectClipRect(dc, 1, 1, 5, 5);
  EXPECT_EQ(SelectClipRgn(dc, nullptr), NULLREGION);
  EXPECT_TRUE(RectIs(ClipBox(dc), 0, 0, kClipWidth, kClipHeight));

  HRGN reversed = CreateRectRgn(20, 20, 4, 4);
  EXPECT_EQ(SelectClipRgn(dc, reversed), SIMPLEREGION);
  EXPECT_TRUE(RectIs(ClipBox(dc), 20, 20, 4, 4));

  HRGN region = CreateRectRgn(3, 4, 9, 8);
  EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
  // Neither moving nor deleting the region may disturb the clip selected from it.
  OffsetRgn(region, 10, 10);
  DeleteObject(region);
  EXPECT_TRUE(RectIs(ClipBox(dc), 3, 4, 9, 8));
  PaintEverything(dc);
  ExpectPaintedExactly(RECT{3, 4, 9, 8});

  RegionObject otherKind{kTagRegion, 1, {0, 0, 1, 1}};
  EXPECT_EQ(SelectClipRgn(dc, &otherKind), ERROR);
  EXPECT_TRUE(RectIs(ClipBox(dc), 3, 4, 9, 8));
}

TEST_F(Clipping, AClipBeyondTheSurfaceStillKeepsEveryWriteInside) {
  HRGN beyond = CreateRectRgn(-100, -100, kClipWidth + 100, kClipHeight + 100);
  EXPECT_EQ(SelectClipRgn(dc, beyond), SIMPLEREGION);
  PaintEverything(dc);
  // Walks a diagonal across the surface and beyond it, and the first column past the right edge.
  for (int i = -120; i < 160; ++i) {
    SetPixel(dc, i, i / 2, kPaintColour);
    SetPixel(dc, kClipWidth, i, kPaintColour);
  }
  ExpectPaintedExactly(RECT{0, 0, kClipWidth, kClipHeight});
}

TEST_F(Clipping, OffsetMovesTheClipAndTheSurfaceStillBoundsIt) {
  EXPECT_EQ(OffsetClipRgn(dc, 5, 0), SIMPLEREGION);
  EXPECT_TRUE(RectIs(ClipBox(dc), 5, 0, kClipWidth + 5, kClipHeight));
  PaintEverything(dc);
  ExpectPaintedExactly(RECT{5, 0, kClipWidth, kClipHeight});
  EXPECT_EQ(OffsetClipRgn(dc, -5, 0), NULLREGION);
  // The right edge saturates: kClipWidth + INT_MAX does not fit in an int, so it stops at INT_MAX
  // instead of wrapping to a negative value.
  EXPECT_EQ(OffsetClipRgn(dc, INT_MAX, INT_MIN), SIMPLEREGION);
  EXPECT_TRUE(RectIs(ClipBox(dc), INT_MAX, INT_MIN, INT_MAX, INT_MIN + kClipHeight));
}

TEST_F(Clipping, TheClipIsInDeviceCoordinates) {
  SetViewportOrgEx(dc, 5, 5, nullptr);
  IntersectClipRect(dc, 0, 0, 10, 10);
  // The first pixel lands on device 9, 9, inside the clip; the second lands on 10, 10, just past
  // its exclusive edge.
  SetPixel(dc, 4, 4, kPaintColour);
  SetPixel(dc, 5, 5, kPaintColour);
  ExpectPaintedExactly(RECT{9, 9, 10, 10});
  EXPECT_TRUE(RectIs(ClipBox(dc), 0, 0, 10, 10));
}

TEST_F(Clipping, AMemoryDcKeepsTheScreensClipAcrossBitmapSelection) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (int size : {8, 0}) {
    HDC memory = CreateCompatibleDC(dc);
    // Size 0 selects a bitmap as large as the screen. The clip stays screen-sized in both rounds,
    // so GetClipRgn answers 0 when the bitmap matches it and 1 for the 8 by 8 bitmap.
    const int width = size != 0 ? size : kClipWidth;
    const int height = size != 0 ? size : kClipHeight;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    ASSERT_NE(bitmap, nullptr);
    SelectObject(memory, bitmap);
    EXPECT_EQ(GetClipRgn(memory, region), size != 0 ? 1 : 0) << "bitmap width " << width;
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_TRUE(RectIs(box, 0, 0, kClipWidth, kClipHeight));
    DeleteDC(memory);
  }
}

}  // namespace
