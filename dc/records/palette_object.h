// The palette record.
#pragma once

#include <cstdint>

#include "dc/records/object_tags.h"
#include "platform/win32.h"

constexpr uint32_t kPaletteSlots = 256;

// Every palette has room for 256 slots whatever its entry count. A slot is a
// PALETTEENTRY (red, green, blue, flags) read as a little-endian word,
// 0xFFBBGGRR: its low 24 bits are laid out as a COLORREF. Slots are copied
// and compared as whole words, so the flags byte travels with the colour.
struct PaletteObject {
  uint32_t tag;
  uint32_t entryCount;
  uint32_t entries[kPaletteSlots];
  uint32_t users;  // DC records, live or saved, that select it
};

static_assert(sizeof(PaletteObject) == 12 + 4 * kPaletteSlots, "PaletteObject layout");

constexpr uint32_t PaletteWord(uint8_t red, uint8_t green, uint8_t blue, uint8_t flags = 0) {
  return red | (static_cast<uint32_t>(green) << 8) | (static_cast<uint32_t>(blue) << 16) |
         (static_cast<uint32_t>(flags) << 24);
}

inline PaletteObject* AsPalette(HPALETTE palette) { return static_cast<PaletteObject*>(palette); }

// A validated palette, or null when the handle names no live palette.
inline PaletteObject* CheckedPalette(HPALETTE palette) {
  return HasTag(palette, kTagPalette) ? AsPalette(palette) : nullptr;
}

// The palette a DC holds, or null when it holds none.
inline PaletteObject* HeldPalette(HPALETTE palette) {
  return HeldRecord<PaletteObject>(palette, kTagPalette);
}
