#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/records/region_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "raster/patblt.h"
#include "runtime/pointer_guard.h"

namespace {

struct Span {
  int start;
  int extent;
};

// The span from a to b as PatBlt takes it. One wider than the int range
// starts at the surface's first logical coordinate instead (or at a, when
// that is further on), so that it still covers the surface.
Span PaintSpan(LONG a, LONG b, int64_t surfaceStart) {
  const int64_t extent = static_cast<int64_t>(b) - a;
  if (extent < INT32_MIN) return Span{a, INT32_MIN};
  if (extent <= INT32_MAX) return Span{a, static_cast<int>(extent)};
  const int64_t start = surfaceStart > a ? surfaceStart : a;
  if (start > INT32_MAX) return Span{INT32_MAX, 0};
  const int64_t rest = b - start;
  return Span{static_cast<int>(start), static_cast<int>(rest < INT32_MAX ? rest : INT32_MAX)};
}

BOOL PaintRegion(const DeviceContext* dc, const RegionObject* region) {
  const RECT bound = SurfaceBound(dc);
  const RECT& r = region->rect;
  const DevicePoint surfaceStart = ToLogical(dc, bound.left, bound.top);
  const Span across = PaintSpan(r.left, r.right, surfaceStart.x);
  const Span down = PaintSpan(r.top, r.bottom, surfaceStart.y);
  return FillWithBrush(dc, across.start, down.start, across.extent, down.extent);
}

}  // namespace

// The pointer is hidden once the region is known good, whether the DC is
// or not.
GDIAPI BOOL WINAPI PaintRgn(HDC handle, HRGN region) {
  const RegionObject* object = CheckedRectRegion(region);
  if (object == nullptr) return FALSE;
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  return dc != nullptr && PaintRegion(dc, object);
}

// Only a brush is put in for the painting: any other handle leaves the DC's
// own brush in use, and a bitmap handle never turns the DC onto another
// surface.
GDIAPI BOOL WINAPI FillRgn(HDC handle, HRGN region, HBRUSH brush) {
  if (CheckedBrush(brush) == nullptr) return PaintRgn(handle, region);
  const RegionObject* object = CheckedRectRegion(region);
  if (object == nullptr) return FALSE;
  PointerGuard guard;
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  HGDIOBJ kept = SelectBrush(dc, brush);
  const BOOL painted = PaintRegion(dc, object);
  SelectBrush(dc, kept);
  return painted;
}
