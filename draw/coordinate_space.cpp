/*
 * Keeps the two kinds of origin of a DC. The DC origin is an address inside the surface, set from
 * a clamped pixel position or reset along with the bits. The viewport and window origins and
 * extents are plain pairs of numbers, read and written by shared helpers that take a pointer to
 * the member concerned. Each setter refreshes the drawing state after its change. World transforms
 * and DPtoLP only report failure.
 */
#include "dc/device_context.h"
#include "dc/drawing_state.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"

namespace {

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : (value > high ? high : value);
}

// Wrapping addition: offsets are the caller's numbers and must not overflow.
LONG AddWrapping(LONG a, int b) {
  // Unsigned addition wraps where signed overflow would be undefined: 2147483647 plus 1 gives
  // -2147483648.
  return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

template <typename Pair>
void Report(const Pair& value, Pair* out) {
  // Callers may pass null when they have no use for the old value.
  if (out != nullptr) *out = value;
}

BOOL NotImplemented() {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return FALSE;
}

}  // namespace

// The origin is held only as an address, so it is kept within the surface's
// extent: an origin before the first byte, or more than a row to the right,
// could not be told back from the address, and at 24 bits per pixel it could
// land between pixels and let a drawing overrun the surface's last byte.
GDIAPI BOOL WINAPI SetDCOrgEx(HDC handle, int x, int y) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  // Both limits are allowed values: on a surface 640 wide, x = 700 gives column 640, one past the
  // last pixel, and x = -5 gives 0.
  const int32_t column = Clamp(x, 0, dc->width);
  const int32_t row = Clamp(y, 0, dc->height);
  // Counted from pSurface and not from the present pOrigin, so repeated calls do not add up.
  dc->pOrigin = dc->pSurface + static_cast<uint32_t>(row) * dc->pitch +
                ColumnOffset(dc->bitsPerPixel, column);
  RefreshDrawingState(dc);
  return TRUE;
}

GDIAPI void WINAPI _SetDCBitPtr(HDC handle, void* bits) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return;
  dc->pSurface = static_cast<uint8_t*>(bits);
  // The origin goes to the new first byte, which undoes an earlier SetDCOrgEx. Size, pitch and
  // depth stay, so the new bits must have the same layout as the old ones.
  dc->pOrigin = dc->pSurface;
  RefreshDrawingState(dc);
}

GDIAPI BOOL WINAPI GetDCOrgEx(HDC handle, POINT* origin) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  *origin = DcOrigin(dc);
  return TRUE;
}

namespace {

template <typename Pair>
BOOL GetPair(HDC handle, Pair DeviceContext::*field, Pair* out) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  *out = dc->*field;
  return TRUE;
}

template <typename Pair>
BOOL SetPair(HDC handle, Pair DeviceContext::*field, Pair value, Pair* old) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  // Must come before the store, which overwrites the old value.
  Report(dc->*field, old);
  dc->*field = value;
  RefreshDrawingState(dc);
  return TRUE;
}

BOOL OffsetPoint(HDC handle, POINT DeviceContext::*field, int dx, int dy, POINT* old) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return FALSE;
  POINT& origin = dc->*field;
  // The reference points into the DC itself, so the old value has to be copied out before the
  // assignment below.
  Report(origin, old);
  origin = POINT{AddWrapping(origin.x, dx), AddWrapping(origin.y, dy)};
  RefreshDrawingState(dc);
  return TRUE;
}

}  // namespace

GDIAPI BOOL WINAPI GetViewportOrgEx(HDC dc, POINT* origin) {
  return GetPair(dc, &DeviceContext::viewportOrg, origin);
}

GDIAPI BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
  return SetPair(dc, &DeviceContext::viewportOrg, POINT{x, y}, old);
}

GDIAPI BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old) {
  return OffsetPoint(dc, &DeviceContext::viewportOrg, dx, dy, old);
}

GDIAPI BOOL WINAPI GetViewportExtEx(HDC dc, SIZE* extent) {
  return GetPair(dc, &DeviceContext::viewportExt, extent);
}

GDIAPI BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, SIZE* old) {
  return SetPair(dc, &DeviceContext::viewportExt, SIZE{cx, cy}, old);
}

GDIAPI BOOL WINAPI GetWindowOrgEx(HDC dc, POINT* origin) {
  return GetPair(dc, &DeviceContext::windowOrg, origin);
}

GDIAPI BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
  return SetPair(dc, &DeviceContext::windowOrg, POINT{x, y}, old);
}

GDIAPI BOOL WINAPI OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old) {
  return OffsetPoint(dc, &DeviceContext::windowOrg, dx, dy, old);
}

GDIAPI BOOL WINAPI GetWindowExtEx(HDC dc, SIZE* extent) {
  return GetPair(dc, &DeviceContext::windowExt, extent);
}

GDIAPI BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, SIZE* old) {
  return SetPair(dc, &DeviceContext::windowExt, SIZE{cx, cy}, old);
}

// The world transform calls fail for every handle without looking at it.
GDIAPI BOOL WINAPI GetWorldTransform(HDC, XFORM*) { return NotImplemented(); }
GDIAPI BOOL WINAPI SetWorldTransform(HDC, const XFORM*) { return NotImplemented(); }
GDIAPI BOOL WINAPI ModifyWorldTransform(HDC, const XFORM*, DWORD) { return NotImplemented(); }

// The points stay as they were, and no last error is set.
GDIAPI BOOL WINAPI DPtoLP(HDC, POINT*, int) { return FALSE; }
