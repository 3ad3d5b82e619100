// Finding a character's glyph in the raster font selected into a DC.
#pragma once

#include <cstdint>

#include "dc/device_context.h"
#include "dc/records/font_object.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"

struct Glyph {
  uint32_t width;       // advance in pixels, 0 to 255
  const uint8_t* bits;  // columns of 8 pixels, one byte per row, column after column
};

// The font data of the DC's font when text can be measured and drawn with
// it: a font is selected, it has data, and its character table and glyphs
// were found whole inside the resource when it was loaded.
inline const uint8_t* TextFontData(const DeviceContext* dc) {
  const FontObject* font = HeldFont(dc->hFont);
  const uint8_t* data = font != nullptr ? font->pFontData : nullptr;
  if (data == nullptr || !NodeOfFontData(data)->usable) return nullptr;
  return data;
}

inline uint32_t CellHeight(const uint8_t* font) { return ReadWord(font, kFntPixHeight); }

// Codes outside the font's range, codes above 255 included, take the
// default character's entry.
inline Glyph LookUpGlyph(const uint8_t* font, uint32_t code) {
  const uint32_t first = font[kFntFirstChar];
  const uint32_t last = font[kFntLastChar];
  const uint32_t index = code < first || code > last ? font[kFntDefaultChar] : code - first;
  const uint32_t entry = kFntCharTable + index * kFntCharEntrySize;
  return Glyph{font[entry], font + ReadWord(font, entry + 2)};
}

// A UTF-16 code unit stands for the character of its low 8 bits; no code
// page is applied.
inline uint8_t CharOfUnit(UINT unit) { return static_cast<uint8_t>(unit & 0xFFu); }

// The characters of `count` UTF-16 code units; no NUL is appended.
inline void CharsOfUnits(LPCWSTR units, uint32_t count, char* chars) {
  for (uint32_t i = 0; i < count; ++i) chars[i] = static_cast<char>(CharOfUnit(units[i]));
}

// UTF-16 strings are turned into characters in pieces of this many units on
// the stack, so neither measuring nor drawing takes heap memory.
constexpr uint32_t kUnitChunk = 256;
