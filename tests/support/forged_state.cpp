/*
 * Writes DC, bitmap and font records directly, to give tests states set field by field. Where a
 * DC's depth or surface changes, its drawing state is computed again from the record.
 */
#include "tests/support/forged_state.h"

#include "dc/records/bitmap_object.h"
#include "dc/drawing_state.h"
#include "dc/records/font_object.h"
#include "exports/gdi32.h"
#include "tests/support/display_dc.h"

void ForgeNoBrush(HDC dc) { AsDc(dc)->hBrush = nullptr; }

void ForgeNoPen(HDC dc) { AsDc(dc)->hPen = nullptr; }

void ForgeDepth(HDC dc, uint32_t bitsPerPixel) {
  AsDc(dc)->bitsPerPixel = bitsPerPixel;
  AsDc(dc)->drawing = ComputeDrawingState(AsDc(dc));
}

void ForgeBitmapHeight(HBITMAP bitmap, LONG height) { AsBitmap(bitmap)->pDib->biHeight = height; }

HFONT FontWithoutData() {
  // One static record serves every caller, so the handle stays valid until the process ends.
  static FontObject empty{kTagFont, nullptr, 0};
  return &empty;
}

void ForgeFont(HDC dc, HFONT font) { AsDc(dc)->hFont = font; }

// The DCs are left to the end of the test's process, which owns their
// module state.
ForgedDc::ForgedDc(HFONT font) : handle_(CreateCompatibleDC(NewDisplayDc(32))) { ForgeFont(handle_, font); }

ForgedDc::ForgedDc(const ForgedDcSurface& surface) : handle_(CreateCompatibleDC(NewDisplayDc(32))) {
  DeviceContext* record = AsDc(handle_);
  record->pSurface = surface.surface;
  // Without an origin of its own, device (0, 0) falls on the first surface byte.
  record->pOrigin = surface.origin != nullptr ? surface.origin : surface.surface;
  record->pitch = surface.pitch;
  record->bitsPerPixel = surface.bitsPerPixel;
  record->width = surface.width;
  record->height = surface.height;
  record->clipRect = RECT{0, 0, surface.width, surface.height};
  // Must follow the field writes above, since it is derived from the record.
  record->drawing = ComputeDrawingState(record);
}

void ForgedDc::MoveOrigin(uint8_t* origin) {
  AsDc(handle_)->pOrigin = origin;
  AsDc(handle_)->drawing = ComputeDrawingState(AsDc(handle_));
}
