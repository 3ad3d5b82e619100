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

// Bytes of the version 2 header; the character table follows it.
constexpr uint32_t kFntHeaderBytes = 118;
// A font-directory entry repeats this much of its font's header.
constexpr uint32_t kFontDirHeaderBytes = 109;

struct FntOptions {
  std::string face;
  int charSet = -1;  // -1: from the BDF's CHARSET_REGISTRY and CHARSET_ENCODING
};

// The character set a BDF registry and encoding stand for.
int CharSetOf(const BdfFont& font);

// One font resource. Pixels that fall outside a character's cell cannot be
// kept; `clipped` counts them. Throws InputError for a font the layout
// cannot hold.
Bytes BuildFnt(const BdfFont& font, const FntOptions& options, uint32_t* clipped);

// The directory of the fonts, in order: a count, then per font its
// ordinal, its header copy, an empty device name and the face name.
Bytes BuildFontDirectory(const std::vector<Bytes>& fonts, const std::string& face);
