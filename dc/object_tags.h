// Type tags in the first word of every object record: four characters with
// the first in the most significant byte.
#pragma once

#include <cstdint>

enum ObjectTag : uint32_t {
  kTagBitmap = 0x4249544Du,   // 'BITM'
  kTagBrush = 0x42525553u,    // 'BRUS'
  kTagDc = 0x44434F42u,       // 'DCOB'
  kTagFont = 0x464F4E54u,     // 'FONT'
  kTagPalette = 0x50414C45u,  // 'PALE'
  kTagPen = 0x50454E20u,      // 'PEN '
  kTagRegion = 0x52474E20u,   // 'RGN '
};

// True when the handle is non-null and its record carries the tag.
inline bool HasTag(const void* handle, ObjectTag tag) {
  return handle != nullptr && *static_cast<const uint32_t*>(handle) == tag;
}
