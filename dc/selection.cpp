/*
 * Swaps objects in and out of a DC and keeps the fields that drawing reads in step with them.
 * SelectObject checks the DC handle, goes by the object's tag and passes bitmaps and brushes to
 * helpers that also update derived fields, while pens and fonts only change their handle. Palettes
 * come in through SelectPaletteInto instead. A new surface or colour table ends in
 * RefreshDrawingState.
 */
#include "dc/selection.h"

#include "dc/records/brush_object.h"
#include "dc/colour_conversion.h"
#include "dc/dc_surface.h"
#include "dc/drawing_state.h"
#include "dc/object_uses.h"
#include "exports/gdi32.h"

namespace {

HGDIOBJ SelectBitmap(DeviceContext* dc, HBITMAP bitmap) {
  // A DC with a null hBitmap takes no bitmap, so its surface cannot be replaced from here.
  if (dc->hBitmap == nullptr) return nullptr;
  HBITMAP old = ExchangeUse(&dc->hBitmap, bitmap);
  // This second field has a use of its own; only the handle that left hBitmap is answered.
  ExchangeUse(&dc->hSurfaceBitmap, bitmap);
  ApplyBitmapSurface(dc, AsBitmap(bitmap));
  return old;
}

}  // namespace

HGDIOBJ SelectBrush(DeviceContext* dc, HBRUSH handle) {
  HBRUSH old = ExchangeUse(&dc->hBrush, handle);
  const BrushObject* brush = AsBrush(handle);
  // Any style but BS_SOLID leaves kNoBrushPixel, which makes FillPolygonFan look at the brush
  // itself.
  dc->brushPixel = brush->style == BS_SOLID ? ColourToPixel(dc, brush->value) : kNoBrushPixel;
  return old;
}

HPALETTE SelectPaletteInto(DeviceContext* dc, PaletteObject* palette) {
  HPALETTE previous = ExchangeUse(&dc->hPalette, palette);
  dc->pColorTable = palette->entries;
  dc->colourTableEntries = palette->entryCount;
  RefreshDrawingState(dc);
  return previous;
}

void ApplyBitmapSurface(DeviceContext* dc, const BitmapObject* bitmap) {
  const Surface surface = BitmapSurface(bitmap);
  dc->height = surface.height;
  if (surface.bottomUp) {
    dc->flags |= kDcFlagBottomUp;
  } else {
    // Without this the flag of a bottom-up bitmap would outlive its selection.
    dc->flags &= ~kDcFlagBottomUp;
  }
  dc->width = surface.width;
  dc->bitsPerPixel = surface.bitsPerPixel;
  dc->pitch = surface.pitch;
  dc->pColorTable = surface.colourTable;
  dc->colourTableEntries = surface.colourTableEntries;
  dc->pSurface = surface.first;
  dc->pOrigin = surface.origin;
  // Comes last, so that the refresh sees no field of the former surface.
  RefreshDrawingState(dc);
}

GDIAPI HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) {
  DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return nullptr;
  switch (LiveTag(object)) {
    case kTagBitmap: return SelectBitmap(dc, object);
    case kTagBrush: return SelectBrush(dc, object);
    case kTagPen: return ExchangeUse(&dc->hPen, object);
    case kTagFont: return ExchangeUse(&dc->hFont, object);
    default: return nullptr;
  }
}

GDIAPI HGDIOBJ WINAPI GetCurrentObject(HDC handle, UINT type) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->hPen;
    case OBJ_BRUSH: return dc->hBrush;
    case OBJ_PAL: return dc->hPalette;
    case OBJ_FONT: return dc->hFont;
    case OBJ_BITMAP: return dc->hBitmap;
    default: return nullptr;
  }
}
