// Little-endian fields at any byte offset, as font files and the display
// library's mode information lay them out.
#pragma once

#include <cstdint>

inline uint16_t ReadWord(const uint8_t* p, uint32_t offset) {
  return static_cast<uint16_t>(p[offset] | (p[offset + 1] << 8));
}

inline uint32_t ReadDword(const uint8_t* p, uint32_t offset) {
  return static_cast<uint32_t>(ReadWord(p, offset)) |
         (static_cast<uint32_t>(ReadWord(p, offset + 2)) << 16);
}
