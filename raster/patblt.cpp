#include <cstdint>

#include "dc/brush_object.h"
#include "dc/device_context.h"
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
  const RECT bound = SurfaceBound(dc);
  const int64_t left = topLeft.x > bound.left ? topLeft.x : bound.left;
  const int64_t top = topLeft.y > bound.top ? topLeft.y : bound.top;
  const int64_t right = topLeft.x + width < bound.right ? topLeft.x + width : bound.right;
  const int64_t bottom = topLeft.y + height < bound.bottom ? topLeft.y + height : bound.bottom;
  if (left >= right || top >= bottom) return TRUE;
  FillPatternRect(&fill, static_cast<int32_t>(top), static_cast<int32_t>(bottom),
                  static_cast<int32_t>(left), static_cast<int32_t>(right));
  return TRUE;
}

// Fills the device rectangle (right and bottom exclusive) within the DC's
// clip rectangle and surface. Nothing happens when the filler has no routine.
void FillDeviceRect(const DeviceContext* dc, const RECT& rect, const SpanFiller& filler) {
  if (filler.routine == nullptr) return;
  const RECT r = IntersectRects(rect, DrawableRect(dc));
  if (IsEmptyRect(r)) return;
  filler.routine(PixelAddress(dc, r.left, r.top), static_cast<uint32_t>(r.right - r.left),
                 static_cast<uint32_t>(r.bottom - r.top), static_cast<intptr_t>(dc->pitch),
                 filler.pattern);
}

}  // namespace

GDIAPI BOOL WINAPI PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr || rop != PATCOPY) return FALSE;
  const uint32_t pixelBytes = BytesPerPixel(dc->bitsPerPixel);
  if (pixelBytes >= 5) return FALSE;
  if (pixelBytes == 0) return TRUE;
  const BrushObject* brush = CheckedBrush(dc->hBrush);
  if (dc->brushPixel == kNoBrushPixel && brush != nullptr && brush->style == BS_PATTERN) {
    return FillWithPattern(dc, x, y, width, height, PatternBitmap(brush));
  }
  const DevicePoint topLeft = ToDevice(dc, x, y);
  const int64_t left = topLeft.x;
  const int64_t top = topLeft.y;
  if (width <= 0 || height <= 0) return TRUE;
  const RECT drawable = DrawableRect(dc);
  const int64_t right = left + width;
  const int64_t bottom = top + height;
  if (right <= drawable.left || bottom <= drawable.top || left >= drawable.right ||
      top >= drawable.bottom) {
    return TRUE;
  }
  const RECT rect{static_cast<LONG>(left < drawable.left ? drawable.left : left),
                  static_cast<LONG>(top < drawable.top ? drawable.top : top),
                  static_cast<LONG>(right > drawable.right ? drawable.right : right),
                  static_cast<LONG>(bottom > drawable.bottom ? drawable.bottom : bottom)};
  FillDeviceRect(dc, rect, PrepareSpanFill(dc->bitsPerPixel, dc->brushPixel));
  return TRUE;
}
