// Raster font resources in the version 2 layout, and the font directory
// that describes them, built from BDF fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkfon/bdf_font.h"

typedef std::vector<uint8_t> Bytes;

// Little-endian fields at a byte offset of a file being built.
inline void Put16(Bytes& b, uint32_t at, uint32_t value) {
  b[at] = static_cast<uint8_t>(value);
  b[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void Put32(Bytes& b, uint32_t at, uint32_t value) {
  Put16(b, at, value & 0xFFFF);
  Put16(b, at + 2, value >> 16);
}

// The longest face name a font can be asked for by: LF_FACESIZE less the NUL.
constexpr size_t kMaxFaceLength = 31;

// Bytes of the version 2 header; the character table follows it.
constexpr uint32_t kFntHeaderBytes = 118;
// A font-directory entry repeats this much of its font's header.
constexpr uint32_t kFontDirHeaderBytes = 109;

struct FntOptions {
  std::string face;
  int charSet = -1;  // -1: from the BDF's CHARSET_REGISTRY and CHARSET_ENCODING
};

// Ink a cell cannot hold: left of a character's origin or right of its
// advance. `characters` names each character that loses some, with its byte.
struct ClippedInk {
  uint32_t pixels = 0;
  std::vector<std::string> characters;
};

// The face a font is known by when none is asked for: its FAMILY_NAME, else
// the family of an XLFD font name, else the file's name; at most 31
// characters.
std::string DefaultFace(const BdfFont& font);

// One font resource in the code page of its character set. The cell grows
// to hold every glyph's ink above and below the baseline; ink to the left
// or right of a cell is dropped and reported in `clipped`. Throws
// InputError for a font the layout cannot hold.
Bytes BuildFnt(const BdfFont& font, const FntOptions& options, ClippedInk* clipped);

// The height of a built font's cell.
int CellHeight(const Bytes& fnt);

// The directory of the fonts, in order: a count, then per font its
// ordinal, its header copy, an empty device name and its face name.
Bytes BuildFontDirectory(const std::vector<Bytes>& fonts, const std::vector<std::string>& faces);
