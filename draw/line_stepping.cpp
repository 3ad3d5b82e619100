/*
 * Steps along a line one pixel at a time on its longer axis, moving on the shorter axis whenever
 * an error term overflows. DrawLineSteps sends a line with both ends inside the rectangle straight
 * to the 32-bit loop. For other lines it works out in 64 bits which steps fall inside, then enters
 * the loop at the first of them with the error the full line would have there. Clipping therefore
 * never shifts a pixel.
 */
#include "draw/line_stepping.h"

#include "raster/formats/pixel_formats.h"

namespace {

// Steps first .. last of a line, both included.
struct StepRange {
  uint64_t first;
  uint64_t last;
  // Needed because both ends are included: first = last = 0 is a range of one step, not an empty
  // one.
  bool empty;
};

StepRange Intersect(StepRange a, StepRange b) {
  if (a.empty || b.empty) return StepRange{0, 0, true};
  const uint64_t first = a.first > b.first ? a.first : b.first;
  const uint64_t last = a.last < b.last ? a.last : b.last;
  return StepRange{first, last, first > last};
}

// Offsets lo .. hi (inclusive) from a start coordinate, seen in the
// direction the coordinate moves.
struct Offsets {
  int64_t lo;
  int64_t hi;
};

Offsets OffsetsWithin(int64_t start, int sign, int64_t low, int64_t high) {
  // With start 10, sign -1 and the range 0..8, the offsets are 3 to 10, which are the coordinates
  // 7 down to 0.
  if (sign > 0) return Offsets{low - start, high - 1 - start};
  return Offsets{start - (high - 1), start - low};
}

// Steps i of 0 .. steps-1 whose major coordinate start + sign * i lies in
// low .. high - 1.
StepRange MajorSteps(int64_t start, int sign, int64_t low, int64_t high, uint64_t steps) {
  const Offsets o = OffsetsWithin(start, sign, low, high);
  // A negative hi means the line starts past the rectangle and moves away from it. It must be
  // caught here, because the unsigned casts below would turn it into a huge number. The caller
  // ensures that steps is at least 1, so steps - 1 cannot wrap.
  if (o.hi < 0 || o.lo > static_cast<int64_t>(steps - 1)) return StepRange{0, 0, true};
  const uint64_t first = o.lo > 0 ? static_cast<uint64_t>(o.lo) : 0u;
  const uint64_t last = static_cast<uint64_t>(o.hi) < steps - 1 ? static_cast<uint64_t>(o.hi)
                                                                : steps - 1;
  return StepRange{first, last, first > last};
}

// Steps i whose minor coordinate start + sign * floor(i * minor / major)
// lies in low .. high - 1. The minor offset of the last step is below
// `minor`, which keeps every product within 64 bits.
StepRange MinorSteps(int64_t start, int sign, int64_t low, int64_t high, uint64_t major,
                     uint64_t minor, uint64_t steps) {
  const Offsets o = OffsetsWithin(start, sign, low, high);
  // The minor length is at most the major one, so the last step, major - 1, has the offset minor -
  // 1.
  const int64_t lastOffset = minor == 0 ? 0 : static_cast<int64_t>(minor - 1);
  if (o.hi < 0 || o.lo > lastOffset) return StepRange{0, 0, true};
  // The minor coordinate does not move and was just found inside, so every step qualifies. This
  // also keeps zero out of the divisions below.
  if (minor == 0) return StepRange{0, steps - 1, false};
  const uint64_t kLo = o.lo > 0 ? static_cast<uint64_t>(o.lo) : 0u;
  const uint64_t kHi = o.hi < lastOffset ? static_cast<uint64_t>(o.hi) : minor - 1;
  // The first step to reach offset kLo is kLo * major / minor rounded up; the last one before
  // offset kHi + 1 is the largest i with i * minor < (kHi + 1) * major. For major 5, minor 2 and
  // offset 1 alone, that is (5 + 1) / 2 = 3 to (10 - 1) / 2 = 4.
  const uint64_t first = (kLo * major + minor - 1) / minor;
  const uint64_t last = ((kHi + 1) * major - 1) / minor;
  return StepRange{first, last, first > last};
}

// The error term runs in 32 bits whenever the major length allows it.
template <typename Store, typename Error>
void StepPixels(uint8_t* p, uint32_t count, intptr_t majorStep, intptr_t minorStep, Error error,
                Error minor, Error major, uint32_t pixel) {
  // Needs a count of at least 1, since a pixel is stored before counting. The test comes before
  // the advance, so p never moves past the last pixel.
  for (;;) {
    Store::Store(p, pixel);
    if (--count == 0) break;
    p += majorStep;
    error += minor;
    // One subtraction is enough: error starts below major and minor is at most major, so the sum
    // stays below twice major. For major 5 and minor 2 the error runs 0, 2, 4, 1, 3, and the minor
    // step falls before the fourth pixel.
    if (error >= major) {
      error -= major;
      p += minorStep;
    }
  }
}

template <typename Store>
void StepPixelsOf(uint8_t* p, uint32_t count, intptr_t majorStep, intptr_t minorStep,
                  uint64_t error, uint64_t minor, uint64_t major, uint32_t pixel) {
  // The sum of error and minor is at most 2 * major - 1, which fits 32 bits up to this limit.
  if (major <= 0x7FFFFFFFu) {
    StepPixels<Store, uint32_t>(p, count, majorStep, minorStep, static_cast<uint32_t>(error),
                                static_cast<uint32_t>(minor), static_cast<uint32_t>(major),
                                pixel);
  } else {
    StepPixels<Store, uint64_t>(p, count, majorStep, minorStep, error, minor, major, pixel);
  }
}

// One coordinate of the line: where it starts, which way and how far it goes, the allowed range
// low .. high - 1, and the signed byte distance of one step. Keeping both axes in this form lets
// the code after the major axis is chosen ignore which is x and which is y.
struct Axis {
  int64_t start;
  int sign;
  uint64_t length;
  int64_t low;
  int64_t high;
  intptr_t step;
};

Axis MakeAxis(int64_t from, int64_t to, int64_t low, int64_t high, intptr_t unit) {
  const int64_t d = to - from;
  const int sign = d >= 0 ? 1 : -1;
  return Axis{from, sign, static_cast<uint64_t>(d >= 0 ? d : -d), low, high, sign * unit};
}

void StepPixelsAt(uint32_t bpp, uint8_t* p, uint32_t count, intptr_t majorStep,
                  intptr_t minorStep, uint64_t error, uint64_t minor, uint64_t major,
                  uint32_t pixel) {
  switch (StoredBitsPerPixel(bpp)) {
    case 8:
      StepPixelsOf<Stored8>(p, count, majorStep, minorStep, error, minor, major, pixel);
      break;
    case 16:
      StepPixelsOf<Stored16>(p, count, majorStep, minorStep, error, minor, major, pixel);
      break;
    case 24:
      StepPixelsOf<Stored24>(p, count, majorStep, minorStep, error, minor, major, pixel);
      break;
    default:
      StepPixelsOf<Stored32>(p, count, majorStep, minorStep, error, minor, major, pixel);
      break;
  }
}

// A line whose two ends lie inside the rectangle has every pixel inside it,
// so it is stepped from its start without a search, in 32 bits: the
// rectangle lies within the surface, so no length reaches 2^31.
template <typename Store>
void StepInside(const DeviceContext* dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                uint32_t pixel) {
  const int32_t dx = x1 - x0;
  const int32_t dy = y1 - y0;
  const uint32_t ax = static_cast<uint32_t>(dx >= 0 ? dx : -dx);
  const uint32_t ay = static_cast<uint32_t>(dy >= 0 ? dy : -dy);
  const intptr_t stepX = (dx >= 0 ? 1 : -1) * static_cast<intptr_t>(Store::kBytes);
  const intptr_t stepY = (dy >= 0 ? 1 : -1) * static_cast<intptr_t>(dc->pitch);
  uint8_t* p = PixelAddressOf<Store::kBytes>(dc, x0, y0);
  if (ax >= ay) {
    // A line of length zero writes nothing, as its end is excluded. The other branch needs no such
    // test, because there ay is greater than ax.
    if (ax != 0) StepPixels<Store, uint32_t>(p, ax, stepX, stepY, 0, ay, ax, pixel);
  } else {
    StepPixels<Store, uint32_t>(p, ay, stepY, stepX, 0, ax, ay, pixel);
  }
}

void StepInsideAt(const DeviceContext* dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                  uint32_t pixel) {
  switch (StoredBitsPerPixel(dc->bitsPerPixel)) {
    case 8: StepInside<Stored8>(dc, x0, y0, x1, y1, pixel); break;
    case 16: StepInside<Stored16>(dc, x0, y0, x1, y1, pixel); break;
    case 24: StepInside<Stored24>(dc, x0, y0, x1, y1, pixel); break;
    default: StepInside<Stored32>(dc, x0, y0, x1, y1, pixel); break;
  }
}

}  // namespace

void DrawLineSteps(const DeviceContext* dc, const RECT& r, POINT from, POINT to, uint32_t pixel) {
  const uint32_t bpp = dc->bitsPerPixel;
  const uint32_t stored = StoredBitsPerPixel(bpp);
  if (stored != 8 && stored != 16 && stored != 24 && stored != 32) return;
  if (IsEmptyRect(r)) return;
  int32_t startX, startY, endX, endY;
  // The end must be inside too, although it is not drawn; a line that fails this test takes the
  // longer way below and follows the same error rule.
  if (ToDevice32(dc, from.x, from.y, &startX, &startY) && ToDevice32(dc, to.x, to.y, &endX, &endY) &&
      InsideRect(r, startX, startY) && InsideRect(r, endX, endY)) {
    StepInsideAt(dc, startX, startY, endX, endY, pixel);
    return;
  }
  const DevicePoint start = ToDevice(dc, from.x, from.y);
  const DevicePoint end = ToDevice(dc, to.x, to.y);
  const int64_t x0 = start.x, y0 = start.y, x1 = end.x, y1 = end.y;
  const intptr_t pixelBytes = static_cast<intptr_t>(BytesPerPixel(bpp));
  const Axis ax = MakeAxis(x0, x1, r.left, r.right, pixelBytes);
  const Axis ay = MakeAxis(y0, y1, r.top, r.bottom, static_cast<intptr_t>(dc->pitch));
  // Equal lengths count as x-major, the same choice as in StepInside, so a diagonal is stepped
  // alike on both ways.
  const bool xMajor = ax.length >= ay.length;
  const Axis& major = xMajor ? ax : ay;
  const Axis& minor = xMajor ? ay : ax;
  // Besides having no pixel to draw, a zero length would wrap steps - 1 and divide by zero below.
  if (major.length == 0) return;

  // A pixel is drawn only where both coordinates are inside, hence the overlap of the two ranges.
  const StepRange steps = Intersect(
      MajorSteps(major.start, major.sign, major.low, major.high, major.length),
      MinorSteps(minor.start, minor.sign, minor.low, minor.high, major.length, minor.length,
                 major.length));
  if (steps.empty) return;

  uint64_t error = 0;
  int64_t minorOffset = 0;
  // Restores the loop's state at the entry step. For lengths 5 and 2 entered at step 3, the
  // product 6 gives minor offset 1 and error 1, as if the loop had run from the start.
  if (steps.first != 0) {
    const uint64_t product = steps.first * minor.length;
    minorOffset = static_cast<int64_t>(product / major.length);
    error = product % major.length;
  }
  const int64_t majorAt = major.start + major.sign * static_cast<int64_t>(steps.first);
  const int64_t minorAt = minor.start + minor.sign * minorOffset;
  // Both coordinates now lie inside the rectangle, so narrowing them to 32 bits loses nothing.
  uint8_t* p = xMajor ? PixelAddress(dc, static_cast<int32_t>(majorAt), static_cast<int32_t>(minorAt))
                      : PixelAddress(dc, static_cast<int32_t>(minorAt), static_cast<int32_t>(majorAt));
  // Both ends of the range are included, hence the + 1.
  StepPixelsAt(bpp, p, static_cast<uint32_t>(steps.last - steps.first + 1), major.step,
               minor.step, error, minor.length, major.length, pixel);
}
