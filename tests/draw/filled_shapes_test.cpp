/*
 * Checks filled rectangles and polygons pixel by pixel against expected surface images. A polygon
 * is filled as a fan of triangles from its first vertex, then outlined with the pen, so the
 * expected images plot the brush first and the pen over it. Expected images start from a copy of
 * the current surface, which is why they have to be built before the shape is drawn. Random and
 * extreme shapes are compared with ReferencePolygon, while surfaces fenced by guard bytes show
 * writes that land outside. The remaining tests cover pattern brushes, short point lists, shapes
 * that draw nothing and how often the mouse pointer is hidden.
 */
#include <algorithm>
#include <climits>
#include <vector>

#include "dc/records/bitmap_object.h"
#include "draw/filled_shapes.h"
#include "draw/lines.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/draw/draw_fixture.h"
#include "tests/support/guarded_surface.h"

namespace {

class ShapeTest : public DrawFixture {
 protected:
  // The expected surface: explicit pen and brush pixels over what is there.
  SurfaceImage Expect(const std::vector<POINT>& penPixels, const std::vector<POINT>& brushPixels) {
    // Pen pixels are plotted last, so they win where both lists name the same pixel.
    SurfaceImage image = CopySurface(dc_);
    for (const POINT& p : brushPixels) image.Plot(p.x, p.y, DcBrushPixel(dc_));
    for (const POINT& p : penPixels) image.Plot(p.x, p.y, PenPixel());
    return image;
  }
};

// Right and bottom are inclusive, unlike the edges of a RECT: Box(9, 2, 9, 8) is one column of
// seven pixels.
std::vector<POINT> Box(int left, int top, int right, int bottom) {
  std::vector<POINT> points;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) points.push_back(POINT{x, y});
  }
  return points;
}

std::vector<POINT> Border(int left, int top, int right, int bottom) {
  std::vector<POINT> points;
  for (const POINT& p : Box(left, top, right, bottom)) {
    if (p.x == left || p.x == right || p.y == top || p.y == bottom) points.push_back(p);
  }
  return points;
}

// The region can be deleted at once because the DC keeps its own copy of the rectangle.
void SelectClip(HDC dc, int left, int top, int right, int bottom) {
  HRGN region = CreateRectRgn(left, top, right, bottom);
  SelectClipRgn(dc, region);
  DeleteObject(region);
}

// Both corners belong to the shape: from 2, 3 to 6, 7 the border covers columns 2 and 6 and rows 3
// and 7, leaving 3, 4 to 5, 6 for the brush. Swapped corners must give the same picture.
TEST_F(ShapeTest, RectangleIsABorderAroundItsInsideWhateverTheCornerOrder) {
  const int corners[][4] = {{2, 3, 6, 7}, {6, 7, 2, 3}, {6, 3, 2, 7}, {2, 7, 6, 3}};
  for (const auto& c : corners) {
    HDC dc = MakeDc(16);
    const SurfaceImage expected = Expect(Border(2, 3, 6, 7), Box(3, 4, 5, 6));
    EXPECT_TRUE(Rectangle(dc, c[0], c[1], c[2], c[3]));
    EXPECT_TRUE(SurfaceMatches(dc, expected)) << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3];
    DeleteDC(dc);
    // Cleared so that TearDown does not delete the same DC a second time.
    dc_ = nullptr;
  }
}

// A box from 0, 0 to 1, 1 has four pixels, all of them border, and one with equal left and right
// is a single column, so no room is left for the brush.
TEST_F(ShapeTest, DegenerateRectanglesAreOutlinesOnly) {
  HDC dc = MakeDc(8);
  SurfaceImage expected = Expect(Border(0, 0, 1, 1), {});
  EXPECT_TRUE(Rectangle(dc, 0, 0, 1, 1));
  EXPECT_TRUE(SurfaceMatches(dc, expected));
  // Rebuilt from the surface as it now stands, so the first outline is part of the second
  // expectation.
  expected = Expect(Box(9, 2, 9, 8), {});
  EXPECT_TRUE(Rectangle(dc, 9, 2, 9, 8));
  EXPECT_TRUE(SurfaceMatches(dc, expected));
}

TEST_F(ShapeTest, TrianglesIncludeTheirLeftEdgeAndBottomRowOnly) {
  struct TriangleCase {
    std::vector<POINT> vertices;
    std::vector<POINT> fill;
  };
  // In the first triangle, row 1 meets the slanted edge at x = 3, so the fill takes 0 to 2: left
  // edge in, right edge out. Row 0 is left out as the top. In the second, bottom row 4 is filled
  // from 0 to 3. Points on one line enclose nothing and give no fill.
  const TriangleCase cases[] = {
      {{{0, 0}, {4, 0}, {0, 4}}, {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3}}},
      {{{0, 0}, {0, 4}, {4, 4}},
       {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}}},
      {{{0, 0}, {3, 3}, {6, 6}}, {}},
  };
  HDC dc = MakeDc(32);
  SetViewportOrgEx(dc, 10, 10, nullptr);
  for (const TriangleCase& c : cases) {
    SurfaceImage expected = CopySurface(dc);
    // The listed pixels are relative to the viewport origin and are shifted by 10 here, whereas
    // the vertices are passed on unshifted. The outline goes over the fill afterwards.
    for (const POINT& p : c.fill) expected.Plot(p.x + 10, p.y + 10, DcBrushPixel(dc));
    ReferencePolygon(expected, c.vertices, 0, PenPixel(), false);
    EXPECT_TRUE(Polygon(dc, c.vertices.data(), 3));
    EXPECT_TRUE(SurfaceMatches(dc, expected)) << c.vertices[1].x << ", " << c.vertices[1].y;
  }
}

TEST_F(ShapeTest, ConcavePolygonsPaintTheWholeFan) {
  HDC dc = MakeDc(24);
  const POINT points[] = {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}};
  EXPECT_TRUE(Polygon(dc, points, 5));
  // Pixel 8, 8 lies in the notch, outside the polygon: on row 8 the edge from 10, 10 to 5, 3 is at
  // about x = 8.6. The first fan triangle, 0, 0 to 10, 0 to 10, 10, has its left edge through 8, 8
  // and so paints it.
  EXPECT_EQ(ScreenPixel(8, 8), DcBrushPixel(dc));
}

// Random convex, concave, self-crossing and degenerate polygons with clip
// rectangles, viewport and DC origins at every depth, many of them hanging
// off the surface.
TEST_F(ShapeTest, RandomPolygonsMatchTheFanOfExactTriangles) {
  for (uint8_t depth : kDrawingDepths) {
    HDC dc = MakeDc(depth);
    const uint32_t pen = PenPixel();
    // A fixed seed per depth makes a failing polygon come up again at the same n.
    TestRandom random(100 + depth);
    for (int n = 0; n < 150; ++n) {
      // Clip and origins change every 15 polygons. The ranges overlap, so the clip's left edge may
      // come out beyond its right one, which leaves the polygon code with a reversed clip to
      // handle.
      if (n % 15 == 0) {
        SelectClip(dc, random.Range(-20, 40), random.Range(-20, 30), random.Range(0, 90),
                   random.Range(0, 70));
        SetViewportOrgEx(dc, random.Range(-30, 30), random.Range(-30, 30), nullptr);
        SetDCOrgEx(dc, random.Range(0, 20), random.Range(0, 10));
      }
      const int reach = n % 4 == 0 ? 400 : 80;
      std::vector<POINT> points(random.Range(3, 8));
      for (POINT& p : points) p = POINT{random.Range(-reach, reach), random.Range(-reach, reach)};
      // Forces the awkward cases: a repeated vertex, which gives an edge of no length; three
      // points on one line, as 0, 0 and 3, 1 followed by 6, 2; and a horizontal first edge. The
      // list has at least three points, so index 2 exists.
      if (n % 5 == 1) points[2] = points[1];
      if (n % 7 == 2) points[2] = POINT{2 * points[1].x - points[0].x, 2 * points[1].y - points[0].y};
      if (n % 6 == 3) points[1].y = points[0].y;
      SCOPED_TRACE(testing::Message() << depth << " bpp, polygon " << n);
      SurfaceImage expected = CopySurface(dc);
      ReferencePolygon(expected, points, DcBrushPixel(dc), pen);
      EXPECT_TRUE(Polygon(dc, points.data(), static_cast<int>(points.size())));
      ASSERT_TRUE(SurfaceMatches(dc, expected));
    }
    DeleteDC(dc);
    dc_ = nullptr;
  }
}

// Vertices at the limits of 32-bit coordinates, with viewport origins that
// push them further: the boundaries stay exact on the rows on the surface.
TEST_F(ShapeTest, ExtremeTrianglesStayExact) {
  const POINT triangles[][3] = {
      {{INT_MIN, 10}, {INT_MAX, 20}, {0, INT_MAX}},
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN + 7}, {5, 40}},
      {{30, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX - 3}},
      {{-100000, -3}, {100000, 5}, {7, 1000000}},
      {{INT_MAX, 0}, {INT_MAX - 1, 47}, {INT_MIN, 23}},
  };
  for (uint8_t depth : {uint8_t{8}, uint8_t{24}}) {
    HDC dc = MakeDc(depth);
    // The last viewport origin takes sums out of 32-bit range: a vertex at x = INT_MAX moves to
    // 4294967294.
    for (const POINT& viewport : {POINT{0, 0}, POINT{-20, 15}, POINT{INT_MAX, INT_MIN}}) {
      SetViewportOrgEx(dc, viewport.x, viewport.y, nullptr);
      for (const auto& t : triangles) {
        // The address difference yields the index of the triangle in the table; it also seeds the
        // scramble below.
        SCOPED_TRACE(testing::Message() << depth << " bpp, viewport " << viewport.x << ", "
                                        << viewport.y << ", triangle " << (&t - triangles));
        const std::vector<POINT> points(t, t + 3);
        SurfaceImage expected = CopySurface(dc);
        ReferencePolygon(expected, points, DcBrushPixel(dc), PenPixel());
        Polygon(dc, t, 3);
        EXPECT_TRUE(SurfaceMatches(dc, expected));
        // Fresh noise for the next triangle. Over an area already filled with the brush colour, a
        // pixel that was missed would look right.
        ScrambleSurface(dc, static_cast<uint32_t>(&t - triangles));
      }
    }
    DeleteDC(dc);
    dc_ = nullptr;
  }
}

TEST_F(ShapeTest, RectanglesAcrossTheWholeCoordinateRange) {
  // The first box is 4294967295 wide, more than an int can hold, and two others have their corners
  // reversed.
  const int boxes[][4] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                          {INT_MAX, 10, INT_MIN, 30},
                          {-5, INT_MIN, 40, 20},
                          {60, 40, INT_MIN, INT_MAX}};
  HDC dc = MakeDc(16);
  for (const auto& b : boxes) {
    // The same box as a four-point polygon in corner order, so the reference fills it as two
    // triangles and its outline covers the edges that the fill leaves out.
    const std::vector<POINT> corners = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
    SurfaceImage expected = CopySurface(dc);
    ReferencePolygon(expected, corners, DcBrushPixel(dc), PenPixel());
    EXPECT_TRUE(Rectangle(dc, b[0], b[1], b[2], b[3]));
    EXPECT_TRUE(SurfaceMatches(dc, expected)) << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3];
    ScrambleSurface(dc, static_cast<uint32_t>(b[2]));
  }
}

TEST_F(ShapeTest, ShortPointListsDrawOutlinesWithoutFill) {
  HDC dc = MakeDc(15);
  MoveToEx(dc, 3, 3, nullptr);
  const POINT points[] = {{1, 1}, {6, 1}};
  // The two-point outline includes both of its ends, 1, 1 and 6, 1.
  SurfaceImage expected = Expect(Box(1, 1, 6, 1), {});
  EXPECT_TRUE(Polygon(dc, points, 2));
  EXPECT_TRUE(SurfaceMatches(dc, expected));
  // A single point succeeds and leaves the surface as the call before left it; a count of zero or
  // less fails, even with a null pointer. None of the calls moves the current position set above.
  EXPECT_TRUE(Polygon(dc, points, 1));
  EXPECT_FALSE(Polygon(dc, points, 0));
  EXPECT_FALSE(Polygon(dc, nullptr, -4));
  EXPECT_TRUE(SurfaceMatches(dc, expected));
  POINT at{};
  GetCurrentPositionEx(dc, &at);
  EXPECT_EQ(at.x, 3);
  EXPECT_EQ(at.y, 3);
}

// A pattern brush fills exactly the pixels a solid brush fills (found as
// the pixels two solid brushes fill differently), with what PatBlt puts
// there over the shape's bounding box; the outline is drawn over it as
// always. Convex and concave shapes, clipped, both orientations, every
// target and pattern depth.
TEST_F(ShapeTest, PatternBrushFillsTheInsideAsPatBltTilesTheBoundingBox) {
  const uint8_t targetDepths[] = {8, 15, 16, 24, 32};
  const uint16_t patternDepths[] = {1, 4, 8, 16, 24, 32};
  TestRandom random(61);
  for (uint8_t depth : targetDepths) {
    for (int trial = 0; trial < 24; ++trial) {
      SCOPED_TRACE(testing::Message() << "depth " << int(depth) << " trial " << trial);
      const bool bottomUp = random.Range(0, 1) != 0;
      GuardedSurface surface(30, bottomUp ? 24 : -24, depth);
      surface.Randomize(random.Next());
      // Gives black and white exact entries in the colour table, so the two solid brushes store
      // different values on an 8-bit surface too.
      surface.colourTable()[0] = 0x00000000u;
      surface.colourTable()[1] = 0x00FFFFFFu;
      HDC dc = surface.dc();
      SetViewportOrgEx(dc, random.Range(-4, 4), random.Range(-4, 4), nullptr);
      HRGN clip = CreateRectRgn(random.Range(-5, 12), random.Range(-5, 10), random.Range(14, 36),
                                random.Range(12, 30));
      SelectClipRgn(dc, clip);
      DeleteObject(clip);
      const uint16_t patternDepth = patternDepths[random.Range(0, 5)];
      // Patterns are at most 9 pixels each way, so they repeat many times across larger shapes; a
      // negative height flips the row order.
      const int pw = random.Range(1, 9), ph = random.Range(1, 9);
      GuardedSurface pattern(pw, random.Range(0, 1) ? ph : -ph, patternDepth);
      pattern.Randomize(random.Next());
      HBRUSH patternBrush = PatternBrushOf(pattern);

      std::vector<POINT> points(static_cast<size_t>(random.Range(3, 6)));
      for (POINT& p : points) p = POINT{random.Range(-6, 34), random.Range(-6, 28)};
      const bool rectangle = trial % 3 == 0;
      LONG left = points[0].x, top = points[0].y, right = left, bottom = top;
      for (const POINT& p : points) {
        left = std::min(left, p.x), top = std::min(top, p.y);
        right = std::max(right, p.x), bottom = std::max(bottom, p.y);
      }
      // A rectangle uses the first two points and ignores the rest, so its bounding box has to be
      // worked out again from those two.
      if (rectangle) {
        left = std::min(points[0].x, points[1].x), right = std::max(points[0].x, points[1].x);
        top = std::min(points[0].y, points[1].y), bottom = std::max(points[0].y, points[1].y);
      }
      // The snapshot covers the whole buffer, guards included. Each drawing starts from it, so two
      // results can differ through the brush alone.
      const std::vector<uint8_t> initial = surface.memory();
      auto draw = [&](HGDIOBJ brush) {
        surface.memory() = initial;
        HGDIOBJ kept = SelectObject(dc, brush);
        if (rectangle) {
          Rectangle(dc, points[0].x, points[0].y, points[1].x, points[1].y);
        } else {
          Polygon(dc, points.data(), static_cast<int>(points.size()));
        }
        SelectObject(dc, kept);
        return surface.memory();
      };
      HBRUSH black = CreateSolidBrush(RGB(0, 0, 0)), white = CreateSolidBrush(RGB(255, 255, 255));
      // Background and outline are the same in both results, so a pixel that differs between them
      // was filled by the brush.
      const std::vector<uint8_t> withBlack = draw(black), withWhite = draw(white);
      const std::vector<uint8_t> withPattern = draw(patternBrush);
      surface.memory() = initial;
      HGDIOBJ kept = SelectObject(dc, patternBrush);
      // The box includes its right and bottom pixels, hence the + 1: columns 2 to 6 need a width
      // of 5. Clip and viewport are the same as for the shape, so the tiles line up with its fill.
      ASSERT_TRUE(PatBlt(dc, left, top, right - left + 1, bottom - top + 1, PATCOPY));
      SelectObject(dc, kept);
      const std::vector<uint8_t> tiled = surface.memory();

      // Starts with the outline and surroundings right and the inside black; the loop replaces
      // each inside pixel with the tiled one.
      std::vector<uint8_t> expected = withBlack;
      // 15-bit pixels take two bytes, but 15 / 8 would give 1.
      const size_t bytes = depth == 15 ? 2 : depth / 8;
      size_t inside = 0;
      for (size_t row = 0; row < surface.rows(); ++row) {
        for (size_t column = 0; column < 30; ++column) {
          // Rows are visited in memory order after the leading guard bytes, so the comparison
          // works the same for both orientations.
          const size_t at = kSurfaceGuardBytes + row * surface.pitch() + column * bytes;
          if (std::equal(&withBlack[at], &withBlack[at] + bytes, &withWhite[at])) continue;
          std::copy(&tiled[at], &tiled[at] + bytes, &expected[at]);
          ++inside;
        }
      }
      // A shape may be clipped away or have no inside. Then the two solid results must agree over
      // the whole buffer, row padding and guards included.
      EXPECT_TRUE(inside != 0 || withBlack == withWhite);
      ASSERT_EQ(withPattern, expected) << (rectangle ? "rectangle" : "polygon");
      ASSERT_TRUE(surface.GuardsIntact());
      DeleteObject(black);
      DeleteObject(white);
      DeleteObject(patternBrush);
    }
  }
}

// Rectangle reports success on a 4-bit surface although it writes nothing.
TEST_F(ShapeTest, FourBitSurfacesAreLeftAlone) {
  GuardedSurface surface(16, 8, 4);
  const std::vector<uint8_t> before = surface.memory();
  EXPECT_TRUE(Rectangle(surface.dc(), 1, 1, 10, 6));
  EXPECT_EQ(surface.memory(), before);
}

TEST_F(ShapeTest, FixedAnswerShapesDrawNothing) {
  HDC dc = MakeDc(8);
  const SurfaceImage before = CopySurface(dc);
  HostResetMouse();
  EXPECT_TRUE(Ellipse(dc, 0, 0, 20, 20));
  EXPECT_TRUE(Arc(dc, 0, 0, 20, 20, 0, 0, 20, 20));
  EXPECT_TRUE(Pie(dc, 0, 0, 20, 20, 0, 0, 20, 20));
  EXPECT_TRUE(FloodFill(dc, 5, 5, 0));
  EXPECT_TRUE(SurfaceMatches(dc, before));
  // One hide and one show for each of the four calls, even though none of them draws.
  EXPECT_EQ(HostGetMouseState().hideCalls, 4u);
  EXPECT_EQ(HostGetMouseState().showCalls, 4u);
}

TEST_F(ShapeTest, TheFillHidesThePointerOnceBeforeTheOutline) {
  HDC dc = MakeDc(8);
  HostResetMouse();
  Rectangle(dc, 1, 1, 30, 30);
  // One hide for the fill and one for each of the four outline edges.
  EXPECT_EQ(HostGetMouseState().hideCalls, 5u);
  HostResetMouse();
  const POINT two[] = {{0, 0}, {5, 5}};
  Polygon(dc, two, 2);
  // Two points have no fill, which leaves the line out and the line back. Visibility returns to 0
  // because every hide is matched by a show.
  EXPECT_EQ(HostGetMouseState().hideCalls, 2u);
  EXPECT_EQ(HostGetMouseState().visibility, 0);
}

}  // namespace

namespace {

// Shapes and lines hanging off every side of a memory surface whose buffer
// is fenced by guard bytes right after its last row.
TEST(GuardedShapes, NothingLandsOutsideAMemorySurface) {
  for (uint16_t depth : {uint16_t{8}, uint16_t{16}, uint16_t{24}, uint16_t{32}}) {
    GuardedSurface surface(37, -23, depth);
    HDC dc = surface.dc();
    SelectObject(dc, CreatePen(0, 1, kPenColour));
    SelectObject(dc, CreateSolidBrush(kBrushColour));
    // The stored pen value is found by selecting a solid brush of the pen's colour for a moment.
    // The drawing brush must be selected again before the loop, which reads its pixel for each
    // expected image.
    const uint32_t pen = [&] {
      HGDIOBJ probe = CreateSolidBrush(kPenColour);
      HGDIOBJ kept = SelectObject(dc, probe);
      const uint32_t value = DcBrushPixel(dc);
      SelectObject(dc, kept);
      return value;
    }();
    TestRandom random(depth);
    for (int n = 0; n < 60; ++n) {
      // Lists of two points are included, so outlines without a fill are checked against the
      // guards as well.
      std::vector<POINT> points(random.Range(2, 6));
      for (POINT& p : points) p = POINT{random.Range(-60, 100), random.Range(-60, 90)};
      SurfaceImage expected = CopySurface(dc);
      ReferencePolygon(expected, points, DcBrushPixel(dc), pen);
      Polygon(dc, points.data(), static_cast<int>(points.size()));
      ASSERT_TRUE(SurfaceMatches(dc, expected)) << depth << " bpp, shape " << n;
      ASSERT_TRUE(surface.GuardsIntact()) << depth << " bpp, shape " << n;
    }
  }
}

}  // namespace
