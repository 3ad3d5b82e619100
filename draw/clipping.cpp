/*
 * Carries out the clip calls on the single rectangle in the DC's clipRect. Functions that change
 * it store the new rectangle and mostly answer through GetClipKind, which counts a rectangle
 * exactly equal to the surface as no clip.
 */
#include "dc/device_context.h"
#include "dc/region_object.h"
#include "exports/gdi32.h"

namespace {

RECT WholeSurface(const DeviceContext* dc) { return RECT{0, 0, dc->width, dc->height}; }

bool IsWholeSurface(const DeviceContext* dc) {
  // The match must be exact: on a 640 by 480 surface, {0, 0, 641, 480} counts as a clip although
  // it hides nothing.
  const RECT& c = dc->clipRect;
  return c.left == 0 && c.top == 0 && c.right == dc->width && c.bottom == dc->height;
}

// NULLREGION when the DC is unclipped, SIMPLEREGION for any other rectangle.
int GetClipKind(const DeviceContext* dc) { return IsWholeSurface(dc) ? NULLREGION : SIMPLEREGION; }

}  // namespace

GDIAPI int WINAPI SelectClipRgn(HDC handle, HRGN region) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  if (region == nullptr) {
    dc->clipRect = WholeSurface(dc);
    return GetClipKind(dc);
  }
  const RegionObject* source = CheckedRectRegion(region);
  if (source == nullptr) return ERROR;
  // The rectangle is copied, so the region may be changed or deleted afterwards without affecting
  // the DC.
  dc->clipRect = source->rect;
  return GetClipKind(dc);
}

GDIAPI int WINAPI GetClipRgn(HDC handle, HRGN region) {
  const DeviceContext* dc = CheckedDc(handle);
  // A region of any kind will do as the target, because its kind and rectangle are both
  // overwritten.
  RegionObject* target = CheckedRegion(region);
  if (dc == nullptr || target == nullptr) return -1;
  target->kind = kRegionRectangle;
  target->rect = dc->clipRect;
  return IsWholeSurface(dc) ? 0 : 1;
}

GDIAPI int WINAPI OffsetClipRgn(HDC handle, int dx, int dy) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  MoveRect(&dc->clipRect, dx, dy);
  return GetClipKind(dc);
}

// An intersection that is empty leaves an empty clip rectangle at its
// left and top, so that clipping everything away draws nothing.
GDIAPI int WINAPI IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  const RECT meet = IntersectRects(dc->clipRect, RECT{left, top, right, bottom});
  // Clipping {0, 0, 100, 100} to {150, 20, 200, 50} meets at {150, 20, 100, 50}; right lies before
  // left, so {150, 20, 150, 20} is stored.
  if (meet.right < meet.left || meet.bottom < meet.top) {
    dc->clipRect = RECT{meet.left, meet.top, meet.left, meet.top};
    return NULLREGION;
  }
  dc->clipRect = meet;
  return GetClipKind(dc);
}

GDIAPI int WINAPI ExcludeClipRect(HDC, int, int, int, int) { return ERROR; }

GDIAPI int WINAPI GetClipBox(HDC handle, RECT* out) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return ERROR;
  *out = dc->clipRect;
  // NULLREGION means an empty box here, whereas from GetClipKind it means an unclipped DC.
  return GetRectKind(dc->clipRect);
}
