/*
 * Checks the origins, extents and transforms of a DC: what the setters store and report, and where
 * drawing lands as a result. The DC origin is held as a pointer into the surface, so its tests
 * compare byte offsets as well as the coordinates read back from it. Viewport and window origins
 * are plain stored points, of which the viewport one shifts drawing and the window one does not.
 * Tables of function pointers run the viewport and window calls through the same steps.
 */
#include <gtest/gtest.h>

#include <climits>

#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "platform/kernel32.h"
#include "tests/support/display_dc.h"
#include "tests/support/guarded_surface.h"

namespace {

// Starts from -99, -99 so that a call which reports success without writing the point shows up as
// a wrong origin.
POINT OriginOf(HDC dc) {
  POINT origin{-99, -99};
  EXPECT_EQ(GetDCOrgEx(dc, &origin), TRUE);
  return origin;
}

// Distance in bytes from the start of the surface to the DC origin.
ptrdiff_t OriginOffset(HDC dc) { return AsDc(dc)->pOrigin - AsDc(dc)->pSurface; }

// Selecting the bitmap gives the DC the bitmap's size, pitch and depth, which allows depths below
// 8 and narrow rows that the display DCs here do not have.
HDC MemoryDcWithBitmap(int width, int height, UINT bitCount) {
  HDC memory = CreateCompatibleDC(NewDisplayDc(32));
  SelectObject(memory, CreateBitmap(width, height, 1, bitCount, nullptr));
  return memory;
}

TEST(SetDCOrgEx, OriginReadsBackAtEveryDrawingDepth) {
  for (uint8_t depth : {8, 15, 16, 24, 32}) {
    HDC dc = NewDisplayDc(depth);
    const RECT clip = AsDc(dc)->clipRect;
    EXPECT_EQ(SetDCOrgEx(dc, 10, 20), TRUE);
    const POINT origin = OriginOf(dc);
    EXPECT_EQ(origin.x, 10) << int(depth);
    EXPECT_EQ(origin.y, 20) << int(depth);
    // Row times pitch plus column times pixel size; at 24 bits the column part is 10 * 3 = 30
    // bytes. Moving the origin must leave the clip rectangle as it was.
    EXPECT_EQ(OriginOffset(dc), 20 * static_cast<ptrdiff_t>(AsDc(dc)->pitch) +
                                    10 * static_cast<ptrdiff_t>(BytesPerPixel(depth)));
    EXPECT_EQ(AsDc(dc)->clipRect.right, clip.right);
    EXPECT_EQ(AsDc(dc)->clipRect.bottom, clip.bottom);
  }
}

// The origin is a byte address, so it cannot point inside a byte. At 4 bits, x = 3 falls in byte
// 1, which starts at column 2; at 1 bit, x = 11 falls in byte 1, which starts at column 8.
TEST(SetDCOrgEx, BelowEightBitsTheColumnRoundsDownToAWholeByte) {
  const struct {
    UINT bitCount;
    int x;
    LONG column;
  } cases[] = {{4, 3, 2}, {4, 4, 4}, {1, 11, 8}, {1, 7, 0}, {1, 16, 16}};
  for (const auto& c : cases) {
    HDC dc = MemoryDcWithBitmap(32, 4, c.bitCount);
    SetDCOrgEx(dc, c.x, 2);
    const POINT origin = OriginOf(dc);
    EXPECT_EQ(origin.x, c.column) << c.bitCount << " " << c.x;
    EXPECT_EQ(origin.y, 2);
  }
}

// The origin is kept within the surface: each coordinate is clamped to
// 0 .. width (height).
TEST(SetDCOrgEx, CoordinatesOutsideTheSurfaceAreClampedToIt) {
  // The upper limit is the height itself, not the last row: y = 100 on 48 rows gives 48, one row
  // past the end.
  const struct {
    int x, y;
    LONG column, row;
    // clang-format off
  } cases[] = {{-5, -3, 0, 0}, {-1, 7, 0, 7}, {9, -40, 9, 0}, {INT_MIN, INT_MIN, 0, 0},
               {20, 100, 20, 48}, {63, 47, 63, 47}};
  // clang-format on
  for (const auto& c : cases) {
    HDC dc = NewDisplayDc(8, 64, 48);
    EXPECT_EQ(SetDCOrgEx(dc, c.x, c.y), TRUE);
    const POINT origin = OriginOf(dc);
    EXPECT_EQ(origin.x, c.column) << c.x << "," << c.y;
    EXPECT_EQ(origin.y, c.row) << c.x << "," << c.y;
    EXPECT_GE(OriginOffset(dc), 0);
  }
}

// At 24 bits per pixel with a pitch that is no multiple of 3, an origin a
// row or more to the right would fall between pixels.
TEST(SetDCOrgEx, FarOriginStaysOnAPixelBoundary) {
  HDC dc = MemoryDcWithBitmap(5, 4, 24);  // pitch 16
  ASSERT_EQ(AsDc(dc)->pitch, 16u);
  // Unclamped, x = 6 would add 18 bytes, which is one 16-byte row and 2 bytes over, not a whole
  // pixel. Clamped to 5 it adds 15, so the remainder divides by 3.
  for (int x : {5, 6, 50, INT_MAX}) {
    SetDCOrgEx(dc, x, 1);
    const ptrdiff_t rest = OriginOffset(dc) % AsDc(dc)->pitch;
    EXPECT_EQ(rest % 3, 0) << x;
    const POINT origin = OriginOf(dc);
    EXPECT_LE(origin.x, 5) << x;
    EXPECT_LE(OriginOffset(dc), static_cast<ptrdiff_t>(4 * AsDc(dc)->pitch));
  }
}

// Each origin, in range or not, is surrounded by writes 12 pixels out in every direction, more
// than the 5 by 4 surface can hold, and the guard bytes must survive them.
TEST(SetDCOrgEx, DrawingAroundAnyOriginStaysInsideTheSurface) {
  GuardedSurface surface(5, -4, 24);  // pitch 16
  const struct {
    int x, y;
  } origins[] = {{0, 0}, {4, 3}, {5, 1}, {6, 2}, {6, 3}, {40, 40}, {-3, 2}, {2, -9}};
  for (const auto& o : origins) {
    SetDCOrgEx(surface.dc(), o.x, o.y);
    for (int y = -12; y <= 12; ++y) {
      for (int x = -12; x <= 12; ++x) SetPixel(surface.dc(), x, y, 0x00FFFFFFu);
    }
    EXPECT_TRUE(surface.GuardsIntact()) << o.x << "," << o.y;
  }
}

TEST(SetViewportOrgEx, MovesWhereDrawingLands) {
  HDC dc = NewDisplayDc(8, 16, 16);
  SetViewportOrgEx(dc, 5, 5, nullptr);
  SetPixel(dc, 0, 0, 0x00FFFFFFu);
  EXPECT_EQ(LfbVisibleScreen()[5 * LfbPitch() + 5], 19);  // white in the default palette
  // Reading uses the same viewport shift as writing, so logical 0, 0 finds the pixel again.
  EXPECT_EQ(GetPixel(dc, 0, 0), 0x00FFFFFFu);
}

TEST(SetWindowOrgEx, ChangesNothingThatIsDrawn) {
  HDC dc = NewDisplayDc(8, 16, 16);
  SetWindowOrgEx(dc, 100, 100, nullptr);
  SetPixel(dc, 1, 2, 0x00FFFFFFu);
  EXPECT_EQ(LfbVisibleScreen()[2 * LfbPitch() + 1], 19);
  POINT origin{};
  GetWindowOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 100);
  EXPECT_EQ(origin.y, 100);
}

TEST(SetDCBitPtr, PointsBothSurfacePointersAtTheMemory) {
  HDC dc = NewDisplayDc(16, 8, 4);
  const DeviceContext before = *AsDc(dc);
  // Moves the origin away from the surface start first, so that the checks below prove both
  // pointers were replaced and the old offset was dropped.
  SetDCOrgEx(dc, 3, 2);
  uint8_t other[16 * 4];
  _SetDCBitPtr(dc, other);
  EXPECT_EQ(AsDc(dc)->pOrigin, other);
  EXPECT_EQ(AsDc(dc)->pSurface, other);
  EXPECT_EQ(AsDc(dc)->pitch, before.pitch);
  EXPECT_EQ(AsDc(dc)->width, before.width);
  EXPECT_EQ(AsDc(dc)->height, before.height);
  EXPECT_EQ(AsDc(dc)->bitsPerPixel, before.bitsPerPixel);
  const POINT origin = OriginOf(dc);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
}

// Without a surface there is no offset to turn into coordinates, and the call still succeeds with
// 0, 0.
TEST(GetDCOrgEx, NullOriginReadsAsZero) {
  HDC dc = NewDisplayDc(32);
  _SetDCBitPtr(dc, nullptr);
  const POINT origin = OriginOf(dc);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
}

// These signatures, calling convention included, match the gdi32 exports, so the exports can be
// stored in the tables below.
typedef BOOL(WINAPI* SetPoint)(HDC, int, int, POINT*);
typedef BOOL(WINAPI* GetPoint)(HDC, POINT*);
typedef BOOL(WINAPI* SetSize)(HDC, int, int, SIZE*);
typedef BOOL(WINAPI* GetSize)(HDC, SIZE*);

// The member pointer lets a test read the stored point straight from the DeviceContext, without
// relying on the getter under test.
struct PointPair {
  const char* name;
  SetPoint set;
  SetPoint offset;
  GetPoint get;
  POINT DeviceContext::*field;
};

const PointPair kOrigins[] = {
    {"viewport", SetViewportOrgEx, OffsetViewportOrgEx, GetViewportOrgEx, &DeviceContext::viewportOrg},
    {"window", SetWindowOrgEx, OffsetWindowOrgEx, GetWindowOrgEx, &DeviceContext::windowOrg},
};

TEST(Origins, SetAndOffsetReportThePreviousValueFirst) {
  for (const PointPair& p : kOrigins) {
    HDC dc = NewDisplayDc(16);
    POINT old{-1, -1};
    EXPECT_EQ(p.set(dc, 5, 6, &old), TRUE);
    EXPECT_EQ(old.x, 0) << p.name;
    EXPECT_EQ(old.y, 0) << p.name;
    // The offset adds to the stored value and reports the one before: 5 - 7 = -2 and 6 + 10 = 16.
    // A null pointer for the old value is accepted by both calls.
    EXPECT_EQ(p.offset(dc, -7, 10, &old), TRUE);
    EXPECT_EQ(old.x, 5) << p.name;
    EXPECT_EQ(old.y, 6) << p.name;
    POINT now{};
    EXPECT_EQ(p.get(dc, &now), TRUE);
    EXPECT_EQ(now.x, -2) << p.name;
    EXPECT_EQ(now.y, 16) << p.name;
    EXPECT_EQ(p.set(dc, 1, 2, nullptr), TRUE);
    EXPECT_EQ(p.offset(dc, 1, 1, nullptr), TRUE);
    EXPECT_EQ((AsDc(dc)->*p.field).x, 2) << p.name;
    EXPECT_EQ((AsDc(dc)->*p.field).y, 3) << p.name;
  }
}

// INT_MAX + 1 becomes INT_MIN and INT_MIN - 1 becomes INT_MAX, the two's complement result.
TEST(Origins, OffsetWrapsInsteadOfOverflowing) {
  for (const PointPair& p : kOrigins) {
    HDC dc = NewDisplayDc(16);
    p.set(dc, INT_MAX, INT_MIN, nullptr);
    p.offset(dc, 1, -1, nullptr);
    EXPECT_EQ((AsDc(dc)->*p.field).x, INT_MIN) << p.name;
    EXPECT_EQ((AsDc(dc)->*p.field).y, INT_MAX) << p.name;
  }
}

// Extents start at 0, 0, and a negative extent is accepted like any other value.
TEST(Extents, SetReportsThePreviousValueAndGetReadsTheNewOne) {
  const struct {
    const char* name;
    SetSize set;
    GetSize get;
  } extents[] = {{"viewport", SetViewportExtEx, GetViewportExtEx},
                 {"window", SetWindowExtEx, GetWindowExtEx}};
  for (const auto& e : extents) {
    HDC dc = NewDisplayDc(16);
    SIZE old{-1, -1};
    EXPECT_EQ(e.set(dc, 3, 4, &old), TRUE);
    EXPECT_EQ(old.cx, 0) << e.name;
    EXPECT_EQ(old.cy, 0) << e.name;
    EXPECT_EQ(e.set(dc, -5, 6, &old), TRUE);
    EXPECT_EQ(old.cx, 3) << e.name;
    EXPECT_EQ(old.cy, 4) << e.name;
    EXPECT_EQ(e.set(dc, 7, 8, nullptr), TRUE);
    SIZE now{};
    EXPECT_EQ(e.get(dc, &now), TRUE);
    EXPECT_EQ(now.cx, 7) << e.name;
    EXPECT_EQ(now.cy, 8) << e.name;
  }
}

TEST(WorldTransforms, AreRefusedWithCallNotImplemented) {
  HDC dc = NewDisplayDc(16);
  XFORM transform{1, 0, 0, 1, 0, 0};
  // The last error is cleared before each call, so the code read afterwards must come from that
  // call and not from the one before.
  SetLastError(0);
  EXPECT_EQ(GetWorldTransform(dc, &transform), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_CALL_NOT_IMPLEMENTED);
  SetLastError(0);
  EXPECT_EQ(SetWorldTransform(dc, &transform), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_CALL_NOT_IMPLEMENTED);
  SetLastError(0);
  EXPECT_EQ(ModifyWorldTransform(dc, &transform, 1), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_CALL_NOT_IMPLEMENTED);
}

TEST(DPtoLP, FailsWithoutTouchingPointsOrTheLastError) {
  HDC dc = NewDisplayDc(16);
  POINT points[2] = {{1, 2}, {3, 4}};
  // 77 is an arbitrary marker that must still be there after the failed call.
  SetLastError(77);
  EXPECT_EQ(DPtoLP(dc, points, 2), FALSE);
  EXPECT_EQ(GetLastError(), 77u);
  EXPECT_EQ(points[0].x, 1);
  EXPECT_EQ(points[1].y, 4);
}

}  // namespace
