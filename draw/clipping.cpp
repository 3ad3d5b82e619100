/*
 * Reads and changes the single clip rectangle of a DC. Changes go through ClipTo, which stores the
 * rectangle, refreshes the drawing state and answers the region kind. A DC counts as unclipped
 * when its rectangle equals the surface exactly, so no separate flag is kept.
 */
#include "dc/device_context.h"
#include "dc/drawing_state.h"
#include "dc/records/region_object.h"
#include "exports/gdi32.h"

namespace {

RECT WholeSurface(const DeviceContext* dc) { return RECT{0, 0, dc->width, dc->height}; }

bool IsWholeSurface(const DeviceContext* dc) {
  const RECT& c = dc->clipRect;
  return c.left == 0 && c.top == 0 && c.right == dc->width && c.bottom == dc->height;
}

// NULLREGION when the DC is unclipped, SIMPLEREGION for any other rectangle.
int GetClipKind(const DeviceContext* dc) { return IsWholeSurface(dc) ? NULLREGION : SIMPLEREGION; }

int ClipTo(DeviceContext* dc, const RECT& clip) {
  dc->clipRect = clip;
  RefreshDrawingState(dc);
  return GetClipKind(dc);
}

}  // namespace

GDIAPI int WINAPI SelectClipRgn(HDC handle, HRGN region) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  // A null region lifts the clipping by setting the rectangle to the full surface.
  if (region == nullptr) return ClipTo(dc, WholeSurface(dc));
  const RegionObject* source = CheckedRectRegion(region);
  if (source == nullptr) return ERROR;
  return ClipTo(dc, source->rect);
}

GDIAPI int WINAPI GetClipRgn(HDC handle, HRGN region) {
  const DeviceContext* dc = CheckedDc(handle);
  RegionObject* target = CheckedRegion(region);
  if (dc == nullptr || target == nullptr) return -1;
  target->kind = kRegionRectangle;
  target->rect = dc->clipRect;
  // The region receives the rectangle in both cases; 0 only tells that it is the whole surface.
  return IsWholeSurface(dc) ? 0 : 1;
}

GDIAPI int WINAPI OffsetClipRgn(HDC handle, int dx, int dy) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  RECT moved = dc->clipRect;
  MoveRect(&moved, dx, dy);
  // Nothing here cuts the result to the surface: on one 640 wide, 0..640 moved by 10 becomes
  // 10..650 and counts as clipped.
  return ClipTo(dc, moved);
}

// An intersection that is empty leaves an empty clip rectangle at its
// left and top, so that clipping everything away draws nothing.
GDIAPI int WINAPI IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  const RECT meet = IntersectRects(dc->clipRect, RECT{left, top, right, bottom});
  // An inverted result is folded to zero size: {200, 0, 100, 50} is stored as {200, 0, 200, 0}.
  if (meet.right < meet.left || meet.bottom < meet.top) {
    ClipTo(dc, RECT{meet.left, meet.top, meet.left, meet.top});
    return NULLREGION;
  }
  return ClipTo(dc, meet);
}

GDIAPI int WINAPI ExcludeClipRect(HDC, int, int, int, int) { return ERROR; }

GDIAPI int WINAPI GetClipBox(HDC handle, RECT* out) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  *out = dc->clipRect;
  // Judged by the rectangle alone, not against the surface as GetClipKind does.
  return GetRectKind(dc->clipRect);
}
