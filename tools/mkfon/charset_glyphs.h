// A BDF font's characters placed at the bytes of a Windows code page.
#pragma once

#include <map>

#include "tools/mkfon/bdf_font.h"

struct ByteGlyphs {
  std::map<int, const BdfGlyph*> byByte;  // bytes 0 to 255
  int defaultByte = -1;                   // the byte of DEFAULT_CHAR, -1 when no byte holds it
};

// Where the BDF's registry and the code page of `charSet` are both known,
// each byte takes the glyph of the character the code page gives it, by
// its Unicode value; otherwise the codes 0 to 255 stay as they are.
ByteGlyphs GlyphsForCharSet(const BdfFont& font, int charSet);
