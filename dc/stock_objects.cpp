/*
 * Maps stock indexes to fixed records. Brushes, pens and the palette are answered as they stand,
 * while the two fonts get their data on the first request that needs it. A system font without a
 * match falls back to the OEM font. Both ways of dropping the font data null the pointers, which
 * is what makes a later request obtain the data anew.
 */
#include "dc/stock_objects.h"

#include "dc/records/stock_records.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "runtime/cleanup_list.h"
#include "text/fonts/font_matching.h"
#include "text/fonts/oem_font.h"

namespace {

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
  // The record is answered even when the build failed and its data is still null.
  return &oemFixedFont;
}

}  // namespace

HGDIOBJ StockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
      return &stockBrushes[index];
    case WHITE_PEN:
    case BLACK_PEN:
      // WHITE_PEN is 6 and BLACK_PEN is 7, so they land in slots 0 and 1.
      return &stockPens[index - WHITE_PEN];
    case DEFAULT_PALETTE:
      return &defaultPalette;
    case OEM_FIXED_FONT:
      return OemFixedFont();
    case SYSTEM_FONT:
      // Null data is the only mark of a failed match, so each request tries again.
      if (systemFont.pFontData == nullptr) MatchSystemFont();
      if (systemFont.pFontData == nullptr) return OemFixedFont();
      return &systemFont;
    default:
      return nullptr;
  }
}

GDIAPI HGDIOBJ WINAPI GetStockObject(int index) { return StockObject(index); }

void ReleaseStockFonts() {
  FreeOemFontData();
  // Only the pointer is dropped, as the font list owns the data. Unlike ForgetStockFonts, this
  // keeps fontCellHeight.
  systemFont.pFontData = nullptr;
}
