// A bitmap font as a BDF file describes it: font-wide metrics and
// properties, and one bitmap per encoded character.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct BdfGlyph {
  std::string name;  // STARTCHAR
  int advance = 0;   // DWIDTH x: where the next character starts
  int width = 0;     // BBX: the bitmap's size and its offset from the origin
  int height = 0;
  int xOffset = 0;
  int yOffset = 0;
  // One entry per bitmap row from the top, bit 31 the leftmost pixel of
  // the first 32; wider bitmaps keep further words per row.
  std::vector<std::vector<uint32_t>> rows;

  bool Ink(int x, int y) const {
    return (rows[y][x / 32] >> (31 - x % 32)) & 1u;
  }
};

struct BdfFont {
  std::string path;
  std::string name;      // FONT
  std::string family;    // FAMILY_NAME
  int ascent = 0;        // FONT_ASCENT: pixels above the baseline
  int descent = 0;       // FONT_DESCENT: pixels below it
  int pointSize = 0;     // in points
  int resolutionX = 75;  // in dots per inch
  int resolutionY = 75;
  int pixelSize = 0;  // PIXEL_SIZE, 0 when absent
  int defaultChar = -1;
  bool bold = false;
  bool italic = false;
  std::string registry;  // CHARSET_REGISTRY, CHARSET_ENCODING
  std::string encoding;
  std::string copyright;
  // Characters by their code in the registry's encoding; unencoded
  // characters and codes past Unicode's range are not kept.
  std::map<int, BdfGlyph> glyphs;
};
