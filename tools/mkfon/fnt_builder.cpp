#include "tools/mkfon/fnt_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "tools/mkfon/bdf_reader.h"
#include "tools/mkfon/charset_glyphs.h"
#include "tools/mkfon/code_pages.h"

namespace {

constexpr uint8_t kPitchFixedModern = 0x30;    // fixed pitch, modern family
constexpr uint8_t kPitchVariableSwiss = 0x21;  // low bit: variable pitch
constexpr uint32_t kCopyrightBytes = 60;
constexpr uint32_t kMaxResourceBytes = 0xFFFF;  // glyph offsets are 16 bits

uint32_t Columns(int width) { return std::max(1, (width + 7) / 8); }

// The cell every glyph is drawn in: rows above and below the baseline.
struct Cell {
  int ascent;
  int descent;
  // Ink far from the baseline on both sides can make this exceed an int.
  int64_t height() const { return static_cast<int64_t>(ascent) + descent; }
};

// The BDF's cell, grown to hold the ink of every glyph that is used.
Cell CellForInk(const BdfFont& font, const ByteGlyphs& glyphs) {
  Cell cell{std::max(0, font.ascent), std::max(0, font.descent)};
  for (const auto& entry : glyphs.byByte) {
    const BdfGlyph& glyph = *entry.second;
    for (int r = 0; r < glyph.height; ++r) {
      bool ink = false;
      for (int c = 0; c < glyph.width && !ink; ++c) ink = glyph.Ink(c, r);
      if (!ink) continue;
      const int rowAbove = glyph.yOffset + glyph.height - 1 - r;  // 0: the row on the baseline
      cell.ascent = std::max(cell.ascent, rowAbove + 1);
      cell.descent = std::max(cell.descent, -rowAbove);
    }
  }
  return cell;
}

std::string CharacterName(const BdfGlyph& glyph, int byte) {
  char code[8];
  std::snprintf(code, sizeof(code), "0x%02X", static_cast<unsigned>(byte));
  return glyph.name.empty() ? std::string(code) : glyph.name + " (" + code + ")";
}

// A cell `width` wide holding the BDF bitmap drawn at its place against
// the baseline: columns of 8 pixels, each column a byte per row from the
// top, bit 7 the leftmost pixel.
Bytes GlyphColumns(const BdfGlyph& glyph, int byte, int width, const Cell& cell, ClippedInk* clipped) {
  Bytes bytes(Columns(width) * static_cast<size_t>(cell.height()), 0);
  const int top = cell.ascent - (glyph.yOffset + glyph.height);
  uint32_t lost = 0;
  for (int r = 0; r < glyph.height; ++r) {
    for (int c = 0; c < glyph.width; ++c) {
      if (!glyph.Ink(c, r)) continue;
      const int x = glyph.xOffset + c;
      if (x < 0 || x >= width) {
        ++lost;
        continue;
      }
      bytes[static_cast<size_t>(x / 8 * cell.height() + top + r)] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
  }
  if (lost != 0) {
    clipped->pixels += lost;
    clipped->characters.push_back(CharacterName(glyph, byte));
  }
  return bytes;
}

// The width of lowercase 'x' for a proportional font, as font files have it.
int AverageWidth(const ByteGlyphs& glyphs, bool fixed) {
  const auto x = glyphs.byByte.find('x');
  if (fixed || x != glyphs.byByte.end()) {
    return (fixed ? glyphs.byByte.begin() : x)->second->advance;
  }
  long total = 0;
  for (const auto& entry : glyphs.byByte) total += entry.second->advance;
  const long count = static_cast<long>(glyphs.byByte.size());
  return static_cast<int>((total + count / 2) / count);
}

// The byte drawn for characters the font lacks: its DEFAULT_CHAR where the
// code page holds it, else '?', else space, else the first.
int DefaultByte(const ByteGlyphs& glyphs) {
  for (int byte : {glyphs.defaultByte, int{'?'}, int{' '}}) {
    if (glyphs.byByte.count(byte)) return byte;
  }
  return glyphs.byByte.begin()->first;
}

}  // namespace

std::string DefaultFace(const BdfFont& font) {
  std::string face = font.family;
  if (face.empty() && !font.name.empty() && font.name[0] == '-') {
    const size_t start = font.name.find('-', 1);
    if (start != std::string::npos) face = font.name.substr(start + 1, font.name.find('-', start + 1) - start - 1);
  }
  if (face.empty()) {
    face = font.path.substr(font.path.find_last_of('/') + 1);
    face = face.substr(0, face.find('.'));
  }
  return face.empty() ? std::string("Font") : face.substr(0, kMaxFaceLength);
}

Bytes BuildFnt(const BdfFont& font, const FntOptions& options, ClippedInk* clipped) {
  const std::string where = font.path + ": ";
  const int charSet = options.charSet >= 0 ? options.charSet : CharSetOf(font.registry, font.encoding);
  const ByteGlyphs glyphs = GlyphsForCharSet(font, charSet);
  if (glyphs.byByte.empty()) throw InputError(where + "no character has a byte in the font's code page");
  const Cell cell = CellForInk(font, glyphs);
  if (cell.height() > kMaxResourceBytes) {
    throw InputError(where + "the ink spans " + std::to_string(cell.height()) +
                     " rows; a font holds at most 65535");
  }
  const int first = glyphs.byByte.begin()->first;
  const int last = glyphs.byByte.rbegin()->first;
  int maxWidth = 0;
  bool fixed = true;
  for (const auto& entry : glyphs.byByte) {
    const int advance = entry.second->advance;
    if (advance > 255) {
      throw InputError(where + "character " + CharacterName(*entry.second, entry.first) + " is " +
                       std::to_string(advance) + " pixels wide; 255 is the most");
    }
    maxWidth = std::max(maxWidth, advance);
    fixed = fixed && advance == glyphs.byByte.begin()->second->advance;
  }
  const int averageWidth = AverageWidth(glyphs, fixed);
  const int defaultByte = DefaultByte(glyphs);
  const BdfGlyph& fallback = *glyphs.byByte.at(defaultByte);

  // Bytes the font has no glyph for are drawn as its default character.
  // One more entry after the last byte, blank, ends the table.
  const uint32_t entries = static_cast<uint32_t>(last - first + 2);
  const uint32_t tableBytes = entries * 4;
  Bytes bitmaps;
  Bytes table(tableBytes, 0);
  uint32_t widthBytes = 0;
  const uint32_t bitmapsStart = kFntHeaderBytes + tableBytes;
  for (uint32_t i = 0; i < entries; ++i) {
    const int byte = first + static_cast<int>(i);
    const bool sentinel = byte > last;
    const auto found = glyphs.byByte.find(byte);
    const bool own = found != glyphs.byByte.end();
    const BdfGlyph& glyph = own ? *found->second : fallback;
    const int width = sentinel ? averageWidth : glyph.advance;
    ClippedInk unreported;
    const Bytes bitmap = sentinel ? Bytes(Columns(width) * static_cast<size_t>(cell.height()), 0)
                                  : GlyphColumns(glyph, own ? byte : defaultByte, width, cell,
                                                 own ? clipped : &unreported);
    const size_t offset = bitmapsStart + bitmaps.size();
    if (offset + bitmap.size() > kMaxResourceBytes) {
      throw InputError(where + "the glyphs need more than 64 KiB, the most a font can hold");
    }
    Put16(table, i * 4, static_cast<uint32_t>(width));
    Put16(table, i * 4 + 2, static_cast<uint32_t>(offset));
    bitmaps.insert(bitmaps.end(), bitmap.begin(), bitmap.end());
    widthBytes += Columns(width);
  }

  Bytes fnt(kFntHeaderBytes, 0);
  fnt.insert(fnt.end(), table.begin(), table.end());
  fnt.insert(fnt.end(), bitmaps.begin(), bitmaps.end());
  const uint32_t faceOffset = static_cast<uint32_t>(fnt.size());
  fnt.insert(fnt.end(), options.face.begin(), options.face.end());
  fnt.push_back(0);
  if (fnt.size() > kMaxResourceBytes) {
    throw InputError(where + "the font needs more than 64 KiB, the most a font can hold");
  }

  // Rows the cell grew by count as internal leading, as do the rows of a
  // BDF cell taller than its PIXEL_SIZE.
  const int designHeight = font.pixelSize > 0 ? font.pixelSize : font.ascent + font.descent;
  const int internalLeading = std::max(0, static_cast<int>(cell.height()) - designHeight);
  Put16(fnt, 0, 0x0200);
  Put32(fnt, 2, static_cast<uint32_t>(fnt.size()));
  const std::string copyright = font.copyright.substr(0, kCopyrightBytes - 1);
  std::copy(copyright.begin(), copyright.end(), fnt.begin() + 6);
  Put16(fnt, 68, static_cast<uint32_t>(std::max(0, font.pointSize)));
  Put16(fnt, 70, static_cast<uint32_t>(font.resolutionY));
  Put16(fnt, 72, static_cast<uint32_t>(font.resolutionX));
  Put16(fnt, 74, static_cast<uint32_t>(cell.ascent));
  Put16(fnt, 76, static_cast<uint32_t>(internalLeading));
  fnt[80] = font.italic ? 1 : 0;
  Put16(fnt, 83, font.bold ? 700 : 400);
  fnt[85] = static_cast<uint8_t>(charSet);
  Put16(fnt, 86, fixed ? static_cast<uint32_t>(averageWidth) : 0);
  Put16(fnt, 88, static_cast<uint32_t>(cell.height()));
  fnt[90] = fixed ? kPitchFixedModern : kPitchVariableSwiss;
  Put16(fnt, 91, static_cast<uint32_t>(averageWidth));
  Put16(fnt, 93, static_cast<uint32_t>(maxWidth));
  fnt[95] = static_cast<uint8_t>(first);
  fnt[96] = static_cast<uint8_t>(last);
  fnt[97] = static_cast<uint8_t>(defaultByte - first);
  fnt[98] = static_cast<uint8_t>(glyphs.byByte.count(' ') && ' ' >= first ? ' ' - first : 0);
  Put16(fnt, 99, (widthBytes + 1) & ~1u);
  Put32(fnt, 105, faceOffset);
  Put32(fnt, 113, bitmapsStart);
  return fnt;
}

int CellHeight(const Bytes& fnt) { return fnt[88] | fnt[89] << 8; }

Bytes BuildFontDirectory(const std::vector<Bytes>& fonts, const std::vector<std::string>& faces) {
  Bytes directory(2, 0);
  Put16(directory, 0, static_cast<uint32_t>(fonts.size()));
  for (size_t i = 0; i < fonts.size(); ++i) {
    const size_t at = directory.size();
    directory.resize(at + 2);
    Put16(directory, static_cast<uint32_t>(at), static_cast<uint32_t>(i + 1));
    directory.insert(directory.end(), fonts[i].begin(), fonts[i].begin() + kFontDirHeaderBytes);
    directory.insert(directory.end(), 4, 0);  // reserved
    directory.push_back(0);                   // no device name
    directory.insert(directory.end(), faces[i].begin(), faces[i].end());
    directory.push_back(0);
  }
  return directory;
}
