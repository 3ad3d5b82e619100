// Writes raster font files for tests: NE executables (with or without an MZ
// stub) whose resource tables list font directories, fonts and other types
// in any order and alignment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temporary_file.h"

typedef std::vector<uint8_t> Bytes;

constexpr uint32_t kFntHeaderSize = 118;

struct FixtureFont {
  uint16_t pixHeight = 10;
  uint16_t avgWidth = 6;
  uint16_t weight = 400;
  uint8_t charSet = 0;
  uint8_t pitchAndFamily = 0x31;
  uint8_t firstChar = 32;
  uint8_t lastChar = 126;
  uint8_t defaultChar = 0;
  uint16_t version = 0x0200;
  // Width of every character; a character's glyph rows hold (code + row).
  uint8_t charWidth = 6;
  std::string face = "Fixture";
};

// An FNT resource: header, character table, face name, glyphs.
Bytes MakeFontResource(const FixtureFont& font);
// A font directory whose single entry describes `font` under its face name.
Bytes MakeFontDirectory(const FixtureFont& font);

struct ResourceGroup {
  uint16_t type;
  std::vector<Bytes> resources;
};

struct FontFileLayout {
  bool mzStub = true;
  uint16_t alignShift = 4;
};

// The whole file: headers, resource table, then every resource in group
// order, each starting on an alignment unit and padded to whole units.
Bytes BuildFontFile(const std::vector<ResourceGroup>& groups, const FontFileLayout& layout = {});
// A plain font file: a directory for the first font, then the fonts.
Bytes BuildFontFile(const std::vector<FixtureFont>& fonts, const FontFileLayout& layout = {});

// Where the file's first resource of the type begins, for patching.
uint32_t ResourceOffset(const Bytes& file, uint16_t type, uint32_t index = 0);

void PutWord(Bytes& bytes, uint32_t offset, uint16_t value);
void PutDword(Bytes& bytes, uint32_t offset, uint32_t value);
