// Character generator tables for the simulated video BIOS, read from
// Debian's console fonts.
#pragma once

#include <cstdint>

// Fills 256 glyphs of `height` rows, one byte per row, from a gzipped PSF1
// console font whose cells are 8 pixels wide and `height` rows tall. Returns
// false, leaving the table blank, when the file is missing or not such a font.
bool LoadConsoleFont(const char* path, uint8_t height, uint8_t* table);
