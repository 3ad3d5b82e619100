#include "raster/patblt.h"

#include <cstdint>

#include "dc/brush_object.h"
#include "exports/gdi32.h"
#include "raster/pattern_fill.h"
#include "raster/span_fill.h"
#include "runtime/pointer_guard.h"

namespace {

// Tiles of the pattern laid from the rectangle's corner. The clip rectangle
// does not limit them, only the surface does.
BOOL FillWithPattern(const DeviceContext* dc, int x, int y, int width, int height, HBITMAP pattern) {
  const DevicePoint topLeft = ToDevice(dc, x, y);
  PatternFill fill;
  if (!StartPatternFill(&fill, dc, pattern, topLeft.x, topLeft.y, width, height)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  const RECT r = RectWithin(topLeft, width, height, SurfaceBound(dc));
  if (IsEmptyRect(r)) return TRUE;
  FillPatternRect(&fill, r.top, r.bottom, r.left, r.right);
  return TRUE;
}

// The brush's pixel over the rectangle within the DC's clip rectangle and
// surface. Kept in line, as the routine below, in both of their callers:
// the fixed cost is most of a small fill's.
inline __attribute__((always_inline)) BOOL FillSolid(const DeviceContext* dc, int x, int y, int width,
                                                     int height) {
  if (width <= 0 || height <= 0) return TRUE;
  const RECT r = LogicalRectWithin(dc, x, y, width, height, DrawableRect(dc));
  if (IsEmptyRect(r)) return TRUE;
  const SpanFiller& filler = PrepareSpanFill(dc->bitsPerPixel, dc->brushPixel);
  filler.routine(PixelAddress(dc, r.left, r.top), static_cast<uint32_t>(r.right - r.left),
                 static_cast<uint32_t>(r.bottom - r.top), static_cast<intptr_t>(dc->pitch),
                 filler.pattern);
  return TRUE;
}

inline __attribute__((always_inline)) BOOL FillRectWithBrush(const DeviceContext* dc, int x, int y,
                                                             int width, int height) {
  const uint32_t pixelBytes = BytesPerPixel(dc->bitsPerPixel);
  // 1- and 4-bit bitmaps are sources only: a fill onto one succeeds and
  // draws nothing, as a fill outside the clip rectangle does, so that a
  // region painted there is not an error. Five bytes or more per pixel is
  // no surface this system makes, and is refused.
  if (pixelBytes >= 5) return FALSE;
  if (pixelBytes == 0) return TRUE;
  if (dc->brushPixel == kNoBrushPixel) {
    const BrushObject* brush = HeldBrush(dc->hBrush);
    if (brush != nullptr && brush->style == BS_PATTERN) {
      return FillWithPattern(dc, x, y, width, height, PatternBitmap(brush));
    }
  }
  return FillSolid(dc, x, y, width, height);
}

}  // namespace

GDIAPI BOOL WINAPI PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr || rop != PATCOPY) return FALSE;
  return FillRectWithBrush(dc, x, y, width, height);
}

BOOL FillWithBrush(const DeviceContext* dc, int x, int y, int width, int height) {
  return FillRectWithBrush(dc, x, y, width, height);
}
