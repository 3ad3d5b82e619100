/*
 * Measures characters and strings in the DC's selected font without drawing them. The width and
 * extent calls first ask MeasurableFont for the font data and fail when there is none. A string's
 * extent is the sum of its glyph widths by one cell height; the UTF-16 call turns its units into
 * characters first, so both extent calls end in the same SumAdvances and StoreExtent.
 */
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "text/glyph_lookup.h"

namespace {

const uint8_t* MeasurableFont(HDC hdc) {
  const DeviceContext* dc = CheckedDc(hdc);
  return dc != nullptr ? TextFontData(dc) : nullptr;
}

uint64_t SumAdvances(const uint8_t* font, const char* text, uint32_t count) {
  // 64 bits hold the sum for the largest count: 2^31 - 1 characters of width 8 already come to
  // about 17 billion.
  uint64_t sum = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // char may be signed; the cast keeps code 0xE9 at 233 rather than -23.
    sum += LookUpGlyph(font, static_cast<uint8_t>(text[i])).width;
  }
  return sum;
}

// The sum of the advances of a string longer than 8 million characters no
// longer fits an extent; it is held at the largest one.
BOOL StoreExtent(const uint8_t* font, uint64_t advances, SIZE* size) {
  size->cx = advances > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<LONG>(advances);
  size->cy = static_cast<LONG>(CellHeight(font));
  return TRUE;
}

// A UTF-16 code is measured as the character that TextOutW draws for it.
BOOL StoreWidths(HDC dc, UINT first, UINT last, INT* widths, bool utf16) {
  const uint8_t* font = MeasurableFont(dc);
  if (font == nullptr) return FALSE;
  if (first > last) return TRUE;
  // The end test sits after the store because with last at 0xFFFFFFFF a condition of code <= last
  // would never turn false.
  for (UINT code = first;; ++code) {
    widths[code - first] = static_cast<INT>(LookUpGlyph(font, utf16 ? CharOfUnit(code) : code).width);
    if (code == last) break;
  }
  return TRUE;
}

}  // namespace

GDIAPI BOOL WINAPI GetCharWidthA(HDC dc, UINT first, UINT last, INT* widths) {
  return StoreWidths(dc, first, last, widths, false);
}

GDIAPI BOOL WINAPI GetCharWidthW(HDC dc, UINT first, UINT last, INT* widths) {
  return StoreWidths(dc, first, last, widths, true);
}

GDIAPI BOOL WINAPI GetCharABCWidthsA(HDC, UINT, UINT, ABC*) { return FALSE; }

GDIAPI BOOL WINAPI GetCharABCWidthsW(HDC, UINT, UINT, ABC*) { return FALSE; }

GDIAPI BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
  const uint8_t* font = MeasurableFont(dc);
  if (font == nullptr) return FALSE;
  if (count == -1) count = lstrlenA(text);
  if (count < 0) return FALSE;
  return StoreExtent(font, SumAdvances(font, text, static_cast<uint32_t>(count)), size);
}

GDIAPI BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
  const uint8_t* font = MeasurableFont(dc);
  if (font == nullptr) return FALSE;
  if (count == -1) count = lstrlenW(text);
  if (count < 0) return FALSE;
  uint64_t advances = 0;
  char chars[kUnitChunk];
  // The units pass through the fixed buffer a piece at a time, so its size does not limit the
  // string; a count of 0 skips the loop and gives width 0.
  for (uint32_t done = 0, left = static_cast<uint32_t>(count); left != 0;) {
    const uint32_t piece = left < kUnitChunk ? left : kUnitChunk;
    CharsOfUnits(text + done, piece, chars);
    advances += SumAdvances(font, chars, piece);
    done += piece;
    left -= piece;
  }
  return StoreExtent(font, advances, size);
}
