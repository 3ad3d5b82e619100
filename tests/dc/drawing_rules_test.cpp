// The drawing-rule helpers every drawing operation uses, at every depth a
// surface can have.
#include <gtest/gtest.h>

#include <climits>

#include "dc/device_context.h"

namespace {

// A depth with the addressing expected for it. A column starts at column * bits / 8 bytes, and the
// remainder is its bit within that byte: column 3 at 4 bits is bit 12, so byte 1, bit 4.
struct Depth {
  uint32_t bitsPerPixel;
  // 0 below 8 bits, where a pixel is smaller than a byte.
  uint32_t bytesPerPixel;
  int32_t offsetOfColumn3;
  int32_t offsetOfColumn8;
  uint32_t bitOfColumn3;
};

// 15 bits is addressed like 16, two bytes to a pixel, so column 3 lies at byte 6 in both.
constexpr Depth kDepths[] = {
    {1, 0, 0, 1, 3},
    {4, 0, 1, 4, 4},
    {8, 1, 3, 8, 0},
    {15, 2, 6, 16, 0},
    {16, 2, 6, 16, 0},
    {24, 3, 9, 24, 0},
    {32, 4, 12, 32, 0},
};

// Wide enough for a row at the greatest depth, 32 columns * 4 bytes = 128, with padding left over
// so that pitch and row width differ.
constexpr uint32_t kPitch = 160;
constexpr int32_t kWidth = 32;
constexpr int32_t kHeight = 20;

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the namespace of Depth.
void PrintTo(const Depth& depth, std::ostream* out) { *out << depth.bitsPerPixel << " bits per pixel"; }

// A DC filled in by hand over a local buffer, once per depth. Its origin starts at the first pixel
// and its clip covers the whole surface; the tests then move one or the other.
class DrawingRules : public ::testing::TestWithParam<Depth> {
 protected:
  DrawingRules() {
    dc.tag = kTagDc;
    dc.pSurface = surface + kPitch;  // a row before the surface, for negative origins
    dc.pOrigin = dc.pSurface;
    dc.pitch = kPitch;
    dc.bitsPerPixel = GetParam().bitsPerPixel;
    dc.width = kWidth;
    dc.height = kHeight;
    dc.clipRect = RECT{0, 0, kWidth, kHeight};
  }

  // Two rows more than the height: one before the surface and one after it.
  uint8_t surface[kPitch * (kHeight + 2)] = {};
  DeviceContext dc = {};
};

TEST_P(DrawingRules, PixelsAreAddressedByRowAndColumn) {
  const Depth depth = GetParam();
  EXPECT_EQ(BytesPerPixel(depth.bitsPerPixel), depth.bytesPerPixel);
  EXPECT_EQ(ColumnOffset(depth.bitsPerPixel, 0), 0);
  EXPECT_EQ(ColumnOffset(depth.bitsPerPixel, 3), depth.offsetOfColumn3);
  EXPECT_EQ(ColumnOffset(depth.bitsPerPixel, 8), depth.offsetOfColumn8);
  EXPECT_EQ(ColumnBit(depth.bitsPerPixel, 3), depth.bitOfColumn3);
  EXPECT_EQ(PixelAddress(&dc, 3, 2), dc.pOrigin + 2 * kPitch + depth.offsetOfColumn3);
  // Row -1 lies one pitch before the origin, in the spare row.
  EXPECT_EQ(PixelAddress(&dc, 0, -1), dc.pOrigin - kPitch);
}

TEST_P(DrawingRules, DcOriginComesFromTheOriginPointer) {
  const Depth depth = GetParam();
  // Column 8 begins on a whole byte at every depth, even at 1 bit, so a byte pointer can express
  // it. At 16 bits the distance is 2 * 160 + 16 = 336 bytes, which divides back into row 2 and
  // column 8.
  dc.pOrigin = dc.pSurface + 2 * kPitch + depth.offsetOfColumn8;
  EXPECT_EQ(DcOrigin(&dc).x, 8);
  EXPECT_EQ(DcOrigin(&dc).y, 2);
  // The bound is the surface seen from the DC's origin, so moving the origin by (8, 2) shifts each
  // edge by (-8, -2).
  const RECT bound = SurfaceBound(&dc);
  EXPECT_EQ(bound.left, -8);
  EXPECT_EQ(bound.top, -2);
  EXPECT_EQ(bound.right, kWidth - 8);
  EXPECT_EQ(bound.bottom, kHeight - 2);
  EXPECT_EQ(PixelAddress(&dc, bound.left, bound.top), dc.pSurface);

  // A negative distance has to round down: at 16 bits it is -160 + 16 = -144 bytes, which is row
  // -1 with 16 bytes left, column 8. Rounding toward zero would give row 0 and a negative column.
  dc.pOrigin = dc.pSurface - kPitch + depth.offsetOfColumn8;
  EXPECT_EQ(DcOrigin(&dc).x, 8);
  EXPECT_EQ(DcOrigin(&dc).y, -1);
  EXPECT_EQ(SurfaceBound(&dc).top, 1);
}

TEST_P(DrawingRules, ClipRectangleIncludesLeftAndTopOnly) {
  EXPECT_TRUE(InsideRect(dc.clipRect, 0, 0));
  EXPECT_TRUE(InsideRect(dc.clipRect, kWidth - 1, kHeight - 1));
  EXPECT_FALSE(InsideRect(dc.clipRect, kWidth, 0));
  EXPECT_FALSE(InsideRect(dc.clipRect, 0, kHeight));
  EXPECT_FALSE(InsideRect(dc.clipRect, -1, 0));
  // No width but four rows of height: one empty side is enough to make the rectangle empty.
  dc.clipRect = RECT{5, 5, 5, 9};
  EXPECT_FALSE(InsideRect(dc.clipRect, 5, 5));
  EXPECT_TRUE(IsEmptyRect(DrawableRect(&dc)));
}

TEST_P(DrawingRules, SurfaceBoundsAClipReachingBeyondIt) {
  dc.clipRect = RECT{-100, -100, 1000, 1000};
  const RECT drawable = DrawableRect(&dc);
  EXPECT_EQ(drawable.left, 0);
  EXPECT_EQ(drawable.top, 0);
  EXPECT_EQ(drawable.right, kWidth);
  EXPECT_EQ(drawable.bottom, kHeight);
}

TEST_P(DrawingRules, ViewportOriginMovesLogicalPoints) {
  // Logical (4, 4) lands on device (9, 9), the last pixel in the clip; (5, 5) lands on (10, 10),
  // on the excluded edge.
  dc.viewportOrg = POINT{5, 5};
  dc.clipRect = RECT{0, 0, 10, 10};
  const DevicePoint drawn = ToDevice(&dc, 4, 4);
  const DevicePoint skipped = ToDevice(&dc, 5, 5);
  EXPECT_TRUE(InsideRect(dc.clipRect, drawn.x, drawn.y));
  EXPECT_FALSE(InsideRect(dc.clipRect, skipped.x, skipped.y));
}

INSTANTIATE_TEST_SUITE_P(Depths, DrawingRules, ::testing::ValuesIn(kDepths),
                         [](const ::testing::TestParamInfo<Depth>& info) {
                           // The suffix must be unique and alphanumeric for GoogleTest, giving
                           // names such as Bits16.
                           return "Bits" + std::to_string(info.param.bitsPerPixel);
                         });

// A logical point far outside stays far outside instead of wrapping round
// into the surface, and the rule runs backwards exactly.
TEST(DeviceCoordinates, ExtremeCoordinatesStayOutside) {
  DeviceContext dc = {};
  dc.viewportOrg = POINT{5, -5};
  const DevicePoint far = ToDevice(&dc, INT32_MAX, INT32_MIN);
  EXPECT_EQ(far.x, int64_t{INT32_MAX} + 5);
  EXPECT_EQ(far.y, int64_t{INT32_MIN} - 5);
  // Wrapped to 32 bits, the point would be (INT32_MIN + 4, INT32_MAX - 4), which is inside this
  // rectangle; the wider DevicePoint keeps it out.
  EXPECT_FALSE(InsideRect(RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, far.x, far.y));
  dc.viewportOrg = POINT{-5, 5};
  const DevicePoint near = ToDevice(&dc, INT32_MIN + 10, INT32_MAX - 10);
  EXPECT_EQ(near.x, INT32_MIN + 5);
  EXPECT_EQ(near.y, INT32_MAX - 5);
  const DevicePoint back = ToLogical(&dc, near.x, near.y);
  EXPECT_EQ(back.x, INT32_MIN + 10);
  EXPECT_EQ(back.y, INT32_MAX - 10);
}

// An origin pointer far before the surface leaves no pixel of it drawable.
TEST(DeviceCoordinates, FarOriginLeavesTheSurfaceOutOfReach) {
  uint8_t surface[16] = {};
  DeviceContext dc = {};
  dc.pSurface = surface;
  // With a pitch of 1 each byte is a row, so the surface starts 2^31 rows below the origin, one
  // more than INT32_MAX. The bound is held at INT32_MAX, the clip's excluded bottom. The sum is
  // done on integers because pointer arithmetic this far outside the array is undefined.
  dc.pOrigin = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(surface) - 0x80000000u);
  dc.pitch = 1;
  dc.bitsPerPixel = 8;
  dc.width = 4;
  dc.height = 4;
  dc.clipRect = RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  const RECT bound = SurfaceBound(&dc);
  EXPECT_EQ(bound.top, INT32_MAX);
  EXPECT_TRUE(IsEmptyRect(DrawableRect(&dc)));
}

TEST(DeviceCoordinates, SurfaceWithoutDepthHasItsOriginAtTheStart) {
  uint8_t surface[16] = {};
  DeviceContext dc = {};
  dc.pSurface = surface;
  // At 8 bits this would be row 1, column 1. With a depth of 0 there is no pixel size to divide
  // by, so the origin is reported as (0, 0).
  dc.pOrigin = surface + 5;
  dc.pitch = 4;
  EXPECT_EQ(DcOrigin(&dc).x, 0);
  EXPECT_EQ(DcOrigin(&dc).y, 0);
}

}  // namespace
