/*
 * Works out which pixels lines, triangles, polygons and text ought to set, and compares them with
 * a DC's surface. CopySurface must run before the drawing under test, since it captures the bytes
 * the reference starts from. The Reference functions then draw into that copy through
 * SurfaceImage::Plot, which applies the bounds, and SurfaceMatches compares the copy with the live
 * surface byte by byte. Coordinates are widened to 64 bits and triangle edges are kept as 128-bit
 * fractions, so no rounding enters the triangle test.
 */
#include "tests/support/drawing_reference.h"

#include <sstream>

#include "dc/device_context.h"
#include "runtime/little_endian.h"

namespace {

// 15-bit pixels are stored in two bytes, where 15 / 8 would give 1.
uint32_t PixelBytes(uint32_t bitsPerPixel) { return bitsPerPixel == 15 ? 2u : bitsPerPixel / 8u; }

// A signed 128-bit integer, enough for products of two 64-bit values.
struct Wide {
  // The value is hi * 2^64 + lo, in two's complement across both words.
  uint64_t lo;
  int64_t hi;
};

// Inverts and adds one; the carry reaches the high word only when the low word wraps to 0.
Wide Negate(Wide w) {
  const uint64_t lo = ~w.lo + 1;
  const uint64_t hi = ~static_cast<uint64_t>(w.hi) + (lo == 0 ? 1u : 0u);
  return Wide{lo, static_cast<int64_t>(hi)};
}

Wide Multiply(int64_t a, int64_t b) {
  const bool negative = (a < 0) != (b < 0);
  // Negating in unsigned arithmetic also gives the magnitude of INT64_MIN, which signed negation
  // cannot represent.
  const uint64_t ua = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  const uint64_t ub = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  const uint64_t a0 = ua & 0xFFFFFFFFu, a1 = ua >> 32, b0 = ub & 0xFFFFFFFFu, b1 = ub >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // Long multiplication on 32-bit halves. The three terms are each below 2^32, so the sum fits,
  // and its upper half is the carry into the high word.
  const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  const Wide w{(p00 & 0xFFFFFFFFu) | (mid << 32),
               static_cast<int64_t>(p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32))};
  return negative ? Negate(w) : w;
}

Wide Add(Wide a, Wide b) {
  const uint64_t lo = a.lo + b.lo;
  // An unsigned sum below one of its operands has wrapped, which is the carry.
  const uint64_t hi = static_cast<uint64_t>(a.hi) + static_cast<uint64_t>(b.hi) + (lo < a.lo ? 1u : 0u);
  return Wide{lo, static_cast<int64_t>(hi)};
}

bool Less(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

// num / den with den > 0.
struct Rational {
  Wide num;
  int64_t den;
};

}  // namespace

// Copies values, so a viewport or clip changed later needs a new frame.
DrawingFrame FrameOf(HDC hdc) {
  const DeviceContext* dc = AsDc(hdc);
  return DrawingFrame{dc->viewportOrg, dc->clipRect, DcOrigin(dc), dc->width,
                      dc->height, dc->bitsPerPixel, dc->pitch};
}

void SurfaceImage::Plot(int64_t x, int64_t y, uint32_t value, bool clipped) {
  // The clip rectangle is in device coordinates, so it is tested before the origin is added; right
  // and bottom are exclusive.
  if (clipped && !(x >= frame.clip.left && x < frame.clip.right && y >= frame.clip.top &&
                   y < frame.clip.bottom)) {
    return;
  }
  const int64_t sx = x + frame.origin.x;
  const int64_t sy = y + frame.origin.y;
  if (sx < 0 || sy < 0 || sx >= frame.width || sy >= frame.height) return;
  const uint32_t n = PixelBytes(frame.bitsPerPixel);
  uint8_t* p = bytes.data() + static_cast<size_t>(sy) * frame.pitch + static_cast<size_t>(sx) * n;
  for (uint32_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Takes surface coordinates, so no origin is added; they must lie within the frame's width and
// height.
uint32_t SurfaceImage::At(int32_t sx, int32_t sy) const {
  const uint32_t n = PixelBytes(frame.bitsPerPixel);
  const uint8_t* p = bytes.data() + static_cast<size_t>(sy) * frame.pitch + static_cast<size_t>(sx) * n;
  uint32_t v = 0;
  for (uint32_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

SurfaceImage CopySurface(HDC hdc) {
  const DeviceContext* dc = AsDc(hdc);
  SurfaceImage image{FrameOf(hdc), {}};
  const size_t size = static_cast<size_t>(dc->pitch) * static_cast<size_t>(dc->height);
  image.bytes.assign(dc->pSurface, dc->pSurface + size);
  return image;
}

void ScrambleSurface(HDC hdc, uint32_t seed) {
  const DeviceContext* dc = AsDc(hdc);
  // A linear congruential generator modulo 2^32: one seed always gives the same bytes. The top
  // byte is used because the low bits repeat with short periods.
  uint32_t state = seed * 2654435761u + 12345u;
  const size_t size = static_cast<size_t>(dc->pitch) * static_cast<size_t>(dc->height);
  for (size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    dc->pSurface[i] = static_cast<uint8_t>(state >> 24);
  }
}

::testing::AssertionResult SurfaceMatches(HDC hdc, const SurfaceImage& expected) {
  const DeviceContext* dc = AsDc(hdc);
  const DrawingFrame& f = expected.frame;
  for (int32_t y = 0; y < f.height; ++y) {
    // Runs over the whole pitch, so a write into the row padding counts as a difference too.
    for (uint32_t offset = 0; offset < f.pitch; ++offset) {
      const size_t i = static_cast<size_t>(y) * f.pitch + offset;
      if (dc->pSurface[i] == expected.bytes[i]) continue;
      const uint32_t n = PixelBytes(f.bitsPerPixel);
      const int32_t x = static_cast<int32_t>(offset / n);
      std::ostringstream s;
      s << "surface (" << x << ", " << y << ") byte " << offset % n << ": got 0x" << std::hex
        << int(dc->pSurface[i]) << ", want 0x" << int(expected.bytes[i]) << std::dec
        << (x >= f.width ? " (row padding)" : "") << "; device (" << x - f.origin.x << ", "
        << y - f.origin.y << ")";
      return ::testing::AssertionFailure() << s.str();
    }
  }
  return ::testing::AssertionSuccess();
}

void ReferenceLine(SurfaceImage& image, POINT from, POINT to, uint32_t value) {
  const DrawingFrame& f = image.frame;
  const int64_t x0 = int64_t{from.x} + f.viewport.x, y0 = int64_t{from.y} + f.viewport.y;
  const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
  const uint64_t ax = static_cast<uint64_t>(dx < 0 ? -dx : dx);
  const uint64_t ay = static_cast<uint64_t>(dy < 0 ? -dy : dy);
  const int sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
  const bool xMajor = ax >= ay;
  const uint64_t major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  const int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
  const int sm = xMajor ? sx : sy, sn = xMajor ? sy : sx;
  // Only the major coordinates of surface pixels can matter.
  const int64_t lo = xMajor ? -f.origin.x : -f.origin.y;
  const int64_t hi = lo + (xMajor ? f.width : f.height);
  // Steps over the surface's columns or rows instead of the line's own pixels, so far-off end
  // points cost no extra time.
  for (int64_t m = lo; m < hi; ++m) {
    const int64_t i = (m - m0) * sm;
    // The end point, i == major, is left out. A line whose ends coincide has major 0 and plots
    // nothing, so the division below never meets a zero.
    if (i < 0 || static_cast<uint64_t>(i) >= major) continue;
    // The quotient is floored before the sign is applied, so both directions round towards the
    // start. From (0, 0) to (5, 2), i = 0 to 4 gives k = 0, 0, 0, 1, 1.
    const int64_t k = static_cast<int64_t>(static_cast<uint64_t>(i) * minor / major);
    const int64_t n = n0 + sn * k;
    image.Plot(xMajor ? m : n, xMajor ? n : m, value);
  }
}

void ReferenceTriangle(SurfaceImage& image, POINT a, POINT b, POINT c, uint32_t value) {
  const DrawingFrame& f = image.frame;
  const int64_t vx[3] = {int64_t{a.x} + f.viewport.x, int64_t{b.x} + f.viewport.x,
                         int64_t{c.x} + f.viewport.x};
  const int64_t vy[3] = {int64_t{a.y} + f.viewport.y, int64_t{b.y} + f.viewport.y,
                         int64_t{c.y} + f.viewport.y};
  int64_t top = vy[0], bottom = vy[0];
  for (int k = 1; k < 3; ++k) {
    if (vy[k] < top) top = vy[k];
    if (vy[k] > bottom) bottom = vy[k];
  }
  for (int32_t sy = 0; sy < f.height; ++sy) {
    const int64_t y = int64_t{sy} - f.origin.y;
    // With vertices between y = 2 and y = 5, rows 3, 4 and 5 are filled; a triangle lying in one
    // row fills nothing.
    if (!(top < y && y <= bottom)) continue;
    std::vector<Rational> cuts;
    for (int k = 0; k < 3; ++k) {
      const int64_t xs = vx[k], ys = vy[k], xe = vx[(k + 1) % 3], ye = vy[(k + 1) % 3];
      // A horizontal edge in this row contributes both its ends. Handling it here also keeps the
      // denominator ye - ys below from being 0.
      if (ys == ye) {
        if (ys == y) {
          cuts.push_back(Rational{Multiply(xs, 1), 1});
          cuts.push_back(Rational{Multiply(xe, 1), 1});
        }
        continue;
      }
      // Both ends of an edge count, so a vertex may be cut twice; that is harmless, as only the
      // smallest and largest cuts matter.
      if (y < (ys < ye ? ys : ye) || y > (ys < ye ? ye : ys)) continue;
      // The crossing xs + (xe - xs)(y - ys) / (ye - ys) over a single denominator. For the edge
      // (0, 0) to (3, 2) at y = 1 it is 3 / 2, so x = 2 is the first pixel not left of it.
      Rational r{Add(Multiply(xs, ye - ys), Multiply(xe - xs, y - ys)), ye - ys};
      // An upward edge has a negative denominator, which would reverse the comparisons below.
      if (r.den < 0) r = Rational{Negate(r.num), -r.den};
      cuts.push_back(r);
    }
    for (int32_t sx = 0; sx < f.width; ++sx) {
      const int64_t x = int64_t{sx} - f.origin.x;
      bool rightOfMin = false, leftOfMax = false;
      // Being at or past some cut means being at or past the smallest, and being before some cut
      // means being before the largest, so the cuts need no sorting.
      for (const Rational& r : cuts) {
        const Wide scaled = Multiply(x, r.den);
        if (!Less(scaled, r.num)) rightOfMin = true;
        if (Less(scaled, r.num)) leftOfMax = true;
      }
      if (rightOfMin && leftOfMax) image.Plot(x, y, value);
    }
  }
}

void ReferencePolygon(SurfaceImage& image, const std::vector<POINT>& points, uint32_t brush,
                      uint32_t pen, bool fill) {
  const size_t n = points.size();
  if (fill) {
    // Every triangle shares the first point: four points give 0 1 2 and 0 2 3, and fewer than
    // three give none.
    for (size_t i = 1; i + 1 < n; ++i) ReferenceTriangle(image, points[0], points[i], points[i + 1], brush);
  }
  if (n == 0) return;
  for (size_t i = 1; i < n; ++i) ReferenceLine(image, points[i - 1], points[i], pen);
  // Each line omits its end point and the next one starts there; this closing line plots the last
  // point. A single point draws nothing.
  ReferenceLine(image, points[n - 1], points[0], pen);
}

uint32_t StoredForm(uint32_t value, uint32_t bitsPerPixel) {
  // Chosen by bytes, so a 15-bit value keeps its top bit just as a 16-bit one does.
  switch (PixelBytes(bitsPerPixel)) {
    case 1: return value & 0xFFu;
    case 2: return value & 0xFFFFu;
    case 3: return value & 0xFFFFFFu;
    default: return value;
  }
}

uint32_t DcBrushPixel(HDC dc) { return StoredForm(AsDc(dc)->brushPixel, AsDc(dc)->bitsPerPixel); }

void ReferenceText(SurfaceImage& image, const uint8_t* font, int x, int y, const std::string& text,
                   uint32_t textPixel, uint32_t bkPixel, bool transparent) {
  // The offsets are those MakeFontResource writes. The fallback at 97 is an index counted from the
  // first character, not a character code.
  const uint32_t height = ReadWord(font, 88), first = font[95], last = font[96], fallback = font[97];
  int64_t pen = int64_t{x} + image.frame.viewport.x;
  const int64_t top = int64_t{y} + image.frame.viewport.y;
  for (unsigned char c : text) {
    const uint32_t index = c < first || c > last ? fallback : c - first;
    // Table entries are four bytes from offset 118: the width, then at +2 the bitmap's offset from
    // the start of the font.
    const uint32_t width = font[118 + 4 * index];
    const uint8_t* bits = font + ReadWord(font, 118 + 4 * index + 2);
    // A width of 6 takes one byte column and 9 takes two; a width of 0 still draws one.
    const uint32_t columns = width == 0 ? 1 : (width + 7) / 8;
    for (uint32_t j = 0; j < columns; ++j) {
      for (uint32_t r = 0; r < height; ++r) {
        // Bytes run down a column before the next column starts: at height 10, row 3 of column 1
        // is byte 13.
        const uint8_t byte = bits[j * height + r];
        for (int bit = 7; bit >= 0; --bit) {
          const bool set = (byte >> bit) & 1;
          if (!set && transparent) continue;
          // Bits beyond the width are plotted too; the next character starts at pen + width and is
          // drawn over them.
          image.Plot(pen + 8 * j + (7 - bit), top + r, set ? textPixel : bkPixel, false);
        }
      }
    }
    pen += width;
  }
}

uint32_t DcTextPixel(HDC dc) { return StoredForm(AsDc(dc)->textPixel, AsDc(dc)->bitsPerPixel); }
uint32_t DcBkPixel(HDC dc) { return StoredForm(AsDc(dc)->bkPixel, AsDc(dc)->bitsPerPixel); }
