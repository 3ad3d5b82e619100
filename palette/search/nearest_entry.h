// The nearest-entry search over a table of 4-byte entries.
#pragma once

#include <cstdint>

// Index of the entry of a table of 4-byte entries nearest to a colour: the
// smallest sum of absolute differences of bytes 0-2 (the fourth byte is
// ignored), the lowest index on ties. Works for tables in RGBQUAD order
// searched with an RGBQUAD colour and for palette slots searched with a
// COLORREF alike. At most `entries` entries are read (256 at most); an empty
// table answers 0.
uint32_t NearestColourTableIndex(uint32_t colour, const void* table, uint32_t entries);
