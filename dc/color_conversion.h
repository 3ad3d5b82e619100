// Colours in their three forms: the COLORREF applications pass (red in the
// low byte), the colour in RGBQUAD order (blue in the low byte, the order of
// DIB colour tables and of 24- and 32-bit pixels), and the device pixel value
// a surface stores.
#pragma once

#include <cstdint>

#include "dc/device_context.h"
#include "platform/win32.h"

// The device pixel value of a colour on the DC's surface. At 8 bits per
// pixel or fewer it is the index of the nearest entry of the DC's palette.
uint32_t ColorToPixel(const DeviceContext* dc, COLORREF colour);

// Number of 4-byte entries that can be read at the DC's pColorTable: 256 for
// a palette's slots, the colour count for a selected bitmap's table, 0 when
// the table is neither.
uint32_t DcColorTableEntries(const DeviceContext* dc);

// True when the DC's colour table is its palette's slots, which hold
// PALETTEENTRY words (red in the low byte) rather than RGBQUADs: a search of
// it with a colour in RGBQUAD order must first exchange red and blue.
bool DcColorTableIsPalette(const DeviceContext* dc);

// The colour a PALETTEINDEX value names in the DC's colour table, as a
// COLORREF: a palette slot as it stands (flags in the top byte), a bitmap's
// RGBQUAD entry with red and blue exchanged. An index beyond the table names
// black.
COLORREF DcColorTableEntry(const DeviceContext* dc, uint32_t index);

inline uint32_t PackRgb555(uint32_t c) {
  return ((c >> 9) & 0x7C00u) | ((c >> 6) & 0x3E0u) | ((c >> 3) & 0x1Fu);
}

inline uint32_t PackRgb565(uint32_t c) {
  return ((c >> 8) & 0xF800u) | ((c >> 5) & 0x7E0u) | ((c >> 3) & 0x1Fu);
}

// Each field is centred in its interval by half a step; no component can
// carry since its low bits are zero before the addition.
inline uint32_t ExpandRgb565(uint32_t p) {
  const uint32_t red = ((p >> 11) & 0x1Fu) << 3;
  const uint32_t green = ((p >> 5) & 0x3Fu) << 2;
  const uint32_t blue = (p & 0x1Fu) << 3;
  return ((red + 4u) << 16) | ((green + 2u) << 8) | (blue + 4u);
}

inline uint32_t ExpandRgb555(uint32_t p) {
  const uint32_t red = (((p >> 10) & 0x1Fu) << 3) + 4u;
  const uint32_t green = (((p >> 5) & 0x1Fu) << 3) + 4u;
  const uint32_t blue = ((p & 0x1Fu) << 3) + 4u;
  return (red << 16) | (green << 8) | blue;
}

// COLORREF to RGBQUAD order and back; the top byte is dropped.
inline uint32_t ColorRefToRgbQuad(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

inline COLORREF RgbQuadToColorRef(uint32_t c) { return ColorRefToRgbQuad(c); }

// Index of the entry of a table of 4-byte entries nearest to a colour: the
// smallest sum of absolute differences of bytes 0-2 (the fourth byte is
// ignored), the lowest index on ties. Works for tables in RGBQUAD order
// searched with an RGBQUAD colour and for palette slots searched with a
// COLORREF alike. At most `entries` entries are read (256 at most); an empty
// table answers 0.
uint32_t NearestColorTableIndex(uint32_t colour, const void* table, uint32_t entries);

inline uint32_t NearestColorTableIndex565(uint32_t pixel, const void* table, uint32_t entries) {
  return NearestColorTableIndex(ExpandRgb565(pixel), table, entries);
}

// Maps a row of colours (RGBQUAD order, fourth byte ignored) to table
// indexes. The cache remembers recent colours; it belongs to one table and
// must be reset before the first row and whenever the table changes.
struct NearestIndexCache {
  uint32_t colours[64];
  uint8_t indexes[64];
  uint8_t valid[64];
};

void ResetNearestIndexCache(NearestIndexCache* cache);
void MapColorsToIndexes(const uint32_t* colours, uint32_t count, uint8_t* indexes,
                        const void* table, uint32_t entries, NearestIndexCache* cache);
