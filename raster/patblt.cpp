#include "raster/patblt.h"

#include <cstdint>

#include "dc/bitmap_object.h"
#include "dc/brush_object.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "raster/bitblt.h"
#include "raster/span_fill.h"
#include "runtime/pointer_guard.h"

namespace {

// Whole tiles that lie before `low` along one axis: the walk skips them,
// since they cannot touch the surface.
int64_t TilesBefore(int64_t start, int64_t low, int64_t tile) {
  return start + tile <= low ? (low - start) / tile : 0;
}

// Tiles of the pattern bitmap, each copied from its top-left pixel, laid
// from the rectangle's own top-left corner. Tiles wholly off the surface are
// not visited, so a huge rectangle costs only the tiles that can be seen.
// False when the memory DC that holds the pattern cannot be made.
bool FillWithPattern(const DeviceContext* target, int x, int y, int width, int height,
                     HBITMAP pattern) {
  const BitmapObject* bitmap = CheckedBitmap(pattern);
  if (bitmap == nullptr) return true;
  const int64_t tileWidth = BitmapHeader(bitmap).biWidth;
  const int64_t tileHeight = BitmapRows(bitmap);
  if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) return true;
  HDC memory = CreateCompatibleDC(const_cast<DeviceContext*>(target));
  if (memory == nullptr) return false;
  HGDIOBJ kept = SelectObject(memory, pattern);
  const RECT device = SurfaceBound(target);
  const DevicePoint first = ToLogical(target, device.left, device.top);
  const DevicePoint last = ToLogical(target, device.right, device.bottom);
  const int64_t left = first.x;
  int64_t right = last.x;
  const int64_t top = first.y;
  int64_t bottom = last.y;
  // Tiles are placed with 32-bit logical coordinates.
  const int64_t end = int64_t{INT32_MAX} + 1;
  if (right > end) right = end;
  if (bottom > end) bottom = end;
  const int64_t skippedBands = TilesBefore(y, top, tileHeight);
  const int64_t skippedColumns = TilesBefore(x, left, tileWidth);
  for (int64_t y0 = y + skippedBands * tileHeight, rowsLeft = height - skippedBands * tileHeight;
       rowsLeft > 0 && y0 < bottom; y0 += tileHeight, rowsLeft -= tileHeight) {
    for (int64_t x0 = x + skippedColumns * tileWidth,
                 columnsLeft = width - skippedColumns * tileWidth;
         columnsLeft > 0 && x0 < right; x0 += tileWidth, columnsLeft -= tileWidth) {
      CopyBetweenSurfaces(target, static_cast<int>(x0), static_cast<int>(y0),
                          static_cast<int>(columnsLeft < tileWidth ? columnsLeft : tileWidth),
                          static_cast<int>(rowsLeft < tileHeight ? rowsLeft : tileHeight),
                          AsDc(memory), 0, 0);
    }
  }
  if (kept != nullptr) SelectObject(memory, kept);
  DeleteDC(memory);
  return true;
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
  if (dc == nullptr || rop != kPatCopy) return FALSE;
  const uint32_t pixelBytes = BytesPerPixel(dc->bitsPerPixel);
  if (pixelBytes >= 5) return FALSE;
  if (pixelBytes == 0) return TRUE;
  const BrushObject* brush = HasTag(dc->hBrush, kTagBrush) ? AsBrush(dc->hBrush) : nullptr;
  if (dc->brushPixel == kNoBrushPixel && brush != nullptr && brush->style == kBrushPattern) {
    return FillWithPattern(dc, x, y, width, height, PatternBitmap(brush)) ? TRUE : FALSE;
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
