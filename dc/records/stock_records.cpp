/*
 * Holds the stock objects as static records and recognises their handles by address, so that
 * LiveTag accepts them although they are not heap records.
 */
#include "dc/records/stock_records.h"

#include "exports/gdi32.h"

BrushObject stockBrushes[kStockBrushCount] = {
    {kTagBrush, BS_SOLID, RGB(255, 255, 255), 0},
    {kTagBrush, BS_SOLID, RGB(192, 192, 192), 0},
    {kTagBrush, BS_SOLID, RGB(128, 128, 128), 0},
    {kTagBrush, BS_SOLID, RGB(64, 64, 64), 0},
    {kTagBrush, BS_SOLID, RGB(0, 0, 0), 0},
};

PenObject stockPens[kStockPenCount] = {
    {kTagPen, PS_SOLID, RGB(255, 255, 255), 0},
    {kTagPen, PS_SOLID, RGB(0, 0, 0), 0},
};

FontObject oemFixedFont = {kTagFont, nullptr, 0};
FontObject systemFont = {kTagFont, nullptr, 0};

// The 236 slots after the 20 listed are zero. PaletteWord puts red in the low byte, so the second
// entry is 0x00000080.
PaletteObject defaultPalette = {
    kTagPalette,
    20,
    {PaletteWord(0x00, 0x00, 0x00), PaletteWord(0x80, 0x00, 0x00), PaletteWord(0x00, 0x80, 0x00),
     PaletteWord(0x80, 0x80, 0x00), PaletteWord(0x00, 0x00, 0x80), PaletteWord(0x80, 0x00, 0x80),
     PaletteWord(0x00, 0x80, 0x80), PaletteWord(0xC0, 0xC0, 0xC0), PaletteWord(0x80, 0x80, 0x80),
     PaletteWord(0x40, 0x40, 0x40), PaletteWord(0xE0, 0xE0, 0xE0), PaletteWord(0xA0, 0xA0, 0xA0),
     PaletteWord(0x80, 0x80, 0x80), PaletteWord(0x00, 0x00, 0xFF), PaletteWord(0x00, 0xFF, 0x00),
     PaletteWord(0x00, 0xFF, 0xFF), PaletteWord(0xFF, 0x00, 0x00), PaletteWord(0xFF, 0x00, 0xFF),
     PaletteWord(0xFF, 0xFF, 0x00), PaletteWord(0xFF, 0xFF, 0xFF)},
    0,
};

// Compares addresses without reading through the handle, which may be any value. A stock record
// left out here would get tag 0 from LiveTag, and HasTag would refuse it.
bool IsStockObject(const void* handle) {
  for (BrushObject& brush : stockBrushes) {
    if (handle == &brush) return true;
  }
  for (PenObject& pen : stockPens) {
    if (handle == &pen) return true;
  }
  return handle == &oemFixedFont || handle == &systemFont || handle == &defaultPalette;
}
