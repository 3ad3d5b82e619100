#include "dc/stock_objects.h"

#include "dc/brush_object.h"
#include "dc/font_object.h"
#include "dc/palette_object.h"
#include "dc/pen_object.h"
#include "exports/gdi32.h"
#include "platform/dpmi.h"
#include "platform/kernel32.h"
#include "runtime/cleanup_list.h"
#include "runtime/private_heap.h"
#include "text/font_file_layout.h"
#include "text/font_list.h"
#include "text/font_matching.h"

uint8_t fontCellHeight = 0xFF;

namespace {

BrushObject stockBrushes[] = {
    {kTagBrush, kBrushSolid, 0x00FFFFFFu}, {kTagBrush, kBrushSolid, 0x00C0C0C0u},
    {kTagBrush, kBrushSolid, 0x00808080u}, {kTagBrush, kBrushSolid, 0x00404040u},
    {kTagBrush, kBrushSolid, 0x00000000u},
};

PenObject stockPens[] = {
    {kTagPen, kPenSolid, 0x00FFFFFFu},
    {kTagPen, kPenSolid, 0x00000000u},
};

FontObject oemFixedFont = {kTagFont, nullptr};
FontObject systemFont = {kTagFont, nullptr};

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
};

uint8_t oemReleaseRegistered = 0;

constexpr uint8_t kBiosFontVector = 0x43;
constexpr uint32_t kBiosCharHeightAddress = 0x485;
constexpr uint8_t kUnknownCellHeight = 0xFF;
constexpr uint8_t kOemCharset = 0xFF;
constexpr uint16_t kOemCharWidth = 8;
constexpr uint32_t kOemGlyphs = kFntCharTable + 256 * kFntCharEntrySize;

void PutWord(uint8_t* p, uint32_t offset, uint32_t value) {
  p[offset] = static_cast<uint8_t>(value);
  p[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint8_t OemCellHeight() {
  if (fontCellHeight != kUnknownCellHeight) return fontCellHeight;
  uint8_t height = 0;
  ReadLowMemory(kBiosCharHeightAddress, &height, 1);
  return height;
}

void FillOemHeader(uint8_t* data, uint32_t height) {
  data[kFntCharSet] = kOemCharset;
  PutWord(data, kFntPixHeight, height);
  PutWord(data, kFntAvgWidth, kOemCharWidth);
  data[kFntLastChar] = 0xFF;
  for (uint32_t c = 0; c < 256; ++c) {
    const uint32_t entry = kFntCharTable + c * kFntCharEntrySize;
    PutWord(data, entry, kOemCharWidth);
    PutWord(data, entry + 2, kOemGlyphs + c * height);
  }
}

void FreeOemFontData() {
  if (oemFixedFont.pFontData == nullptr) return;
  PrivateFree(const_cast<FontResourceNode*>(NodeOfFontData(oemFixedFont.pFontData)));
  oemFixedFont.pFontData = nullptr;
}

// At the last detach the font list goes too, so the system font forgets its
// data as well.
void ReleaseOemFont() {
  FreeOemFontData();
  systemFont.pFontData = nullptr;
  oemReleaseRegistered = 0;
}

// The built-in OEM font: the video BIOS character generator at the current
// cell height, in the raster font layout.
void BuildOemFont() {
  const uint32_t height = OemCellHeight();
  const uint32_t length = kOemGlyphs + 256 * height;
  FontResourceNode* node = AllocateFontNode(kResourceFont, length);
  if (node == nullptr) return;
  uint8_t* data = NodeBytes(node);
  RtlZeroMemory(data, length);
  oemFixedFont.pFontData = data;
  FillOemHeader(data, height);
  uint16_t segment = 0;
  uint16_t offset = 0;
  DpmiGetRealModeVector(kBiosFontVector, &segment, &offset);
  ReadLowMemory(static_cast<uint32_t>(segment) * 16 + offset, data + kOemGlyphs, 256 * height);
  node->usable = 1;
  if (oemReleaseRegistered == 0) {
    oemReleaseRegistered = 1;
    RegisterCleanup(ReleaseOemFont);
  }
}

void MatchSystemFont() {
  LOGFONTA lf;
  RtlZeroMemory(&lf, sizeof(lf));
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  lstrcpyA(lf.lfFaceName, "system");
  systemFont.pFontData = MatchFont(&lf);
}

HGDIOBJ OemFixedFont() {
  if (oemFixedFont.pFontData == nullptr) BuildOemFont();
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
