// What a BDF file says each character looks like, read plainly for
// comparison with what the library draws.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct ReferenceGlyph {
  int advance = 0;
  // Ink by cell position: ink[y][x], y from the cell's top, x from its left.
  std::vector<std::vector<bool>> ink;
};

struct ReferenceFont {
  int height = 0;
  std::map<int, ReferenceGlyph> glyphs;  // codes 0 .. 255
};

// Places each bitmap in a cell of the font's height and the character's
// advance, against the baseline, dropping ink outside the cell.
inline ReferenceFont ReadReferenceBdf(const std::string& path) {
  ReferenceFont font;
  std::ifstream in(path);
  std::string line;
  int ascent = 0;
  int descent = 0;
  int code = -1;
  int advance = 0;
  int w = 0;
  int h = 0;
  int xo = 0;
  int yo = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "FONT_ASCENT") words >> ascent;
    if (key == "FONT_DESCENT") words >> descent;
    if (key == "ENCODING") words >> code;
    if (key == "DWIDTH") words >> advance;
    if (key == "BBX") words >> w >> h >> xo >> yo;
    if (key != "BITMAP") continue;
    font.height = ascent + descent;
    ReferenceGlyph glyph;
    glyph.advance = advance;
    glyph.ink.assign(font.height, std::vector<bool>(advance, false));
    const int top = ascent - (yo + h);
    for (int r = 0; r < h && std::getline(in, line); ++r) {
      for (int c = 0; c < w; ++c) {
        const int digit = std::stoi(line.substr(c / 4, 1), nullptr, 16);
        const int x = xo + c;
        const int y = top + r;
        if ((digit >> (3 - c % 4)) & 1 && x >= 0 && x < advance && y >= 0 && y < font.height) {
          glyph.ink[y][x] = true;
        }
      }
    }
    if (code >= 0 && code <= 255) font.glyphs[code] = glyph;
  }
  return font;
}
