#include "raster/pixel_access.h"

#include "dc/color_conversion.h"
#include "raster/pixel_formats.h"
#include "raster/surface_bound.h"
#include "runtime/pointer_guard.h"

namespace {

bool OnSurface(const DeviceContext* dc, int32_t x, int32_t y) {
  return InsideRect(QuickSurfaceBound(dc), x, y);
}

bool DevicePoint(const DeviceContext* dc, int32_t x, int32_t y, POINT* device) {
  const int64_t dx = static_cast<int64_t>(x) + dc->viewportOrg.x;
  const int64_t dy = static_cast<int64_t>(y) + dc->viewportOrg.y;
  if (dx != static_cast<int32_t>(dx) || dy != static_cast<int32_t>(dy)) return false;
  *device = POINT{static_cast<LONG>(dx), static_cast<LONG>(dy)};
  return OnSurface(dc, device->x, device->y);
}

// The colour of the device pixel at a point on the surface, or CLR_INVALID
// at depths without single-pixel access and for an index beyond the colour
// table.
COLORREF ReadPixel(const DeviceContext* dc, POINT p) {
  const uint8_t* at = PixelAddress(dc, p.x, p.y);
  switch (dc->bitsPerPixel) {
    case 8: {
      if (dc->pColorTable == nullptr || *at >= DcColorTableEntries(dc)) return CLR_INVALID;
      return LoadU32(static_cast<const uint8_t*>(dc->pColorTable) + 4u * *at);
    }
    case 15: return RgbQuadToColorRef(ExpandRgb555(Stored16::Load(at)));
    case 16: return RgbQuadToColorRef(ExpandRgb565(Stored16::Load(at)));
    case 24: return RgbQuadToColorRef(Stored24::Load(at));
    case 32: return RgbQuadToColorRef(Stored32::Load(at) & 0xFFFFFFu);
    default: return CLR_INVALID;
  }
}

bool StorePixel(const DeviceContext* dc, POINT p, uint32_t pixel) {
  uint8_t* at = PixelAddress(dc, p.x, p.y);
  switch (dc->bitsPerPixel) {
    case 8: Stored8::Store(at, pixel); return true;
    case 15:
    case 16: Stored16::Store(at, pixel); return true;
    case 24: Stored24::Store(at, pixel); return true;
    case 32: Stored32::Store(at, pixel); return true;
    default: return false;
  }
}

}  // namespace

bool WritePixel(const DeviceContext* dc, int32_t x, int32_t y, uint32_t pixel) {
  POINT p;
  if (!DevicePoint(dc, x, y, &p) || !InsideClip(dc, p.x, p.y)) return false;
  return StorePixel(dc, p, pixel);
}

// Answers the colour the pixel now holds, as GetPixel reads it, or
// CLR_INVALID when nothing was written.
GDIAPI COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  if (!WritePixel(dc, x, y, ColorToPixel(dc, colour))) return CLR_INVALID;
  return ReadPixel(dc, ToDevice(dc, x, y));
}

GDIAPI COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  POINT p;
  if (dc == nullptr || !DevicePoint(dc, x, y, &p)) return CLR_INVALID;
  return ReadPixel(dc, p);
}
