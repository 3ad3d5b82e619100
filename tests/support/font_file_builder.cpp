/*
 * Assembles raster font files as byte vectors. The BuildFontFile overload taking fonts turns them
 * into a directory group and a font group, and hands these to the overload taking groups, which
 * lays out the headers, resource table and data. Tables are reserved first and filled in while
 * data is appended, so an entry records the vector's size at the moment its data starts.
 * ResourceOffset walks the finished table to find a resource again.
 */
#include "tests/support/font_file_builder.h"

#include "runtime/little_endian.h"

namespace {

constexpr uint32_t kNeOffsetWithStub = 64;
constexpr uint32_t kNeHeaderSize = 64;

uint32_t GlyphSize(uint32_t width, uint32_t height) {
  return (width == 0 ? 1 : (width + 7) / 8) * height;
}

void AppendName(Bytes& bytes, const std::string& name) {
  bytes.insert(bytes.end(), name.begin(), name.end());
  bytes.push_back(0);
}

}  // namespace

// Overwrites in place, low byte first; both bytes must already exist.
void PutWord(Bytes& bytes, uint32_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PutDword(Bytes& bytes, uint32_t offset, uint32_t value) {
  PutWord(bytes, offset, static_cast<uint16_t>(value));
  PutWord(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

Bytes MakeFontResource(const FixtureFont& font) {
  // A first character above the last gives an empty table instead of a wrapped count.
  const uint32_t count = font.lastChar >= font.firstChar ? font.lastChar - font.firstChar + 1 : 0;
  Bytes bytes(kFntHeaderSize + 4 * count, 0);
  PutWord(bytes, 0, font.version);
  bytes[66] = 0;  // raster font type
  PutWord(bytes, 83, font.weight);
  bytes[85] = font.charSet;
  PutWord(bytes, 86, font.charWidth);
  PutWord(bytes, 88, font.pixHeight);
  bytes[90] = font.pitchAndFamily;
  PutWord(bytes, 91, font.avgWidth);
  PutWord(bytes, 93, font.charWidth);
  bytes[95] = font.firstChar;
  bytes[96] = font.lastChar;
  bytes[97] = font.defaultChar;
  // The face name is appended next, so its offset is the current size: 118 + 4 * 95 = 498 for the
  // default 95 characters.
  PutDword(bytes, 105, static_cast<uint32_t>(bytes.size()));
  AppendName(bytes, font.face);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t entry = kFntHeaderSize + 4 * i;
    PutWord(bytes, entry, font.charWidth);
    // Only 16 bits are stored, so each glyph must start below 65536 bytes into the resource.
    PutWord(bytes, entry + 2, static_cast<uint16_t>(bytes.size()));
    const uint32_t size = GlyphSize(font.charWidth, font.pixHeight);
    for (uint32_t b = 0; b < size; ++b) bytes.push_back(static_cast<uint8_t>(font.firstChar + i + b));
  }
  // The total size is known only once the glyphs are in.
  PutDword(bytes, 2, static_cast<uint32_t>(bytes.size()));
  return bytes;
}

Bytes MakeFontDirectory(const FixtureFont& font) {
  const Bytes header = MakeFontResource(font);
  Bytes bytes(4, 0);
  PutWord(bytes, 0, 1);
  PutWord(bytes, 2, 1);
  // Copies the font header up to and including the face name offset, the four bytes at 105.
  bytes.insert(bytes.end(), header.begin(), header.begin() + 109);
  bytes.insert(bytes.end(), 4, 0);
  AppendName(bytes, "");
  AppendName(bytes, font.face);
  return bytes;
}

Bytes BuildFontFile(const std::vector<ResourceGroup>& groups, const FontFileLayout& layout) {
  const uint32_t neOffset = layout.mzStub ? kNeOffsetWithStub : 0;
  uint32_t tableSize = 2 + 2;  // shift, closing type word
  // Eight bytes for each type record and twelve for each resource; two groups of one resource make
  // 4 + 2 * 20 = 44.
  for (const ResourceGroup& group : groups) tableSize += 8 + 12 * group.resources.size();
  const uint32_t residentNames = 8;
  const uint32_t unit = 1u << layout.alignShift;
  Bytes file(neOffset + kNeHeaderSize + tableSize + residentNames, 0);
  if (layout.mzStub) {
    PutWord(file, 0, 0x5A4D);
    PutDword(file, 0x3C, neOffset);
  }
  PutWord(file, neOffset, 0x454E);
  PutWord(file, neOffset + 0x24, kNeHeaderSize);
  PutWord(file, neOffset + 0x26, static_cast<uint16_t>(kNeHeaderSize + tableSize));
  uint32_t at = neOffset + kNeHeaderSize;
  PutWord(file, at, layout.alignShift);
  at += 2;
  for (const ResourceGroup& group : groups) {
    PutWord(file, at, group.type);
    PutWord(file, at + 2, static_cast<uint16_t>(group.resources.size()));
    at += 8;
    for (const Bytes& resource : group.resources) {
      while (file.size() % unit != 0) file.push_back(0);
      // Rounded up: with a shift of 4, a resource of 100 bytes takes 7 units and gets 12 bytes of
      // padding.
      const uint32_t units = (resource.size() + unit - 1) / unit;
      // Positions are stored in units, which is why the file is padded to a unit boundary first.
      PutWord(file, at, static_cast<uint16_t>(file.size() / unit));
      PutWord(file, at + 2, static_cast<uint16_t>(units));
      PutWord(file, at + 6, 0x8001);
      file.insert(file.end(), resource.begin(), resource.end());
      file.resize(file.size() + units * unit - resource.size(), 0);
      at += 12;
    }
  }
  return file;
}

Bytes BuildFontFile(const std::vector<FixtureFont>& fonts, const FontFileLayout& layout) {
  // The directory describes the first font only, so the list must not be empty.
  ResourceGroup directory{0x8007, {MakeFontDirectory(fonts.front())}};
  ResourceGroup faces{0x8008, {}};
  for (const FixtureFont& font : fonts) faces.resources.push_back(MakeFontResource(font));
  return BuildFontFile({directory, faces}, layout);
}

uint32_t ResourceOffset(const Bytes& file, uint16_t type, uint32_t index) {
  const uint32_t neOffset = ReadWord(file.data(), 0) == 0x5A4D ? ReadWord(file.data(), 0x3C) : 0;
  uint32_t at = neOffset + ReadWord(file.data(), neOffset + 0x24);
  const uint32_t shift = ReadWord(file.data(), at);
  at += 2;
  while (ReadWord(file.data(), at) != 0) {
    const uint16_t recordType = ReadWord(file.data(), at);
    const uint32_t count = ReadWord(file.data(), at + 2);
    at += 8;
    // The index counts within one type record; a record with too few resources is passed over
    // without reducing it.
    if (recordType == type && index < count) return ReadWord(file.data(), at + 12 * index) << shift;
    at += 12 * count;
  }
  // No resource can start at 0, where the headers are, so 0 means not found.
  return 0;
}
