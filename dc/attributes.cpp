#include "dc/attributes.h"

#include "dc/colour_conversion.h"
#include "exports/gdi32.h"

namespace {

// A mode field keeps the low byte of the argument; the answer is the
// argument with its low byte replaced by the previous mode. Every mode the
// constants define is below 256, and for those the answer is simply the
// previous mode.
int ExchangeModeByte(uint8_t* field, int mode) {
  const uint32_t previous = *field;
  *field = static_cast<uint8_t>(mode);
  // For a mode below 256 this is just the previous mode. Setting 0x107 over 13 stores 7 and
  // answers 0x10D.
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

// The mode fields answer 0 for a handle that is not a DC.
int ModeOf(HDC handle, uint8_t DeviceContext::*field) {
  const DeviceContext* dc = CheckedDc(handle);
  return dc != nullptr ? dc->*field : 0;
}

// The member pointer selects the field, so one body serves every mode whose setter answers in the
// ExchangeModeByte form.
int ExchangeModeOf(HDC handle, uint8_t DeviceContext::*field, int mode) {
  DeviceContext* dc = CheckedDc(handle);
  return dc != nullptr ? ExchangeModeByte(&(dc->*field), mode) : 0;
}

// Failure is CLR_INVALID and not 0, because 0 is a real colour, black.
COLORREF ColourOf(HDC handle, COLORREF DeviceContext::*field) {
  const DeviceContext* dc = CheckedDc(handle);
  return dc != nullptr ? dc->*field : CLR_INVALID;
}

}  // namespace

COLORREF ExchangeBkColour(DeviceContext* dc, COLORREF colour) {
  return ExchangeColour(dc, &dc->bkColor, &dc->bkPixel, colour);
}

COLORREF ExchangeTextColour(DeviceContext* dc, COLORREF colour) {
  return ExchangeColour(dc, &dc->textColor, &dc->textPixel, colour);
}

GDIAPI int WINAPI GetROP2(HDC dc) { return ModeOf(dc, &DeviceContext::rop2); }
GDIAPI int WINAPI SetROP2(HDC dc, int mode) { return ExchangeModeOf(dc, &DeviceContext::rop2, mode); }

GDIAPI int WINAPI GetMapMode(HDC dc) { return ModeOf(dc, &DeviceContext::mapMode); }
GDIAPI int WINAPI SetMapMode(HDC dc, int mode) {
  return ExchangeModeOf(dc, &DeviceContext::mapMode, mode);
}

GDIAPI int WINAPI GetGraphicsMode(HDC dc) { return ModeOf(dc, &DeviceContext::graphicsMode); }
GDIAPI int WINAPI SetGraphicsMode(HDC dc, int mode) {
  return ExchangeModeOf(dc, &DeviceContext::graphicsMode, mode);
}

GDIAPI int WINAPI SetBkMode(HDC dc, int mode) { return ExchangeModeOf(dc, &DeviceContext::bkMode, mode); }

// Unlike the other mode setters, the answer is the previous mode alone, with
// none of the argument's bits: the stretch mode has no getter, so this answer
// is the one way a caller reads the mode back to restore it later. Nothing
// here stretches by it; the byte is kept only to be given back.
GDIAPI int WINAPI SetStretchBltMode(HDC handle, int mode) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return 0;
  const int previous = dc->stretchMode;
  dc->stretchMode = static_cast<uint8_t>(mode);
  return previous;
}

GDIAPI COLORREF WINAPI GetBkColor(HDC dc) { return ColourOf(dc, &DeviceContext::bkColor); }

GDIAPI COLORREF WINAPI SetBkColor(HDC handle, COLORREF colour) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  return ExchangeBkColour(dc, colour);
}

GDIAPI COLORREF WINAPI GetTextColor(HDC dc) { return ColourOf(dc, &DeviceContext::textColor); }

GDIAPI COLORREF WINAPI SetTextColor(HDC handle, COLORREF colour) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  return ExchangeTextColour(dc, colour);
}

GDIAPI UINT WINAPI GetTextAlign(HDC handle) {
  const DeviceContext* dc = CheckedDc(handle);
  // An alignment of 0 is valid (left and top), so a bad handle needs a different answer.
  return dc != nullptr ? dc->textAlign : GDI_ERROR;
}

GDIAPI UINT WINAPI SetTextAlign(HDC handle, UINT align) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return GDI_ERROR;
  const UINT previous = dc->textAlign;
  dc->textAlign = align;
  return previous;
}
