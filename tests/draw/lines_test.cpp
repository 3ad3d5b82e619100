/*
 * Checks LineTo, Polyline and MoveToEx by comparing the whole surface with an expected image made
 * from listed pixels or from ReferenceLine. A line starts at the current position, includes its
 * first pixel, leaves out its last and then moves the position to its end, whether or not anything
 * was visible. Polyline uses its own points and keeps the position. Positions are logical:
 * viewport and clip decide which pixels are set, not where the position goes. The expected image
 * must be copied after those settings are made and before the line is drawn.
 */
#include <climits>
#include <vector>

#include "draw/lines.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/draw/draw_fixture.h"
#include "tests/support/guarded_surface.h"

namespace {

class LineTest : public DrawFixture {};

// The region can be deleted at once because SelectClipRgn keeps a copy. Right and bottom are
// exclusive.
void SelectClip(HDC dc, int left, int top, int right, int bottom) {
  HRGN region = CreateRectRgn(left, top, right, bottom);
  SelectClipRgn(dc, region);
  DeleteObject(region);
}

POINT CurrentPosition(HDC dc) {
  POINT p{};
  GetCurrentPositionEx(dc, &p);
  return p;
}

// The pixels are logical coordinates in drawing order, and the end point is not among them.
struct LineCase {
  POINT from;
  POINT to;
  std::vector<POINT> pixels;
};

TEST_F(LineTest, SetsExactlyThePixelsOfItsStepping) {
  // One step per pixel along the longer axis, with the shorter one cut towards the start. From (0,
  // 0) to (4, 1) y stays 0 for all four pixels, while the way back from (4, 1) stays at y = 1, so
  // the direction matters. From (-3, 2) to (3, -1) y drops after every second pixel, as i * 3 / 6
  // gives 0, 0, 1, 1, 2, 2. Equal ends set nothing.
  const LineCase cases[] = {
      {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {{3, 1}, {3, -2}, {{3, 1}, {3, 0}, {3, -1}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{0, 0}, {1, 10}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}}},
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
      {{-3, 2}, {3, -1}, {{-3, 2}, {-2, 2}, {-1, 1}, {0, 1}, {1, 0}, {2, 0}}},
      {{5, 5}, {5, 5}, {}},
  };
  for (uint8_t depth : kDrawingDepths) {
    HDC dc = MakeDc(depth);
    SetViewportOrgEx(dc, 10, 10, nullptr);
    const uint32_t pen = PenPixel();
    for (const LineCase& c : cases) {
      SCOPED_TRACE(testing::Message() << depth << " bpp, (" << c.from.x << ", " << c.from.y
                                      << ") to (" << c.to.x << ", " << c.to.y << ")");
      SurfaceImage expected = CopySurface(dc);
      // Plot takes surface coordinates, so the viewport offset is added here; the calls below use
      // logical ones.
      for (const POINT& p : c.pixels) expected.Plot(p.x + 10, p.y + 10, pen);
      MoveToEx(dc, c.from.x, c.from.y, nullptr);
      EXPECT_TRUE(LineTo(dc, c.to.x, c.to.y));
      EXPECT_TRUE(SurfaceMatches(dc, expected));
      const POINT at = CurrentPosition(dc);
      // Holds for the empty line as well, and the viewport offset must not appear in the position.
      EXPECT_EQ(at.x, c.to.x);
      EXPECT_EQ(at.y, c.to.y);
    }
    DeleteDC(dc);
    dc_ = nullptr;
  }
}

TEST_F(LineTest, StoresThePenColourInTheSurfaceForm) {
  const struct {
    uint8_t depth;
    // Red sits in the low byte of a COLORREF but in the high field of the pixel: bits 10 to 14 at
    // 15 bits, bits 11 to 15 at 16 bits, and the third byte at 24 and 32 bits.
    uint32_t stored;
  } cases[] = {{15, 0x7C00}, {16, 0xF800}, {24, 0xFF0000}, {32, 0x00FF0000}};
  for (const auto& c : cases) {
    HDC dc = MakeDc(c.depth);
    MoveToEx(dc, 1, 0, nullptr);
    // The end is left out, so this line is the single pixel (1, 0).
    LineTo(dc, 2, 0);
    EXPECT_EQ(ScreenPixel(1, 0), c.stored) << int(c.depth) << " bpp";
    DeleteDC(dc);
    dc_ = nullptr;
  }
}

TEST_F(LineTest, ClippingSkipsPixelsButNotSteps) {
  HDC dc = MakeDc(16);
  SelectClip(dc, 10, 10, 20, 20);
  SurfaceImage expected = CopySurface(dc);
  // The clip's right edge is exclusive, so of the 30 steps just x = 10 to 19 are visible, and the
  // position still arrives at 30.
  for (int x = 10; x < 20; ++x) expected.Plot(x, 15, PenPixel());
  MoveToEx(dc, 0, 15, nullptr);
  LineTo(dc, 30, 15);
  EXPECT_TRUE(SurfaceMatches(dc, expected));
  EXPECT_EQ(CurrentPosition(dc).x, 30);
}

TEST_F(LineTest, ViewportMovesPixelsNotThePosition) {
  HDC dc = MakeDc(8);
  SetViewportOrgEx(dc, 5, 5, nullptr);
  SurfaceImage expected = CopySurface(dc);
  // Logical x = 0 and 1 on row 0 land at 5 and 6 on row 5; x = 2 is the end and stays unset.
  expected.Plot(5, 5, PenPixel());
  expected.Plot(6, 5, PenPixel());
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 2, 0);
  EXPECT_TRUE(SurfaceMatches(dc, expected));
  EXPECT_EQ(CurrentPosition(dc).x, 2);
  EXPECT_EQ(CurrentPosition(dc).y, 0);
}

// Random lines, clip rectangles, viewport and DC origins at every depth,
// many of them reaching far off the surface.
TEST_F(LineTest, RandomLinesMatchTheSteppingRule) {
  for (uint8_t depth : kDrawingDepths) {
    HDC dc = MakeDc(depth);
    const uint32_t pen = PenPixel();
    TestRandom random(depth);
    for (int n = 0; n < 400; ++n) {
      // A new clip, viewport and DC origin every 40 lines, so 10 setups per depth.
      if (n % 40 == 0) {
        SelectClip(dc, random.Range(-20, 40), random.Range(-20, 30), random.Range(0, 90),
                   random.Range(0, 70));
        SetViewportOrgEx(dc, random.Range(-30, 30), random.Range(-30, 30), nullptr);
        SetDCOrgEx(dc, random.Range(0, 20), random.Range(0, 10));
      }
      // Every third line may start or end up to 2000 away from a 64 by 48 surface. It then has to
      // enter with the same rounding as if each step had been walked.
      const int reach = n % 3 == 0 ? 2000 : 120;
      const POINT from{random.Range(-reach, reach), random.Range(-reach, reach)};
      const POINT to{random.Range(-reach, reach), random.Range(-reach, reach)};
      SCOPED_TRACE(testing::Message() << depth << " bpp, line " << n << ": (" << from.x << ", "
                                      << from.y << ") to (" << to.x << ", " << to.y << ")");
      SurfaceImage expected = CopySurface(dc);
      ReferenceLine(expected, from, to, pen);
      MoveToEx(dc, from.x, from.y, nullptr);
      LineTo(dc, to.x, to.y);
      // Stops at the first mismatch, since later lines are drawn over the same surface.
      ASSERT_TRUE(SurfaceMatches(dc, expected));
    }
    DeleteDC(dc);
    dc_ = nullptr;
  }
}

// Ends at the limits of 32-bit coordinates: the stepping is exact over the
// whole length and only the part on the surface costs anything.
TEST_F(LineTest, ExtremeCoordinatesFollowTheSteppingRule) {
  // INT_MIN to INT_MAX is 4294967295 steps, more than a signed 32-bit count can hold. The line
  // from (-1000000, 20) to (1000000, 21) would reach row 21 only at its left-out end, so with no
  // viewport offset its visible part is entirely on row 20.
  const POINT ends[][2] = {
      {{INT_MIN, 0}, {INT_MAX, 47}},
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
      {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},
      {{10, INT_MIN}, {20, INT_MAX}},
      {{-1000000, 20}, {1000000, 21}},
      {{INT_MAX - 5, 3}, {INT_MAX, 3}},
      {{40, 40}, {INT_MIN, 20}},
  };
  for (uint8_t depth : {uint8_t{8}, uint8_t{32}}) {
    HDC dc = MakeDc(depth);
    const uint32_t pen = PenPixel();
    // The last viewport pushes sums past 32 bits: INT_MIN plus INT_MIN is -4294967296.
    for (const POINT& viewport : {POINT{0, 0}, POINT{1000, -1000}, POINT{INT_MIN, INT_MAX}}) {
      SetViewportOrgEx(dc, viewport.x, viewport.y, nullptr);
      for (const auto& e : ends) {
        SCOPED_TRACE(testing::Message() << depth << " bpp, viewport " << viewport.x << ", "
                                        << viewport.y << ": (" << e[0].x << ", " << e[0].y
                                        << ") to (" << e[1].x << ", " << e[1].y << ")");
        SurfaceImage expected = CopySurface(dc);
        ReferenceLine(expected, e[0], e[1], pen);
        MoveToEx(dc, e[0].x, e[0].y, nullptr);
        LineTo(dc, e[1].x, e[1].y);
        EXPECT_TRUE(SurfaceMatches(dc, expected));
        // Reported exactly as passed in, whatever the viewport adds for drawing.
        EXPECT_EQ(CurrentPosition(dc).x, e[1].x);
        EXPECT_EQ(CurrentPosition(dc).y, e[1].y);
      }
    }
    DeleteDC(dc);
    dc_ = nullptr;
  }
}

TEST_F(LineTest, PolylineLeavesItsLastPointAndThePositionAlone) {
  HDC dc = MakeDc(24);
  MoveToEx(dc, 7, 9, nullptr);
  const POINT points[] = {{0, 0}, {3, 0}, {3, 3}};
  SurfaceImage expected = CopySurface(dc);
  // (3, 0) is left out as the end of the first segment but set as the start of the second. Only
  // the very last point, (3, 3), stays unset.
  for (const POINT& p : {POINT{0, 0}, POINT{1, 0}, POINT{2, 0}, POINT{3, 0}, POINT{3, 1}, POINT{3, 2}}) {
    expected.Plot(p.x, p.y, PenPixel());
  }
  EXPECT_TRUE(Polyline(dc, points, 3));
  EXPECT_TRUE(SurfaceMatches(dc, expected));
  // Polyline starts from its own first point, so the (7, 9) set before is neither used nor
  // changed.
  EXPECT_EQ(CurrentPosition(dc).x, 7);
  EXPECT_EQ(CurrentPosition(dc).y, 9);
}

TEST_F(LineTest, ShortAndEmptyPolylinesDrawNothing) {
  HDC dc = MakeDc(8);
  MoveToEx(dc, 4, 4, nullptr);
  const POINT points[] = {{1, 1}, {9, 1}};
  const SurfaceImage before = CopySurface(dc);
  // One point is accepted and has no segment to draw. Counts of zero or less fail, and INT_MIN
  // with a null pointer shows that the points are not read first.
  EXPECT_TRUE(Polyline(dc, points, 1));
  EXPECT_FALSE(Polyline(dc, points, 0));
  EXPECT_FALSE(Polyline(dc, points, -1));
  EXPECT_FALSE(Polyline(dc, nullptr, INT_MIN));
  const DWORD counts[] = {2};
  // Fails even with a usable list of two points, and leaves the surface and the position as they
  // were.
  EXPECT_FALSE(PolyPolyline(dc, points, counts, 1));
  EXPECT_TRUE(SurfaceMatches(dc, before));
  EXPECT_EQ(CurrentPosition(dc).x, 4);
  EXPECT_EQ(CurrentPosition(dc).y, 4);
}

TEST_F(LineTest, MoveToExReportsTheOldPosition) {
  HDC dc = MakeDc(8);
  POINT old{};
  // The old-position pointer is optional; the (-5, 6) stored here is what the next call reports.
  EXPECT_TRUE(MoveToEx(dc, -5, 6, nullptr));
  EXPECT_TRUE(MoveToEx(dc, 1, 2, &old));
  EXPECT_EQ(old.x, -5);
  EXPECT_EQ(old.y, 6);
  EXPECT_EQ(CurrentPosition(dc).x, 1);
}

TEST_F(LineTest, EachLineHidesThePointerOnce) {
  HDC dc = MakeDc(8);
  // Clears the counters after the DC setup, so they start from zero for the lines below.
  HostResetMouse();
  LineTo(dc, 10, 10);
  EXPECT_EQ(HostGetMouseState().hideCalls, 1u);
  const POINT points[] = {{0, 0}, {5, 0}, {5, 5}};
  Polyline(dc, points, 3);
  const HostMouseState mouse = HostGetMouseState();
  // The count runs on from the LineTo: 1 plus the two segments of the three-point polyline. Equal
  // show calls bring visibility back to 0.
  EXPECT_EQ(mouse.hideCalls, 3u);
  EXPECT_EQ(mouse.showCalls, 3u);
  EXPECT_EQ(mouse.visibility, 0);
}

TEST_F(LineTest, FourBitSurfacesAreLeftAloneWhileThePositionMoves) {
  GuardedSurface surface(16, 8, 4);
  const std::vector<uint8_t> before = surface.memory();
  MoveToEx(surface.dc(), 0, 0, nullptr);
  // Success and the moved position do not depend on drawing; no byte of the 4-bit buffer may
  // change.
  EXPECT_TRUE(LineTo(surface.dc(), 12, 5));
  EXPECT_EQ(surface.memory(), before);
  EXPECT_EQ(CurrentPosition(surface.dc()).x, 12);
}

}  // namespace
