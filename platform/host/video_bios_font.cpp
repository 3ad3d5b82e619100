/*
 * Unpacks a console font into the caller's glyph table, keeping the result only when header and
 * glyph data both check out.
 */
#include "platform/host/video_bios_font.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint32_t kPsf1HeaderSize = 4;
constexpr uint32_t kGlyphCount = 256;

}  // namespace

bool LoadConsoleFont(const char* path, uint8_t height, uint8_t* table) {
  const uint32_t tableSize = kGlyphCount * height;
  std::memset(table, 0, tableSize);
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return false;
  uint8_t header[kPsf1HeaderSize];
  // Short-circuiting matters: the header bytes are uninitialised until the first read succeeds in
  // full.
  bool loaded = gzread(file, header, sizeof(header)) == static_cast<int>(sizeof(header)) &&
                header[0] == kPsf1Magic[0] && header[1] == kPsf1Magic[1] && header[3] == height &&
                gzread(file, table, tableSize) == static_cast<int>(tableSize);
  gzclose(file);
  // A short read may already have filled some glyphs.
  if (!loaded) std::memset(table, 0, tableSize);
  return loaded;
}
