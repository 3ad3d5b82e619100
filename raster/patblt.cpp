#include "raster/patblt.h"

#include <cstdint>

#include "dc/records/brush_object.h"
#include "dc/dc_surface.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "raster/kernels/pattern_fill.h"
#include "raster/kernels/span_fill.h"
#include "runtime/pointer_guard.h"

namespace {

// Tiles of the pattern laid from the rectangle's corner. The clip rectangle
// does not limit them, only the surface does.
BOOL FillWithPattern(const DeviceContext* dc, int x, int y, int width, int height, HBITMAP pattern) {
  const DevicePoint topLeft = ToDevice(dc, x, y);
  PatternFill fill;
  if (!StartDcPatternFill(&fill, dc, pattern, topLeft.x, topLeft.y, width, height)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  const RECT r = RectWithin(topLeft, width, height, SurfaceBound(dc));
  if (IsEmptyRect(r)) return TRUE;
  FillPatternRect(&fill, r.top, r.bottom, r.left, r.right);
  return TRUE;
}

// Any rectangle, on any DC, clipped in device coordinates: rare, so made for
// size.
__attribute__((noinline, cold)) BOOL FillSolidOfAnyRect(const DeviceContext* dc, int x, int y, int width, int height) {
  const RECT r = RectWithin(ToDevice(dc, x, y), width, height, DrawableRect(dc));
  if (IsEmptyRect(r)) return TRUE;
  const SpanFiller& filler = PrepareSpanFill(dc->bitsPerPixel, dc->brushPixel);
  filler.routine(PixelAddress(dc, r.left, r.top), static_cast<uint32_t>(r.right - r.left),
                 static_cast<uint32_t>(r.bottom - r.top), static_cast<intptr_t>(dc->pitch), filler.pattern);
  return TRUE;
}

// The fill of a DC that is not narrow, of a depth without solid fills, or
// with a pattern brush.
__attribute__((noinline, cold)) BOOL FillOnAnyDc(const DeviceContext* dc, int x, int y, int width, int height) {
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
  return FillSolidOfAnyRect(dc, x, y, width, height);
}

// The brush over the rectangle within the DC's clip rectangle and surface.
// The common fill, a solid brush on a narrow DC, is clipped in logical
// coordinates, where the kept drawable rectangle lies within 2^29 of zero,
// and addressed from the logical origin; a rectangle whose far corner leaves
// the 32-bit range takes the 64-bit rules. An empty rectangle (width or
// height 0 or less included) ends up with nothing to fill. Kept in line in
// both callers: the fixed cost is most of a small fill's.
inline __attribute__((always_inline)) BOOL FillRectWithBrush(const DeviceContext* dc, int x, int y,
                                                             int width, int height) {
  const DrawingState& state = dc->drawing;
  if (state.solidFillBytes == 0 || dc->brushPixel == kNoBrushPixel) return FillOnAnyDc(dc, x, y, width, height);
  int32_t right, bottom;
  if (__builtin_add_overflow(x, width, &right) || __builtin_add_overflow(y, height, &bottom)) {
    return FillSolidOfAnyRect(dc, x, y, width, height);
  }
  const LogicalSpan& drawable = state.drawableSpan;
  const int32_t spanLeft = static_cast<int32_t>(drawable.left);
  const int32_t spanTop = static_cast<int32_t>(drawable.top);
  const int32_t spanRight = spanLeft + static_cast<int32_t>(drawable.width);
  const int32_t spanBottom = spanTop + static_cast<int32_t>(drawable.height);
  const int32_t left = x > spanLeft ? x : spanLeft;
  const int32_t top = y > spanTop ? y : spanTop;
  if (right > spanRight) right = spanRight;
  if (bottom > spanBottom) bottom = spanBottom;
  if (left >= right || top >= bottom) return TRUE;
  // The fill's own bytes per pixel are the DC's: read where they are needed,
  // they take no register.
  const SpanFiller& filler = PrepareSpanFill(dc->bitsPerPixel, dc->brushPixel);
  uint8_t* first = reinterpret_cast<uint8_t*>(state.logicalOrigin + static_cast<uint32_t>(top) * dc->pitch +
                                              static_cast<uint32_t>(left) * filler.pattern.pixelBytes);
  FillRowsWith(filler, first, static_cast<uint32_t>(right - left), static_cast<uint32_t>(bottom - top),
               static_cast<intptr_t>(dc->pitch));
  return TRUE;
}

// Any handle and operation, with the pointer hidden when there is one to
// hide.
__attribute__((noinline, regparm(0))) BOOL PatBltOfAnyHandle(HDC handle, int x, int y, int width, int height,
                                                             DWORD rop) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr || rop != PATCOPY) return FALSE;
  return FillWithBrush(dc, x, y, width, height);
}

}  // namespace

// The common case is tried in line: no pointer to hide, a DC in its home
// slot of the live-record set, PATCOPY. The two tests stand apart rather than
// as the one lookup of IsUnguardedDcAtHome, which SetPixel uses: here that
// lookup leaves the compiler one register short, 2-3 instructions a call.
GDIAPI BOOL WINAPI PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  if (__builtin_expect(PointerNeedsHiding() || !IsLiveRecordAtHome(handle, kDcRecord) || rop != PATCOPY, 0)) {
    return PatBltOfAnyHandle(handle, x, y, width, height, rop);
  }
  return FillRectWithBrush(AsDc(handle), x, y, width, height);
}

BOOL FillWithBrush(const DeviceContext* dc, int x, int y, int width, int height) {
  return FillRectWithBrush(dc, x, y, width, height);
}
