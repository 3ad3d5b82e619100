#include "tools/mkfon/fnt_builder.h"

#include <algorithm>
#include <cctype>

#include "tools/mkfon/bdf_reader.h"

namespace {

constexpr uint8_t kPitchFixedModern = 0x30;       // fixed pitch, modern family
constexpr uint8_t kPitchVariableSwiss = 0x21;     // low bit: variable pitch
constexpr uint32_t kCopyrightBytes = 60;
constexpr uint32_t kMaxResourceBytes = 0xFFFF;    // glyph offsets are 16 bits

uint32_t Columns(int width) { return std::max(1, (width + 7) / 8); }

// A cell `width` wide and `height` high holding the BDF bitmap drawn at
// its place against the baseline: columns of 8 pixels, each column a byte
// per row from the top, bit 7 the leftmost pixel.
Bytes GlyphColumns(const BdfGlyph& glyph, int width, int height, int ascent, uint32_t* clipped) {
  Bytes bytes(Columns(width) * static_cast<size_t>(height), 0);
  const int top = ascent - (glyph.yOffset + glyph.height);
  for (int r = 0; r < glyph.height; ++r) {
    for (int c = 0; c < glyph.width; ++c) {
      if (!glyph.Ink(c, r)) continue;
      const int x = glyph.xOffset + c;
      const int y = top + r;
      if (x < 0 || x >= width || y < 0 || y >= height) {
        ++*clipped;
        continue;
      }
      bytes[static_cast<size_t>(x / 8) * height + y] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
  }
  return bytes;
}

int AverageWidth(const BdfFont& font, bool fixed) {
  const auto x = font.glyphs.find('X');
  if (fixed || x != font.glyphs.end()) {
    return (fixed ? font.glyphs.begin() : x)->second.advance;
  }
  long total = 0;
  for (const auto& entry : font.glyphs) total += entry.second.advance;
  const long count = static_cast<long>(font.glyphs.size());
  return static_cast<int>((total + count / 2) / count);
}

}  // namespace

int CharSetOf(const BdfFont& font) {
  std::string name = font.registry + "-" + font.encoding;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  static const struct {
    const char* name;
    int charSet;
  } known[] = {
      {"ISO8859-1", 0},    {"ISO10646-1", 0},   {"ISO8859-15", 0},  {"ISO8859-2", 238},
      {"ISO8859-5", 204},  {"KOI8-R", 204},     {"ISO8859-7", 161}, {"ISO8859-9", 162},
      {"ISO8859-8", 177},  {"ISO8859-13", 186}, {"ISO8859-11", 222}, {"TIS620-0", 222},
  };
  for (const auto& k : known) {
    if (name == k.name) return k.charSet;
  }
  return 255;
}

Bytes BuildFnt(const BdfFont& font, const FntOptions& options, uint32_t* clipped) {
  const std::string where = font.path + ": ";
  if (font.glyphs.empty()) throw InputError(where + "no character has a code from 0 to 255");
  const int height = font.ascent + font.descent;
  const int first = font.glyphs.begin()->first;
  const int last = font.glyphs.rbegin()->first;
  int maxWidth = 0;
  bool fixed = true;
  for (const auto& entry : font.glyphs) {
    if (entry.second.advance > 255) {
      throw InputError(where + "character " + std::to_string(entry.first) + " is " +
                       std::to_string(entry.second.advance) + " pixels wide; 255 is the most");
    }
    maxWidth = std::max(maxWidth, entry.second.advance);
    fixed = fixed && entry.second.advance == font.glyphs.begin()->second.advance;
  }
  const int averageWidth = AverageWidth(font, fixed);
  int defaultCode = font.glyphs.count(font.defaultChar) ? font.defaultChar
                    : font.glyphs.count(' ')              ? ' '
                                                          : first;
  const BdfGlyph& fallback = font.glyphs.at(defaultCode);

  // Codes the BDF leaves out are drawn as its default character. One more
  // entry after the last code, blank, ends the table.
  const uint32_t entries = static_cast<uint32_t>(last - first + 2);
  const uint32_t tableBytes = entries * 4;
  Bytes glyphs;
  Bytes table(tableBytes, 0);
  uint32_t widthBytes = 0;
  const uint32_t glyphsStart = kFntHeaderBytes + tableBytes;
  for (uint32_t i = 0; i < entries; ++i) {
    const int code = first + static_cast<int>(i);
    const bool sentinel = code > last;
    const auto found = font.glyphs.find(code);
    const BdfGlyph& glyph = found != font.glyphs.end() ? found->second : fallback;
    const int width = sentinel ? averageWidth : glyph.advance;
    const Bytes bitmap = sentinel ? Bytes(Columns(width) * static_cast<size_t>(height), 0)
                                  : GlyphColumns(glyph, width, height, font.ascent, clipped);
    const size_t offset = glyphsStart + glyphs.size();
    if (offset + bitmap.size() > kMaxResourceBytes) {
      throw InputError(where + "the glyphs need more than 64 KiB, the most a font can hold");
    }
    Put16(table, i * 4, static_cast<uint32_t>(width));
    Put16(table, i * 4 + 2, static_cast<uint32_t>(offset));
    glyphs.insert(glyphs.end(), bitmap.begin(), bitmap.end());
    widthBytes += Columns(width);
  }

  Bytes fnt(kFntHeaderBytes, 0);
  fnt.insert(fnt.end(), table.begin(), table.end());
  fnt.insert(fnt.end(), glyphs.begin(), glyphs.end());
  const uint32_t faceOffset = static_cast<uint32_t>(fnt.size());
  fnt.insert(fnt.end(), options.face.begin(), options.face.end());
  fnt.push_back(0);
  if (fnt.size() > kMaxResourceBytes) {
    throw InputError(where + "the font needs more than 64 KiB, the most a font can hold");
  }

  Put16(fnt, 0, 0x0200);
  Put32(fnt, 2, static_cast<uint32_t>(fnt.size()));
  const std::string copyright = font.copyright.substr(0, kCopyrightBytes - 1);
  std::copy(copyright.begin(), copyright.end(), fnt.begin() + 6);
  Put16(fnt, 68, static_cast<uint32_t>(std::max(0, font.pointSize)));
  Put16(fnt, 70, static_cast<uint32_t>(font.resolutionY));
  Put16(fnt, 72, static_cast<uint32_t>(font.resolutionX));
  Put16(fnt, 74, static_cast<uint32_t>(std::max(0, font.ascent)));
  const int internalLeading = font.pixelSize > 0 ? std::max(0, height - font.pixelSize) : 0;
  Put16(fnt, 76, static_cast<uint32_t>(internalLeading));
  fnt[80] = font.italic ? 1 : 0;
  Put16(fnt, 83, font.bold ? 700 : 400);
  fnt[85] = static_cast<uint8_t>(options.charSet >= 0 ? options.charSet : CharSetOf(font));
  Put16(fnt, 86, fixed ? static_cast<uint32_t>(averageWidth) : 0);
  Put16(fnt, 88, static_cast<uint32_t>(height));
  fnt[90] = fixed ? kPitchFixedModern : kPitchVariableSwiss;
  Put16(fnt, 91, static_cast<uint32_t>(averageWidth));
  Put16(fnt, 93, static_cast<uint32_t>(maxWidth));
  fnt[95] = static_cast<uint8_t>(first);
  fnt[96] = static_cast<uint8_t>(last);
  fnt[97] = static_cast<uint8_t>(defaultCode - first);
  fnt[98] = static_cast<uint8_t>(font.glyphs.count(' ') && ' ' >= first ? ' ' - first : 0);
  Put16(fnt, 99, (widthBytes + 1) & ~1u);
  Put32(fnt, 105, faceOffset);
  Put32(fnt, 113, glyphsStart);
  return fnt;
}

Bytes BuildFontDirectory(const std::vector<Bytes>& fonts, const std::string& face) {
  Bytes directory(2, 0);
  Put16(directory, 0, static_cast<uint32_t>(fonts.size()));
  for (size_t i = 0; i < fonts.size(); ++i) {
    const size_t at = directory.size();
    directory.resize(at + 2);
    Put16(directory, static_cast<uint32_t>(at), static_cast<uint32_t>(i + 1));
    directory.insert(directory.end(), fonts[i].begin(), fonts[i].begin() + kFontDirHeaderBytes);
    directory.insert(directory.end(), 4, 0);  // reserved
    directory.push_back(0);                  // no device name
    directory.insert(directory.end(), face.begin(), face.end());
    directory.push_back(0);
  }
  return directory;
}
