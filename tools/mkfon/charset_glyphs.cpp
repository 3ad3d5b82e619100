/*
 * Joins the font's codes and the code page's bytes on their Unicode values: the glyphs are first
 * indexed by Unicode, then each byte looks up its own. The result holds pointers into the font's
 * glyph map, so the font must outlive it unchanged.
 */
#include "tools/mkfon/charset_glyphs.h"

#include "tools/mkfon/code_pages.h"

namespace {

ByteGlyphs KeptAsTheyAre(const BdfFont& font) {
  ByteGlyphs glyphs;
  for (const auto& entry : font.glyphs) {
    if (entry.first > 255) break;
    glyphs.byByte.emplace(entry.first, &entry.second);
  }
  if (glyphs.byByte.count(font.defaultChar)) glyphs.defaultByte = font.defaultChar;
  return glyphs;
}

}  // namespace

ByteGlyphs GlyphsForCharSet(const BdfFont& font, int charSet) {
  const ByteCharacters* target = CodePageCharacters(charSet);
  const bool unicode = IsUnicodeRegistry(font.registry);
  const ByteCharacters* source = RegistryCharacters(font.registry, font.encoding);
  if (target == nullptr || (!unicode && source == nullptr)) return KeptAsTheyAre(font);

  auto unicodeOf = [&](int code) {
    if (unicode) return code;
    return code >= 0 && code <= 255 ? UnicodeOfByte(*source, code) : -1;
  };
  std::map<int, const BdfGlyph*> byUnicode;
  for (const auto& entry : font.glyphs) {
    const int value = unicodeOf(entry.first);
    // If two codes share a Unicode value, emplace keeps the glyph of the lower code.
    if (value >= 0) byUnicode.emplace(value, &entry.second);
  }
  const int defaultUnicode = unicodeOf(font.defaultChar);
  ByteGlyphs glyphs;
  for (int byte = 0; byte <= 255; ++byte) {
    const int value = UnicodeOfByte(*target, byte);
    const auto found = value >= 0 ? byUnicode.find(value) : byUnicode.end();
    if (found == byUnicode.end()) continue;
    glyphs.byByte.emplace(byte, found->second);
    // A found value is never negative, so a default character without a Unicode value, -1, matches
    // no byte.
    if (value == defaultUnicode) glyphs.defaultByte = byte;
  }
  return glyphs;
}
