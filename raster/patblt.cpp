#include "raster/patblt.h"

#include "dc/brush.h"
#include "dc/create_dc.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "raster/bitblt.h"
#include "raster/bitmap_object.h"
#include "raster/span_fill.h"
#include "runtime/pointer_guard.h"

namespace {

int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// Tiles of the pattern bitmap, each copied from its top-left pixel, laid
// from the rectangle's own top-left corner.
void FillWithPattern(HDC target, int x, int y, int width, int height, HBITMAP pattern) {
  const BitmapObject* bitmap = CheckedBitmap(pattern);
  if (bitmap == nullptr) return;
  const int32_t tileWidth = BitmapHeader(bitmap).biWidth;
  const int32_t tileHeight = static_cast<int32_t>(BitmapRows(bitmap));
  if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) return;
  HDC memory = CreateCompatibleDC(target);
  if (memory == nullptr) return;
  HGDIOBJ kept = SelectObject(memory, pattern);
  // Positions are kept in 64 bits so that a rectangle reaching the end of
  // the coordinate range ends the walk instead of wrapping.
  for (int64_t top = y, rowsLeft = height; rowsLeft > 0; top += tileHeight, rowsLeft -= tileHeight) {
    for (int64_t left = x, columnsLeft = width; columnsLeft > 0;
         left += tileWidth, columnsLeft -= tileWidth) {
      BitBlt(target, static_cast<int>(left), static_cast<int>(top),
             static_cast<int>(Smaller(tileWidth, static_cast<int32_t>(columnsLeft))),
             static_cast<int>(Smaller(tileHeight, static_cast<int32_t>(rowsLeft))), memory, 0, 0,
             kSrcCopy);
    }
  }
  if (kept != nullptr) SelectObject(memory, kept);
  DeleteDC(memory);
}

}  // namespace

GDIAPI BOOL WINAPI PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr || rop != kPatCopy) return FALSE;
  const uint32_t fillIndex = (dc->bitsPerPixel == 15 ? 16u : dc->bitsPerPixel) / 8u;
  if (fillIndex >= 5) return FALSE;
  if (fillIndex == 0) return TRUE;
  const BrushObject* brush = HasTag(dc->hBrush, kTagBrush) ? AsBrush(dc->hBrush) : nullptr;
  if (dc->brushPixel == kNoBrushPixel && brush != nullptr && brush->style == kBrushPattern) {
    FillWithPattern(handle, x, y, width, height, PatternBitmap(brush));
    return TRUE;
  }
  const int64_t left = static_cast<int64_t>(x) + dc->viewportOrg.x;
  const int64_t top = static_cast<int64_t>(y) + dc->viewportOrg.y;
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
