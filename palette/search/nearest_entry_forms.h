// The nearest-entry search over a table of 4-byte entries: the plain loop,
// the reference for the faster forms (Sse2NearestSearch in
// raster/formats/chosen_forms.h), and the steps they share.
#pragma once

#include <cstdint>

#include "dc/records/palette_object.h"

namespace nearest_entry {

inline uint32_t AbsDiff(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

inline uint32_t Distance(const uint8_t* entry, uint32_t colour) {
  return AbsDiff(entry[0], colour & 0xFFu) + AbsDiff(entry[1], (colour >> 8) & 0xFFu) +
         AbsDiff(entry[2], (colour >> 16) & 0xFFu);
}

inline uint32_t ClampEntries(uint32_t entries) {
  return entries < kPaletteSlots ? entries : kPaletteSlots;
}

}  // namespace nearest_entry

inline uint32_t NearestColourTableIndexPlain(uint32_t colour, const void* table, uint32_t entries) {
  const auto* bytes = static_cast<const uint8_t*>(table);
  entries = nearest_entry::ClampEntries(entries);
  uint32_t best = 0xFFFFFFFFu;
  uint32_t result = 0;
  for (uint32_t i = 0; i < entries; ++i) {
    const uint32_t d = nearest_entry::Distance(bytes + 4 * i, colour);
    if (d < best) {
      best = d;
      result = i;
      if (d == 0) break;
    }
  }
  return result;
}
