// The nearest-entry search over a table of 4-byte entries, and the mapping
// of whole rows of colours through it.
#pragma once

#include <cstdint>

// Index of the entry of a table of 4-byte entries nearest to a colour: the
// smallest sum of absolute differences of bytes 0-2 (the fourth byte is
// ignored), the lowest index on ties. Works for tables in RGBQUAD order
// searched with an RGBQUAD colour and for palette slots searched with a
// COLORREF alike. At most `entries` entries are read (256 at most); an empty
// table answers 0.
uint32_t NearestColourTableIndex(uint32_t colour, const void* table, uint32_t entries);

// Maps a row of colours (RGBQUAD order, fourth byte ignored) to table
// indexes. The cache remembers recent colours; it belongs to one table and
// must be reset before the first row and whenever the table changes.
struct NearestIndexCache {
  uint32_t colours[64];
  uint8_t indexes[64];
  uint8_t valid[64];
};

void ResetNearestIndexCache(NearestIndexCache* cache);
void MapColoursToIndexes(const uint32_t* colours, uint32_t count, uint8_t* indexes,
                        const void* table, uint32_t entries, NearestIndexCache* cache);
