#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"

namespace {

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : (value > high ? high : value);
}

// Wrapping addition: offsets are the caller's numbers and must not overflow.
LONG AddWrapping(LONG a, int b) {
  return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

template <typename Pair>
void Report(const Pair& value, Pair* out) {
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
  DeviceContext* dc = AsDc(handle);
  const int32_t column = Clamp(x, 0, dc->width);
  const int32_t row = Clamp(y, 0, dc->height);
  dc->pOrigin = dc->pSurface + static_cast<uint32_t>(row) * dc->pitch +
                ColumnOffset(dc->bitsPerPixel, column);
  return TRUE;
}

GDIAPI void WINAPI _SetDCBitPtr(HDC handle, void* bits) {
  DeviceContext* dc = AsDc(handle);
  dc->pSurface = static_cast<uint8_t*>(bits);
  dc->pOrigin = dc->pSurface;
}

GDIAPI BOOL WINAPI GetDCOrgEx(HDC dc, POINT* origin) {
  *origin = DcOrigin(AsDc(dc));
  return TRUE;
}

GDIAPI BOOL WINAPI GetViewportOrgEx(HDC dc, POINT* origin) {
  *origin = AsDc(dc)->viewportOrg;
  return TRUE;
}

GDIAPI BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
  Report(AsDc(dc)->viewportOrg, old);
  AsDc(dc)->viewportOrg = POINT{x, y};
  return TRUE;
}

GDIAPI BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old) {
  POINT& origin = AsDc(dc)->viewportOrg;
  Report(origin, old);
  origin = POINT{AddWrapping(origin.x, dx), AddWrapping(origin.y, dy)};
  return TRUE;
}

GDIAPI BOOL WINAPI GetViewportExtEx(HDC dc, SIZE* extent) {
  *extent = AsDc(dc)->viewportExt;
  return TRUE;
}

GDIAPI BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, SIZE* old) {
  Report(AsDc(dc)->viewportExt, old);
  AsDc(dc)->viewportExt = SIZE{cx, cy};
  return TRUE;
}

GDIAPI BOOL WINAPI GetWindowOrgEx(HDC dc, POINT* origin) {
  *origin = AsDc(dc)->windowOrg;
  return TRUE;
}

GDIAPI BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
  Report(AsDc(dc)->windowOrg, old);
  AsDc(dc)->windowOrg = POINT{x, y};
  return TRUE;
}

GDIAPI BOOL WINAPI OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old) {
  POINT& origin = AsDc(dc)->windowOrg;
  Report(origin, old);
  origin = POINT{AddWrapping(origin.x, dx), AddWrapping(origin.y, dy)};
  return TRUE;
}

GDIAPI BOOL WINAPI GetWindowExtEx(HDC dc, SIZE* extent) {
  *extent = AsDc(dc)->windowExt;
  return TRUE;
}

GDIAPI BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, SIZE* old) {
  Report(AsDc(dc)->windowExt, old);
  AsDc(dc)->windowExt = SIZE{cx, cy};
  return TRUE;
}

GDIAPI BOOL WINAPI GetWorldTransform(HDC, XFORM*) { return NotImplemented(); }
GDIAPI BOOL WINAPI SetWorldTransform(HDC, const XFORM*) { return NotImplemented(); }
GDIAPI BOOL WINAPI ModifyWorldTransform(HDC, const XFORM*, DWORD) { return NotImplemented(); }

GDIAPI BOOL WINAPI DPtoLP(HDC, POINT*, int) { return FALSE; }
