#include "dc/stock_objects.h"

#include "dc/brush_object.h"
#include "dc/font_object.h"
#include "dc/palette_object.h"
#include "dc/pen_object.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "runtime/cleanup_list.h"
#include "text/font_matching.h"
#include "text/oem_font.h"

namespace {

BrushObject stockBrushes[] = {
    {kTagBrush, BS_SOLID, RGB(255, 255, 255), 0},
    {kTagBrush, BS_SOLID, RGB(192, 192, 192), 0},
    {kTagBrush, BS_SOLID, RGB(128, 128, 128), 0},
    {kTagBrush, BS_SOLID, RGB(64, 64, 64), 0},
    {kTagBrush, BS_SOLID, RGB(0, 0, 0), 0},
};

PenObject stockPens[] = {
    {kTagPen, PS_SOLID, RGB(255, 255, 255), 0},
    {kTagPen, PS_SOLID, RGB(0, 0, 0), 0},
};

FontObject oemFixedFont = {kTagFont, nullptr, 0};
FontObject systemFont = {kTagFont, nullptr, 0};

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

void FreeOemFontData() {
  if (oemFixedFont.pFontData == nullptr) return;
  FreeOemFont(oemFixedFont.pFontData);
  oemFixedFont.pFontData = nullptr;
}

// At the last detach the OEM font's data goes with the private heap and the
// system font's with the font list.
void ForgetStockFonts() {
  FreeOemFontData();
  systemFont.pFontData = nullptr;
  fontCellHeight = kUnknownCellHeight;
}

CleanupNode forgetStockFontsNode = {nullptr, ForgetStockFonts, 0};

void MatchSystemFont() {
  LOGFONTA lf;
  RtlZeroMemory(&lf, sizeof(lf));
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpyA(lf.lfFaceName, "system");
  systemFont.pFontData = MatchFont(&lf);
  if (systemFont.pFontData != nullptr) RegisterCleanup(&forgetStockFontsNode);
}

HGDIOBJ OemFixedFont() {
  if (oemFixedFont.pFontData != nullptr) return &oemFixedFont;
  oemFixedFont.pFontData = BuildOemFont();
  if (oemFixedFont.pFontData != nullptr) RegisterCleanup(&forgetStockFontsNode);
  return &oemFixedFont;
}

}  // namespace

GDIAPI HGDIOBJ WINAPI GetStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
      return &stockBrushes[index];
    case WHITE_PEN:
    case BLACK_PEN:
      return &stockPens[index - WHITE_PEN];
    case DEFAULT_PALETTE:
      return &defaultPalette;
    case OEM_FIXED_FONT:
      return OemFixedFont();
    case SYSTEM_FONT:
      if (systemFont.pFontData == nullptr) MatchSystemFont();
      if (systemFont.pFontData == nullptr) return OemFixedFont();
      return &systemFont;
    default:
      return nullptr;
  }
}

bool IsStockObject(HGDIOBJ handle) {
  for (BrushObject& brush : stockBrushes) {
    if (handle == &brush) return true;
  }
  for (PenObject& pen : stockPens) {
    if (handle == &pen) return true;
  }
  return handle == &oemFixedFont || handle == &systemFont || handle == &defaultPalette;
}

void ReleaseStockFonts() {
  FreeOemFontData();
  systemFont.pFontData = nullptr;
}
