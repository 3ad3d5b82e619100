#include "draw/triangle_fill.h"

#include "raster/formats/pixel_formats.h"

namespace {

typedef DevicePoint Vertex;

// An edge from (xs, ys) down to (xe, ye), ys < ye.
struct Edge {
  Vertex s;
  Vertex e;
};

// A boundary's x on successive rows without a division per row: x moves by
// q each row and by one more whenever the error term turns positive. A left
// boundary holds ceil(X(y)), a right boundary ceil(X(y)) - 1.
template <typename T>
struct Boundary {
  T x;
  T error;
  T q;
  T r;
  T dy;

  Boundary<int32_t> Narrow() const {
    return Boundary<int32_t>{static_cast<int32_t>(x), static_cast<int32_t>(error),
                             static_cast<int32_t>(q), static_cast<int32_t>(r),
                             static_cast<int32_t>(dy)};
  }

  void Next() {
    error += r;
    if (error > 0) {
      error -= dy;
      ++x;
    }
    x += q;
  }
};

// Quotient and remainder of r t / dy for 0 <= r < dy and 0 <= t <= dy,
// exactly, by shifting t in bit by bit: with device coordinates of 34 bits
// the product r t needs 68, more than any integer type here holds.
struct Division {
  uint64_t quotient;
  uint64_t remainder;
};

Division DivideProduct(uint64_t r, uint64_t t, uint64_t dy) {
  Division d{0, 0};
  for (int bit = 63; bit >= 0; --bit) {
    d.quotient <<= 1;
    d.remainder <<= 1;
    if (d.remainder >= dy) {
      d.remainder -= dy;
      ++d.quotient;
    }
    if ((t >> bit) & 1u) {
      d.remainder += r;
      if (d.remainder >= dy) {
        d.remainder -= dy;
        ++d.quotient;
      }
    }
  }
  return d;
}

// The boundary at row y of the edge, ys < y <= ye. With q = floor(dx / dy)
// and 0 <= r < dy, X(y) = xs + q t + r t / dy for t = y - ys; q t stays
// within dx in magnitude.
template <typename T>
Boundary<T> BoundaryAt(const Edge& edge, int64_t y, bool right) {
  const int64_t dx = edge.e.x - edge.s.x;
  const int64_t dy = edge.e.y - edge.s.y;
  int64_t q = dx / dy;
  if (q * dy > dx) --q;
  const int64_t r = dx - q * dy;
  const uint64_t t = static_cast<uint64_t>(y - edge.s.y);
  const Division rt = DivideProduct(static_cast<uint64_t>(r), t, static_cast<uint64_t>(dy));
  const int64_t carries = static_cast<int64_t>(rt.quotient) + (rt.remainder != 0 ? 1 : 0);
  const int64_t x = edge.s.x + q * static_cast<int64_t>(t) + carries - (right ? 1 : 0);
  const int64_t error = rt.remainder != 0 ? static_cast<int64_t>(rt.remainder) - dy : 0;
  return Boundary<T>{static_cast<T>(x), static_cast<T>(error), static_cast<T>(q),
                     static_cast<T>(r), static_cast<T>(dy)};
}

// The same in 32 bits, for edges shorter than 2^30 across and 2^15 down,
// which keeps q t and r t below 2^31.
template <>
Boundary<int32_t> BoundaryAt<int32_t>(const Edge& edge, int64_t y, bool right) {
  const int32_t dy = static_cast<int32_t>(edge.e.y - edge.s.y);
  const int64_t dx64 = edge.e.x - edge.s.x;
  if (dy >= 32768 || dx64 <= -(int64_t{1} << 30) || dx64 >= (int64_t{1} << 30)) {
    return BoundaryAt<int64_t>(edge, y, right).Narrow();
  }
  const int32_t dx = static_cast<int32_t>(dx64);
  int32_t q = dx / dy;
  if (q * dy > dx) --q;
  const int32_t r = dx - q * dy;
  const int32_t t = static_cast<int32_t>(y - edge.s.y);
  const int32_t rt = r * t;
  const int32_t carries = t == 1 ? (r > 0 ? 1 : 0) : (rt + dy - 1) / dy;
  const int32_t x = static_cast<int32_t>(edge.s.x) + q * t + carries - (right ? 1 : 0);
  return Boundary<int32_t>{x, rt - carries * dy, q, r, dy};
}

// Spans this short are stored pixel by pixel in place; longer ones go to
// the prepared span fill.
constexpr uint32_t kInlineSpan = 8;

// The runs of a solid brush: one pixel value.
template <typename Store>
struct SolidRuns {
  const DeviceContext* dc;
  const SpanFiller& filler;

  void operator()(int32_t y, int32_t x, uint32_t n) const {
    uint8_t* p = PixelAddressOf<Store::kBytes>(dc, x, y);
    if (n <= kInlineSpan) {
      for (uint32_t k = 0; k < n; ++k, p += Store::kBytes) Store::Store(p, filler.pattern.word);
    } else {
      FillSpan(filler, p, n);
    }
  }
};

// The runs of a pattern brush: the tiling's pixels.
struct PatternRuns {
  PatternFill* fill;

  void operator()(int32_t y, int32_t x, uint32_t n) const {
    FillPatternRect(fill, y, y + 1, x, x + static_cast<int32_t>(n));
  }
};

// Fills rows y0 < y <= y1 between a left and a right edge.
template <typename Runs, typename T>
void FillTriangleRows(const Runs& runs, const RECT& drawable, int64_t y0, int64_t y1,
                      const Edge& left, const Edge& right) {
  const int64_t first = y0 + 1 > drawable.top ? y0 + 1 : drawable.top;
  const int64_t last = y1 < drawable.bottom - 1 ? y1 : drawable.bottom - 1;
  if (first > last) return;
  Boundary<T> l = BoundaryAt<T>(left, first, false);
  Boundary<T> r = BoundaryAt<T>(right, first, true);
  const T clipLeft = drawable.left;
  const T clipRight = drawable.right - 1;
  for (int64_t y = first;; ++y) {
    const T xl = l.x > clipLeft ? l.x : clipLeft;
    const T xr = r.x < clipRight ? r.x : clipRight;
    if (xl <= xr) {
      runs(static_cast<int32_t>(y), static_cast<int32_t>(xl), static_cast<uint32_t>(xr - xl + 1));
    }
    if (y == last) break;
    l.Next();
    r.Next();
  }
}

// Sign of a * b - c * d for factors below 2^32 in magnitude, exactly.
int CompareProducts(int64_t a, int64_t b, int64_t c, int64_t d) {
  const int signAb = (a > 0) - (a < 0) == (b > 0) - (b < 0) ? 1 : -1;
  const int signCd = (c > 0) - (c < 0) == (d > 0) - (d < 0) ? 1 : -1;
  const uint64_t ab = static_cast<uint64_t>(a < 0 ? -a : a) * static_cast<uint64_t>(b < 0 ? -b : b);
  const uint64_t cd = static_cast<uint64_t>(c < 0 ? -c : c) * static_cast<uint64_t>(d < 0 ? -d : d);
  if (ab == 0 && cd == 0) return 0;
  if (ab == 0) return -signCd;
  if (cd == 0) return signAb;
  if (signAb != signCd) return signAb;
  if (ab == cd) return 0;
  return (ab > cd) == (signAb > 0) ? 1 : -1;
}

void SortByY(Vertex& a, Vertex& b, Vertex& c) {
  Vertex t;
  if (b.y < a.y) {
    t = a;
    a = b;
    b = t;
  }
  if (c.y < b.y) {
    t = b;
    b = c;
    c = t;
  }
  if (b.y < a.y) {
    t = a;
    a = b;
    b = t;
  }
}

template <typename Runs, typename T>
void FillSorted(const Runs& runs, const RECT& drawable, const Vertex& p, const Vertex& q,
                const Vertex& r) {
  if (p.y == q.y) {
    if (p.x == q.x) return;
    const Vertex& a = p.x < q.x ? p : q;
    const Vertex& b = p.x < q.x ? q : p;
    FillTriangleRows<Runs, T>(runs, drawable, p.y, r.y, Edge{a, r}, Edge{b, r});
    return;
  }
  const int side = CompareProducts(q.x - p.x, r.y - p.y, r.x - p.x, q.y - p.y);
  if (side == 0) return;
  const Edge longEdge{p, r};
  const bool shortOnRight = side > 0;
  const Edge top{p, q};
  FillTriangleRows<Runs, T>(runs, drawable, p.y, q.y, shortOnRight ? longEdge : top,
                            shortOnRight ? top : longEdge);
  if (q.y == r.y) return;
  const Edge bottom{q, r};
  FillTriangleRows<Runs, T>(runs, drawable, q.y, r.y, shortOnRight ? longEdge : bottom,
                            shortOnRight ? bottom : longEdge);
}

bool Within30Bits(const Vertex& v) {
  constexpr int64_t kLimit = int64_t{1} << 30;
  return v.x > -kLimit && v.x < kLimit && v.y > -kLimit && v.y < kLimit;
}

template <typename Runs>
void FillTriangleRuns(const Runs& runs, const DeviceContext* dc, const RECT& drawable, POINT a,
                      POINT b, POINT c) {
  if (IsEmptyRect(drawable)) return;
  Vertex p = ToDevice(dc, a.x, a.y);
  Vertex q = ToDevice(dc, b.x, b.y);
  Vertex r = ToDevice(dc, c.x, c.y);
  SortByY(p, q, r);
  if (p.y == r.y) return;
  if (Within30Bits(p) && Within30Bits(q) && Within30Bits(r)) {
    FillSorted<Runs, int32_t>(runs, drawable, p, q, r);
  } else {
    FillSorted<Runs, int64_t>(runs, drawable, p, q, r);
  }
}

}  // namespace

void FillTriangleWith(const DeviceContext* dc, const RECT& drawable, const SpanFiller& filler,
                      POINT a, POINT b, POINT c) {
  if (filler.routine == nullptr) return;
  switch (filler.pattern.pixelBytes) {
    case 1: return FillTriangleRuns(SolidRuns<Stored8>{dc, filler}, dc, drawable, a, b, c);
    case 2: return FillTriangleRuns(SolidRuns<Stored16>{dc, filler}, dc, drawable, a, b, c);
    case 3: return FillTriangleRuns(SolidRuns<Stored24>{dc, filler}, dc, drawable, a, b, c);
    default: return FillTriangleRuns(SolidRuns<Stored32>{dc, filler}, dc, drawable, a, b, c);
  }
}

void FillPatternTriangle(const DeviceContext* dc, const RECT& drawable, PatternFill* fill, POINT a,
                         POINT b, POINT c) {
  FillTriangleRuns(PatternRuns{fill}, dc, drawable, a, b, c);
}
