// Layouts of raster font files: the MZ and NE executable headers, the
// resource table, the font directory and the FNT version 2 font resource.
// Every multi-byte field is little-endian and may lie at any byte offset.
#pragma once

#include <cstdint>

#include "runtime/little_endian.h"

constexpr uint16_t kMzMagic = 0x5A4D;  // "MZ"
constexpr uint16_t kNeMagic = 0x454E;  // "NE"
constexpr uint32_t kExecutableHeaderSize = 64;
constexpr uint32_t kMzNeHeaderOffset = 0x3C;
constexpr uint32_t kNeResourceTableOffset = 0x24;
constexpr uint32_t kNeResidentNameTableOffset = 0x26;

constexpr uint16_t kResourceFontDirectory = 0x8007;
constexpr uint16_t kResourceFont = 0x8008;
constexpr uint32_t kTypeRecordSize = 8;
constexpr uint32_t kResourceRecordSize = 12;

// The font directory's first entry: a copy of the first 109 bytes of its
// font's header, 4 reserved bytes, then the device and face names.
constexpr uint32_t kDirectoryEntryOffset = 4;
constexpr uint32_t kDirectoryEntryHeaderSize = 109;
constexpr uint32_t kDirectoryNamesOffset = 117;

// FNT header fields.
constexpr uint32_t kFntVersion = 0;
constexpr uint32_t kFntWeight = 83;
constexpr uint32_t kFntCharSet = 85;
constexpr uint32_t kFntPixHeight = 88;
constexpr uint32_t kFntPitchAndFamily = 90;
constexpr uint32_t kFntAvgWidth = 91;
constexpr uint32_t kFntFirstChar = 95;
constexpr uint32_t kFntLastChar = 96;
constexpr uint32_t kFntDefaultChar = 97;
constexpr uint32_t kFntFace = 105;
constexpr uint32_t kFntCharTable = 118;
// A character table entry: width (low 8 bits used), then glyph offset from
// the start of the resource, 16 bits each.
constexpr uint32_t kFntCharEntrySize = 4;
constexpr uint16_t kFntVersion3 = 0x0300;

// Column bytes of a glyph: one column of 8 pixels per started 8 pixels of
// width, at least one column even for a zero width, each column one byte
// per row.
inline uint32_t GlyphBytes(uint32_t width, uint32_t pixHeight) {
  const uint32_t columns = width == 0 ? 1u : (width + 7u) / 8u;
  return columns * pixHeight;
}
