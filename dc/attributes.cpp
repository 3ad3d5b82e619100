#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"

namespace {

// A mode field keeps the low byte of the argument; the answer is the
// argument with its low byte replaced by the previous mode.
int ExchangeModeByte(uint8_t* field, int mode) {
  const uint32_t previous = *field;
  *field = static_cast<uint8_t>(mode);
  return static_cast<int>((static_cast<uint32_t>(mode) & ~0xFFu) | previous);
}

// A colour attribute keeps its COLORREF and, for drawing, its device pixel
// value; the answer is the previous COLORREF.
COLORREF ExchangeColour(const DeviceContext* dc, COLORREF* field, uint32_t* pixel, COLORREF colour) {
  *pixel = ColourToPixel(dc, colour);
  const COLORREF previous = *field;
  *field = colour;
  return previous;
}

}  // namespace

GDIAPI int WINAPI GetROP2(HDC dc) { return AsDc(dc)->rop2; }
GDIAPI int WINAPI SetROP2(HDC dc, int mode) { return ExchangeModeByte(&AsDc(dc)->rop2, mode); }

GDIAPI int WINAPI GetMapMode(HDC dc) { return AsDc(dc)->mapMode; }
GDIAPI int WINAPI SetMapMode(HDC dc, int mode) { return ExchangeModeByte(&AsDc(dc)->mapMode, mode); }

GDIAPI int WINAPI GetGraphicsMode(HDC dc) { return AsDc(dc)->graphicsMode; }
GDIAPI int WINAPI SetGraphicsMode(HDC dc, int mode) {
  return ExchangeModeByte(&AsDc(dc)->graphicsMode, mode);
}

GDIAPI int WINAPI SetBkMode(HDC dc, int mode) { return ExchangeModeByte(&AsDc(dc)->bkMode, mode); }

GDIAPI int WINAPI SetStretchBltMode(HDC dc, int mode) {
  const int previous = AsDc(dc)->stretchMode;
  AsDc(dc)->stretchMode = static_cast<uint8_t>(mode);
  return previous;
}

GDIAPI COLORREF WINAPI GetBkColor(HDC dc) { return AsDc(dc)->bkColor; }

GDIAPI COLORREF WINAPI SetBkColor(HDC handle, COLORREF colour) {
  DeviceContext* dc = AsDc(handle);
  return ExchangeColour(dc, &dc->bkColor, &dc->bkPixel, colour);
}

GDIAPI COLORREF WINAPI GetTextColor(HDC dc) { return AsDc(dc)->textColor; }

GDIAPI COLORREF WINAPI SetTextColor(HDC handle, COLORREF colour) {
  DeviceContext* dc = AsDc(handle);
  return ExchangeColour(dc, &dc->textColor, &dc->textPixel, colour);
}

GDIAPI UINT WINAPI GetTextAlign(HDC dc) { return AsDc(dc)->textAlign; }

GDIAPI UINT WINAPI SetTextAlign(HDC dc, UINT align) {
  const UINT previous = AsDc(dc)->textAlign;
  AsDc(dc)->textAlign = align;
  return previous;
}
