#include "raster/pixel_access.h"

#include "dc/color_conversion.h"
#include "exports/gdi32.h"
#include "raster/pixel_formats.h"
#include "runtime/pointer_guard.h"

namespace {

inline bool OnSurface(const DeviceContext* dc, int32_t x, int32_t y) {
  if (dc->pOrigin == dc->pSurface) {
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(dc->width) &&
           static_cast<uint32_t>(y) < static_cast<uint32_t>(dc->height);
  }
  return InsideRect(SurfaceBound(dc), x, y);
}

// The device point of a logical point; false when it falls outside the
// 32-bit coordinate range.
inline bool DevicePoint(const DeviceContext* dc, int32_t x, int32_t y, POINT* device) {
  return !__builtin_add_overflow(x, dc->viewportOrg.x, &device->x) &&
         !__builtin_add_overflow(y, dc->viewportOrg.y, &device->y);
}

// The colour a stored pixel value stands for, as GetPixel answers it, or
// CLR_INVALID at depths without single-pixel access and for an index beyond
// the colour table. An index answers its table entry as a COLORREF: a
// palette slot as it stands, flags included; a bitmap's RGBQUAD entry with
// red and blue exchanged.
inline COLORREF PixelColour(const DeviceContext* dc, uint32_t pixel) {
  switch (dc->bitsPerPixel) {
    case 8: {
      const uint32_t index = pixel & 0xFFu;
      if (index >= DcColorTableEntries(dc)) return CLR_INVALID;
      return DcColorTableEntry(dc, index);
    }
    case 15: return RgbQuadToColorRef(ExpandRgb555(pixel & 0xFFFFu));
    case 16: return RgbQuadToColorRef(ExpandRgb565(pixel & 0xFFFFu));
    case 24:
    case 32: return RgbQuadToColorRef(pixel & 0xFFFFFFu);
    default: return CLR_INVALID;
  }
}

inline uint32_t LoadPixel(const DeviceContext* dc, POINT p) {
  const uint8_t* at = PixelAddress(dc, p.x, p.y);
  switch (dc->bitsPerPixel) {
    case 8: return Stored8::Load(at);
    case 15:
    case 16: return Stored16::Load(at);
    case 24: return Stored24::Load(at);
    case 32: return Stored32::Load(at);
    default: return 0;
  }
}

inline bool StorePixel(const DeviceContext* dc, POINT p, uint32_t pixel) {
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

inline bool WritePixelHere(const DeviceContext* dc, int32_t x, int32_t y, uint32_t pixel) {
  POINT p;
  if (!DevicePoint(dc, x, y, &p) || !InsideClip(dc, p.x, p.y) || !OnSurface(dc, p.x, p.y)) {
    return false;
  }
  return StorePixel(dc, p, pixel);
}

// ColorToPixel, with its direct-colour case done in line: the pixel of a
// plain colour above 8 bits per pixel needs no table.
inline uint32_t DevicePixel(const DeviceContext* dc, COLORREF colour) {
  if (dc->bitsPerPixel <= 8 || (colour >> 24) == 1u) return ColorToPixel(dc, colour);
  const uint32_t c = ColorRefToRgbQuad(colour);
  if (dc->bitsPerPixel == 15) return PackRgb555(c);
  if (dc->bitsPerPixel == 16) return PackRgb565(c);
  return c;
}

}  // namespace

bool WritePixel(const DeviceContext* dc, int32_t x, int32_t y, uint32_t pixel) {
  return WritePixelHere(dc, x, y, pixel);
}

// Answers the colour the pixel now holds, as GetPixel would read it, or
// CLR_INVALID when nothing was written.
GDIAPI COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  const uint32_t pixel = DevicePixel(dc, colour);
  if (!WritePixelHere(dc, x, y, pixel)) return CLR_INVALID;
  return PixelColour(dc, pixel);
}

GDIAPI COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  POINT p;
  if (dc == nullptr || !DevicePoint(dc, x, y, &p) || !OnSurface(dc, p.x, p.y)) return CLR_INVALID;
  return PixelColour(dc, LoadPixel(dc, p));
}
