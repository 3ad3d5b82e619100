#include "draw/region_paint.h"

#include "dc/selection.h"
#include "draw/region_object.h"
#include "raster/patblt.h"

namespace {

// b - a, held at the ends of the int range for rectangles spanning more.
int Extent(LONG a, LONG b) {
  const int64_t extent = static_cast<int64_t>(b) - a;
  if (extent > INT32_MAX) return INT32_MAX;
  if (extent < INT32_MIN) return INT32_MIN;
  return static_cast<int>(extent);
}

}  // namespace

GDIAPI BOOL WINAPI PaintRgn(HDC dc, HRGN handle) {
  const RegionObject* region = CheckedRectRegion(handle);
  if (region == nullptr) return FALSE;
  const RECT& r = region->rect;
  return PatBlt(dc, r.left, r.top, Extent(r.left, r.right), Extent(r.top, r.bottom), kPatCopy);
}

// Only a brush is put in for the painting: any other handle leaves the DC's
// own brush in use, and a bitmap handle never turns the DC onto another
// surface.
GDIAPI BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  if (!HasTag(brush, kTagBrush)) return PaintRgn(dc, region);
  HGDIOBJ kept = SelectObject(dc, brush);
  const BOOL painted = PaintRgn(dc, region);
  SelectObject(dc, kept);
  return painted;
}
