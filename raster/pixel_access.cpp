#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "raster/pixel_formats.h"
#include "runtime/pointer_guard.h"

namespace {

// The colour a stored pixel value stands for, as GetPixel answers it, or
// CLR_INVALID at depths without single-pixel access. An index answers its
// table entry as a COLORREF: a palette slot as it stands, flags included; a
// bitmap's RGBQUAD entry with red and blue exchanged; black beyond the table.
inline COLORREF PixelColour(const DeviceContext* dc, uint32_t pixel) {
  switch (dc->bitsPerPixel) {
    case 8: return DcColourTableEntry(dc, pixel & 0xFFu);
    case 15: return RgbQuadToColorRef(ExpandRgb555(pixel & 0xFFFFu));
    case 16: return RgbQuadToColorRef(ExpandRgb565(pixel & 0xFFFFu));
    case 24:
    case 32: return RgbQuadToColorRef(pixel & 0xFFFFFFu);
    default: return CLR_INVALID;
  }
}

inline uint32_t LoadPixel(const DeviceContext* dc, int32_t x, int32_t y) {
  // Each case knows the depth, so the address folds to its form.
  switch (dc->bitsPerPixel) {
    case 8: return Stored8::Load(PixelAddress(dc, x, y));
    case 15:
    case 16: return Stored16::Load(PixelAddress(dc, x, y));
    case 24: return Stored24::Load(PixelAddress(dc, x, y));
    case 32: return Stored32::Load(PixelAddress(dc, x, y));
    default: return 0;
  }
}

inline bool StorePixel(const DeviceContext* dc, int32_t x, int32_t y, uint32_t pixel) {
  switch (dc->bitsPerPixel) {
    case 8: Stored8::Store(PixelAddress(dc, x, y), pixel); return true;
    case 15:
    case 16: Stored16::Store(PixelAddress(dc, x, y), pixel); return true;
    case 24: Stored24::Store(PixelAddress(dc, x, y), pixel); return true;
    case 32: Stored32::Store(PixelAddress(dc, x, y), pixel); return true;
    default: return false;
  }
}

inline bool WritePixel(const DeviceContext* dc, int32_t x, int32_t y, uint32_t pixel) {
  int32_t dx, dy;
  if (!ToDevice32(dc, x, y, &dx, &dy) || !InsideRect(dc->clipRect, dx, dy) || !OnSurface(dc, dx, dy)) {
    return false;
  }
  return StorePixel(dc, dx, dy, pixel);
}

// ColourToPixel, with its direct-colour case done in line: the pixel of a
// plain colour above 8 bits per pixel needs no table.
inline uint32_t DevicePixel(const DeviceContext* dc, COLORREF colour) {
  if (dc->bitsPerPixel <= 8 || (colour >> 24) == 1u) return ColourToPixel(dc, colour);
  const uint32_t c = ColorRefToRgbQuad(colour);
  if (dc->bitsPerPixel == 15) return PackRgb555(c);
  if (dc->bitsPerPixel == 16) return PackRgb565(c);
  return c;
}

}  // namespace

// Answers the colour the pixel now holds, as GetPixel would read it, or
// CLR_INVALID when nothing was written.
GDIAPI COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  const uint32_t pixel = DevicePixel(dc, colour);
  if (!WritePixel(dc, x, y, pixel)) return CLR_INVALID;
  return PixelColour(dc, pixel);
}

GDIAPI COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
  PointerGuard guard;
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  int32_t dx, dy;
  if (!ToDevice32(dc, x, y, &dx, &dy) || !OnSurface(dc, dx, dy)) return CLR_INVALID;
  return PixelColour(dc, LoadPixel(dc, dx, dy));
}
