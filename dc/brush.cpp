/*
 * Makes solid and pattern brushes as records of the private heap, and reads or changes the colour
 * of the solid brush a DC holds. The brush record keeps the colour and the DC keeps its pixel
 * value, so a change of colour writes both.
 */
#include "dc/records/brush_object.h"

#include "dc/records/bitmap_object.h"
#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "dc/object_uses.h"
#include "exports/gdi32.h"
#include "runtime/private_heap.h"

namespace {

HBRUSH NewBrush(uint32_t style, uint32_t value) {
  BrushObject* brush = static_cast<BrushObject*>(AllocRecord(sizeof(BrushObject), kObjectRecord));
  if (brush == nullptr) return nullptr;
  brush->tag = kTagBrush;
  brush->style = style;
  brush->value = value;
  brush->users = 0;
  return brush;
}

// A pattern brush answers null too: its value is a bitmap handle, which must not be read or
// overwritten as a colour.
BrushObject* SolidBrushOf(const DeviceContext* dc) {
  BrushObject* brush = HeldBrush(dc->hBrush);
  return brush != nullptr && brush->style == BS_SOLID ? brush : nullptr;
}

}  // namespace

GDIAPI HBRUSH WINAPI CreateSolidBrush(COLORREF colour) { return NewBrush(BS_SOLID, colour); }

// The brush holds its bitmap: deleting the bitmap leaves it to the brush,
// which frees it when it goes itself.
GDIAPI HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
  const BitmapObject* pattern = CheckedBitmap(bitmap);
  if (pattern == nullptr || pattern->deleted) return nullptr;
  HBRUSH brush = NewBrush(BS_PATTERN, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bitmap)));
  // Only a brush that was made takes a use of the bitmap, so a failed allocation leaves nothing to
  // undo.
  if (brush != nullptr) AddPatternUse(bitmap);
  return brush;
}

GDIAPI COLORREF WINAPI SetDCBrushColor(HDC handle, COLORREF colour) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  BrushObject* brush = SolidBrushOf(dc);
  if (brush == nullptr) return 0;
  const COLORREF old = brush->value;
  brush->value = colour;
  // On a 16-bit DC red, 0x0000FF, becomes pixel 0xF800.
  dc->brushPixel = ColourToPixel(dc, colour);
  return old;
}

GDIAPI COLORREF WINAPI GetDCBrushColor(HDC handle) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return CLR_INVALID;
  const BrushObject* brush = SolidBrushOf(dc);
  return brush != nullptr ? brush->value : 0;
}
