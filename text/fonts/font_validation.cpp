/*
 * Checks a font resource once, when it is loaded, so that glyph lookup can index it without bounds
 * checks.
 */
#include "text/fonts/font_validation.h"

#include "text/fonts/font_file_layout.h"

namespace {

bool EntryFits(const uint8_t* resource, uint32_t length, uint32_t entry, uint32_t pixHeight) {
  const uint32_t width = resource[entry] & 0xFFu;
  const uint32_t glyph = ReadWord(resource, entry + 2);
  // A glyph 9 wide and 16 high takes 2 columns, 32 bytes, so at offset 1000 it needs a length of
  // at least 1032.
  return static_cast<uint64_t>(glyph) + GlyphBytes(width, pixHeight) <= length;
}

}  // namespace

bool IsUsableFontResource(const uint8_t* resource, uint32_t length) {
  if (length < kFntCharTable) return false;
  // Version 3 resources keep a wider character table elsewhere.
  if (ReadWord(resource, kFntVersion) >= kFntVersion3) return false;
  const uint32_t first = resource[kFntFirstChar];
  const uint32_t last = resource[kFntLastChar];
  if (last < first) return false;
  const uint32_t count = last - first + 1;
  // The default character is stored as an index relative to the first character, hence the
  // comparison with count.
  if (resource[kFntDefaultChar] >= count) return false;
  if (kFntCharTable + count * kFntCharEntrySize > length) return false;
  const uint32_t pixHeight = ReadWord(resource, kFntPixHeight);
  for (uint32_t i = 0; i < count; ++i) {
    if (!EntryFits(resource, length, kFntCharTable + i * kFntCharEntrySize, pixHeight)) return false;
  }
  return true;
}
