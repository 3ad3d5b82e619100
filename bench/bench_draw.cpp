// Lines, filled triangles and polygons, and bitmap-font text over whole
// 1024x768 frames: flatgdi beside Allegro 4 (and pixman's triangle
// rasterizer), on the same shapes. Items are pixels for lines and fills,
// glyphs for text.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_draw_peers.h"
#include "bench/reporting.h"
#include "bench/surfaces.h"
#include "dc/records/brush_object.h"
#include "dc/records/font_object.h"
#include "dc/records/pen_object.h"
#include "dc/selection.h"
#include "dc/stock_objects.h"
#include "draw/filled_shapes.h"
#include "draw/lines.h"
#include "exports/gdi32.h"

namespace {

// Builds repeatable sets of lines, paths, triangles, hexagons and text rows, then registers a
// timed run per depth for each library that draws them. The generators return Shapes, which
// carries the points, the number of points per shape and the pixel total handed to Add as the item
// count. The Add functions copy those shapes into closures, and each closure makes its own
// surface, draws the whole set once per iteration and frees the surface. Registration happens in
// the constructor of the object at the end, during static initialisation.
constexpr uint32_t kInk = 0x00A05020;     // RGBQUAD order
constexpr COLORREF kInkRef = 0x002050A0;  // the same colour as a COLORREF
constexpr uint32_t kPaper = 0x00102030;
// COLORREF keeps red in the low byte and RGBQUAD keeps blue there, so the outer bytes change
// places: 0x00102030 becomes 0x00302010. Change each pair of constants together, or the libraries
// draw different colours.
constexpr COLORREF kPaperRef = 0x00302010;
const int kDepths[] = {8, 16, 24, 32};

// A linear congruential generator: the same seed gives the same shapes in every run. The low 8
// bits are dropped before the remainder, because the low bits of such a generator repeat after
// short periods. Below returns 0 to n - 1 and needs n above zero.
struct Random {
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed * 2654435761u + 7u) {}
  int Below(int n) {
    state = state * 1103515245u + 12345u;
    return int((state >> 8) % uint32_t(n));
  }
};

// The points of shape i start at index i * sides, with no separators between shapes. The
// generators set sides before anyone calls count(), which divides by it.
struct Shapes {
  std::vector<POINT> points;
  int sides = 0;
  double pixels = 0;
  int count() const { return int(points.size()) / sides; }
};

// Lines from random points of the frame, each at most maxLength long in
// either direction; pixels counted as the stepping draws them.
Shapes Lines(int count, int maxLength, uint32_t seed) {
  // The draws happen in a fixed order, since braced initialisers are evaluated left to right;
  // adding or moving a call to Below changes all the shapes after it.
  Random r(seed);
  Shapes s;
  s.sides = 2;
  for (int i = 0; i < count; ++i) {
    const POINT a{r.Below(kFrameWidth), r.Below(kFrameHeight)};
    // Below(2 * maxLength + 1) - maxLength gives offsets from -maxLength to maxLength inclusive;
    // with 12 it draws 0 to 24 and shifts that to -12 to 12.
    POINT b{a.x + r.Below(2 * maxLength + 1) - maxLength, a.y + r.Below(2 * maxLength + 1) - maxLength};
    // Clamping to the frame means no line needs clipping, so the pixel count below holds for what
    // is drawn. At a width of 1024, an x of 1030 becomes 1023 and -5 becomes 0.
    b.x = b.x < 0 ? 0 : (b.x >= kFrameWidth ? kFrameWidth - 1 : b.x);
    b.y = b.y < 0 ? 0 : (b.y >= kFrameHeight ? kFrameHeight - 1 : b.y);
    s.points.push_back(a);
    s.points.push_back(b);
    // A stepped line advances one pixel at a time along its longer axis: (10,10) to (17,13) counts
    // max(7, 3) = 7, which leaves out the end point as LineTo does. Equal ends count zero.
    s.pixels += std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  return s;
}

// One connected path of short random steps; pixels counted as the
// stepping draws them, the last point left undrawn.
Shapes Walk(int steps, int maxStep, uint32_t seed) {
  Random r(seed);
  Shapes s;
  // The whole path is one shape, so count() is 1 and the points number one more than the steps.
  s.sides = steps + 1;
  POINT at{kFrameWidth / 2, kFrameHeight / 2};
  s.points.push_back(at);
  for (int i = 0; i < steps; ++i) {
    POINT next{at.x + r.Below(2 * maxStep + 1) - maxStep, at.y + r.Below(2 * maxStep + 1) - maxStep};
    next.x = next.x < 0 ? 0 : (next.x >= kFrameWidth ? kFrameWidth - 1 : next.x);
    next.y = next.y < 0 ? 0 : (next.y >= kFrameHeight ? kFrameHeight - 1 : next.y);
    s.points.push_back(next);
    s.pixels += std::max(std::abs(next.x - at.x), std::abs(next.y - at.y));
    // Each step starts from the clamped point, so the path stays connected and inside the frame.
    at = next;
  }
  return s;
}

// The shoelace sum: cross products of neighbouring corners add up to twice the signed area, and
// fabs makes the winding irrelevant. For (0,0), (4,0), (0,3) the sum is 0 + 12 + 0, giving 6. The
// index modulo n closes the outline back to the first corner.
double Area(const POINT* p, int n) {
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const POINT& a = p[i];
    const POINT& b = p[(i + 1) % n];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::fabs(twice) / 2;
}

// Triangles with corners anywhere in a box of the given size placed at
// random in the frame.
Shapes Triangles(int count, int box, uint32_t seed) {
  Random r(seed);
  Shapes s;
  s.sides = 3;
  for (int i = 0; i < count; ++i) {
    // The + 1 lets the box touch the far edge. In a 1024x768 frame a box of 768 gets x0 from 0 to
    // 256 and y0 always 0, so corners reach 1023 and 767 at most. A box larger than the frame
    // would pass Below a bad range.
    const int x0 = r.Below(kFrameWidth - box + 1), y0 = r.Below(kFrameHeight - box + 1);
    for (int k = 0; k < 3; ++k) s.points.push_back(POINT{x0 + r.Below(box), y0 + r.Below(box)});
    // The geometric area stands in for the pixels filled; corners on one line add nothing, and
    // overlapping triangles are each counted in full.
    s.pixels += Area(&s.points[s.points.size() - 3], 3);
  }
  return s;
}

// Convex hexagons of the given radius.
Shapes Hexagons(int count, int radius, uint32_t seed) {
  Random r(seed);
  Shapes s;
  s.sides = 6;
  for (int i = 0; i < count; ++i) {
    // The centre stays a radius away from the edges: with 40 in a width of 1024 it lies from 40 to
    // 983, so corners fall within 0 to 1023.
    const int cx = radius + r.Below(kFrameWidth - 2 * radius), cy = radius + r.Below(kFrameHeight - 2 * radius);
    // A turn of 0 to 59 degrees is enough, because a regular hexagon looks the same again after
    // 60.
    const double turn = r.Below(60) * 3.14159265 / 180;
    for (int k = 0; k < 6; ++k) {
      const double a = turn + k * 3.14159265 / 3;
      s.points.push_back(POINT{cx + int(radius * std::cos(a)), cy + int(radius * std::sin(a))});
    }
    // The area is taken from the corners as rounded to whole pixels, the same ones the libraries
    // receive, not from the ideal hexagon.
    s.pixels += Area(&s.points[s.points.size() - 6], 6);
  }
  return s;
}

// Keeps the order of the points, so the grouping by sides still applies to the result.
std::vector<AllegroPoint> ForAllegro(const Shapes& s) {
  std::vector<AllegroPoint> points;
  for (const POINT& p : s.points) points.push_back(AllegroPoint{p.x, p.y});
  return points;
}

// Pen and brush share one colour, so Polygon's outline and interior match the single colour given
// to the peers. The caller releases the surface with FreeGdiSurface.
GdiSurface InkedSurface(int depth) {
  GdiSurface s = MakeGdiSurface(kFrameWidth, kFrameHeight, depth);
  SelectObject(s.dc, CreatePen(0, 1, kInkRef));
  SelectObject(s.dc, CreateSolidBrush(kInkRef));
  return s;
}

void AddLines() {
  const struct {
    const char* name;
    Shapes shapes;
  } work[] = {{"lines_long", Lines(2000, 1024, 1)}, {"lines_short", Lines(20000, 12, 2)}};
  for (const auto& w : work) {
    for (int depth : kDepths) {
      const std::string name = std::string(w.name) + std::to_string(depth);
      // The closures capture this by value, so each owns its points and does not depend on the
      // work array, which is gone once this function returns.
      const Shapes shapes = w.shapes;
      Add(name, "flatgdi", shapes.pixels, [=](benchmark::State& state) {
        GdiSurface s = InkedSurface(depth);
        const int n = shapes.count();
        for (auto _ : state) {
          for (int i = 0; i < n; ++i) {
            MoveToEx(s.dc, shapes.points[2 * i].x, shapes.points[2 * i].y, nullptr);
            LineTo(s.dc, shapes.points[2 * i + 1].x, shapes.points[2 * i + 1].y);
          }
          // Makes the compiler treat the pixels as observed, so the drawing cannot be optimised
          // away.
          benchmark::ClobberMemory();
        }
        // At 8 bits a pixel is one byte, so x is the byte offset in the row. All the lines use the
        // same ink, so later lines crossing this point cannot change the expected index. The check
        // comes after the loop and is not timed.
        const POINT first = shapes.points[0];
        if (depth == 8 && s.bits[size_t(first.y) * s.pitch + first.x] != BenchNearestIndex(kInk)) {
          state.SkipWithError("LineTo stored another index than the exact search's");
        }
        FreeGdiSurface(&s);
      });
      Add(name, "allegro4", shapes.pixels, [=](benchmark::State& state) {
        void* b = AllegroBitmap(kFrameWidth, kFrameHeight, depth);
        const std::vector<AllegroPoint> points = ForAllegro(shapes);
        const int colour = AllegroColour(depth, kInk);
        for (auto _ : state) {
          AllegroLines(b, points.data(), shapes.count(), colour);
          benchmark::ClobberMemory();
        }
        AllegroFreeBitmap(b);
      });
    }
  }
}

void AddPolyline() {
  const Shapes walk = Walk(20000, 12, 7);
  for (int depth : kDepths) {
    const std::string name = "polyline_short" + std::to_string(depth);
    Add(name, "flatgdi", walk.pixels, [=](benchmark::State& state) {
      GdiSurface s = InkedSurface(depth);
      for (auto _ : state) {
        Polyline(s.dc, walk.points.data(), int(walk.points.size()));
        benchmark::ClobberMemory();
      }
      FreeGdiSurface(&s);
    });
    Add(name, "allegro4", walk.pixels, [=](benchmark::State& state) {
      void* b = AllegroBitmap(kFrameWidth, kFrameHeight, depth);
      std::vector<AllegroPoint> ends;
      // AllegroLines takes separate pairs of ends, so inner points are stored twice: A, B, C
      // becomes A, B, B, C. For 20000 steps that is 40000 ends, prepared before timing starts.
      for (size_t i = 1; i < walk.points.size(); ++i) {
        ends.push_back(AllegroPoint{walk.points[i - 1].x, walk.points[i - 1].y});
        ends.push_back(AllegroPoint{walk.points[i].x, walk.points[i].y});
      }
      const int colour = AllegroColour(depth, kInk);
      for (auto _ : state) {
        AllegroLines(b, ends.data(), int(ends.size() / 2), colour);
        benchmark::ClobberMemory();
      }
      AllegroFreeBitmap(b);
    });
  }
}

void AddPixmanTriangles(const std::string& name, const Shapes& shapes, int depth) {
  // Other depths register no pixman run, so their triangle results have flatgdi and Allegro only.
  if (depth != 16 && depth != 32) return;
  Add(name, "pixman", shapes.pixels, [=](benchmark::State& state) {
    const uint32_t pitch = PitchFor(kFrameWidth, depth);
    // The image draws straight into this vector, so the vector has to outlive it; both images are
    // released before the closure returns.
    std::vector<uint8_t> bits(size_t(pitch) * kFrameHeight);
    pixman_image_t* dst = MakePixmanImage(kFrameWidth, kFrameHeight, depth, bits.data(), pitch);
    // pixman takes 16 bits per channel; repeating each byte of kInk scales it exactly, 0xA0 to
    // 0xA0A0, with full alpha.
    const pixman_color_t colour{0xA0A0, 0x5050, 0x2020, 0xFFFF};
    pixman_image_t* src = pixman_image_create_solid_fill(&colour);
    std::vector<pixman_triangle_t> triangles;
    for (size_t i = 0; i + 2 < shapes.points.size(); i += 3) {
      pixman_triangle_t t;
      pixman_point_fixed_t* corners[3] = {&t.p1, &t.p2, &t.p3};
      for (int k = 0; k < 3; ++k) {
        // pixman's coordinates are 16.16 fixed point, so 5 becomes 5 * 65536 = 327680.
        corners[k]->x = pixman_int_to_fixed(shapes.points[i + k].x);
        corners[k]->y = pixman_int_to_fixed(shapes.points[i + k].y);
      }
      triangles.push_back(t);
    }
    for (auto _ : state) {
      pixman_composite_triangles(PIXMAN_OP_SRC, src, dst, PIXMAN_a8, 0, 0, 0, 0,
                                 int(triangles.size()), triangles.data());
      benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
  });
}

void AddFills() {
  const struct {
    const char* name;
    Shapes shapes;
  } work[] = {{"triangles_large", Triangles(200, 768, 3)},
              {"triangles_small", Triangles(20000, 24, 4)},
              {"hexagons", Hexagons(2000, 40, 5)}};
  for (const auto& w : work) {
    for (int depth : kDepths) {
      const std::string name = std::string(w.name) + std::to_string(depth);
      const Shapes shapes = w.shapes;
      Add(name, "flatgdi", shapes.pixels, [=](benchmark::State& state) {
        GdiSurface s = InkedSurface(depth);
        const int n = shapes.count();
        for (auto _ : state) {
          // Shape i begins i * sides points in: hexagon 3 starts at point 18.
          for (int i = 0; i < n; ++i) Polygon(s.dc, &shapes.points[size_t(i) * shapes.sides], shapes.sides);
          benchmark::ClobberMemory();
        }
        FreeGdiSurface(&s);
      });
      Add(name, "allegro4", shapes.pixels, [=](benchmark::State& state) {
        void* b = AllegroBitmap(kFrameWidth, kFrameHeight, depth);
        const std::vector<AllegroPoint> points = ForAllegro(shapes);
        const int colour = AllegroColour(depth, kInk);
        for (auto _ : state) {
          // Three-sided shapes go to Allegro's triangle call, the rest to its general polygon
          // call, which also needs the side count.
          if (shapes.sides == 3) {
            AllegroTriangles(b, points.data(), shapes.count(), colour);
          } else {
            AllegroPolygons(b, points.data(), shapes.count(), shapes.sides, colour);
          }
          benchmark::ClobberMemory();
        }
        AllegroFreeBitmap(b);
      });
      if (shapes.sides == 3) AddPixmanTriangles(name, shapes, depth);
    }
  }
}

// 96 rows of 128 characters: a frame of 8x8 cells.
std::vector<std::string> TextRows() {
  Random r(6);
  std::vector<std::string> rows(kFrameHeight / 8);
  for (std::string& row : rows) {
    // 33 + 0..93 gives codes 33 to 126, the printable ASCII characters without the space, so no
    // cell is a blank character.
    for (int i = 0; i < kFrameWidth / 8; ++i) row.push_back(char(33 + r.Below(94)));
  }
  return rows;
}

// The handle is cached and shared by the text runs, so a caller must not delete it. If the font
// file adds no font, or creating the font fails, the stock OEM font is used instead.
HFONT EightByEightFont() {
  static HFONT font = nullptr;
  if (font != nullptr) return font;
  if (AddFontResourceA("/usr/share/angband/xtra/font/8x8x.fon") > 0) {
    LOGFONTA lf{};
    lf.lfHeight = 14;
    font = CreateFontIndirectA(&lf);
  }
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
  return font;
}

void AddText() {
  const std::vector<std::string> rows = TextRows();
  // 96 rows of 128 characters make 12288 glyphs per iteration.
  const double glyphs = double(rows.size()) * rows[0].size();
  for (int mode : {OPAQUE, TRANSPARENT}) {
    for (int depth : kDepths) {
      const std::string name = std::string(mode == OPAQUE ? "text_opaque" : "text_transparent") +
                               std::to_string(depth);
      Add(name, "flatgdi", glyphs, [=](benchmark::State& state) {
        GdiSurface s = MakeGdiSurface(kFrameWidth, kFrameHeight, depth);
        SelectObject(s.dc, EightByEightFont());
        SetTextColor(s.dc, kInkRef);
        SetBkColor(s.dc, kPaperRef);
        SetBkMode(s.dc, mode);
        for (auto _ : state) {
          for (size_t i = 0; i < rows.size(); ++i) {
            // Rows are 8 pixels apart, so the last, row 95, starts at y = 760 and ends at the
            // frame's bottom edge.
            TextOutA(s.dc, 0, int(i) * 8, rows[i].data(), int(rows[i].size()));
          }
          benchmark::ClobberMemory();
        }
        FreeGdiSurface(&s);
      });
      Add(name, "allegro4", glyphs, [=](benchmark::State& state) {
        void* b = AllegroBitmap(kFrameWidth, kFrameHeight, depth);
        std::vector<const char*> texts;
        // These pointers refer to the strings in the closure's own copy of rows, which outlives
        // the loop; the strings must not be changed while texts is in use.
        for (const std::string& row : rows) texts.push_back(row.c_str());
        const int ink = AllegroColour(depth, kInk);
        // Transparent mode passes -1, which AllegroTextRows takes as no background, to match
        // SetBkMode on the other side.
        const int paper = mode == OPAQUE ? AllegroColour(depth, kPaper) : -1;
        for (auto _ : state) {
          AllegroTextRows(b, texts.data(), int(texts.size()), 8, ink, paper);
          benchmark::ClobberMemory();
        }
        AllegroFreeBitmap(b);
      });
    }
  }
}

// Being at namespace scope, the object registers the runs without a call from main. The shapes are
// therefore built during static initialisation, and code reached from here must not rely on
// dynamically initialised objects in other source files.
struct Registration {
  Registration() {
    AddLines();
    AddPolyline();
    AddFills();
    AddText();
  }
} registration;

}  // namespace
