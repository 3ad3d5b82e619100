#include "tests/support/forged_state.h"

#include "dc/bitmap_object.h"
#include "dc/drawing_state.h"
#include "dc/font_object.h"

void ForgeNoBrush(HDC dc) { AsDc(dc)->hBrush = nullptr; }

void ForgeNoPen(HDC dc) { AsDc(dc)->hPen = nullptr; }

void ForgeDepth(HDC dc, uint32_t bitsPerPixel) {
  AsDc(dc)->bitsPerPixel = bitsPerPixel;
  AsDc(dc)->drawing = ComputeDrawingState(AsDc(dc));
}

void ForgeBitmapHeight(HBITMAP bitmap, LONG height) { AsBitmap(bitmap)->pDib->biHeight = height; }

HFONT FontWithoutData() {
  static FontObject empty{kTagFont, nullptr, 0};
  return &empty;
}

ForgedDc::ForgedDc(const ForgedDcSurface& surface, HFONT font) {
  record_.tag = kTagDc;
  record_.hFont = font;
  record_.pSurface = surface.surface;
  record_.pOrigin = surface.origin != nullptr ? surface.origin : surface.surface;
  record_.pitch = surface.pitch;
  record_.bitsPerPixel = surface.bitsPerPixel;
  record_.width = surface.width;
  record_.height = surface.height;
  record_.clipRect = RECT{0, 0, surface.width, surface.height};
  record_.drawing = ComputeDrawingState(&record_);
}

void ForgedDc::MoveOrigin(uint8_t* origin) {
  record_.pOrigin = origin;
  record_.drawing = ComputeDrawingState(&record_);
}
