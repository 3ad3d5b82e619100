// How each stored pixel format is loaded and stored, and what its value means
// as a colour. The blit kernels and span fills are instantiated over these.
#pragma once

#include <cstdint>

#include "raster/values/pixel_values.h"

// Pixel formats by meaning. A 15-bit surface stores 16-bit words like a 16-bit
// one, but its words are 5-5-5.
enum PixelFormat : uint32_t {
  kFormat1,
  kFormat4,
  kFormat8,
  kFormat555,
  kFormat565,
  kFormat24,
  kFormat32,
  kFormatCount,
  kFormatNone = kFormatCount,
};

inline PixelFormat PixelFormatOf(uint32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return kFormat1;
    case 4: return kFormat4;
    case 8: return kFormat8;
    case 15: return kFormat555;
    case 16: return kFormat565;
    case 24: return kFormat24;
    case 32: return kFormat32;
    default: return kFormatNone;
  }
}

// Unaligned little-endian access to surface bytes; surfaces are byte arrays
// and a pixel may start at any byte.
typedef uint16_t __attribute__((aligned(1), may_alias)) UnalignedU16;
typedef uint32_t __attribute__((aligned(1), may_alias)) UnalignedU32;
typedef uint64_t __attribute__((aligned(1), may_alias)) UnalignedU64;

inline uint32_t LoadU16(const uint8_t* p) { return *reinterpret_cast<const UnalignedU16*>(p); }
inline uint32_t LoadU32(const uint8_t* p) { return *reinterpret_cast<const UnalignedU32*>(p); }
inline void StoreU16(uint8_t* p, uint32_t v) {
  *reinterpret_cast<UnalignedU16*>(p) = static_cast<uint16_t>(v);
}
inline void StoreU32(uint8_t* p, uint32_t v) { *reinterpret_cast<UnalignedU32*>(p) = v; }
inline uint64_t LoadU64(const uint8_t* p) { return *reinterpret_cast<const UnalignedU64*>(p); }
inline void StoreU64(uint8_t* p, uint64_t v) { *reinterpret_cast<UnalignedU64*>(p) = v; }

// Stored formats with whole bytes per pixel. Load gives the pixel value, Store
// writes its low bytes; a 24-bit pixel is written as a 16-bit store of its low
// two bytes followed by a byte store of the third.
struct Stored8 {
  static constexpr uint32_t kBytes = 1;
  static uint32_t Load(const uint8_t* p) { return *p; }
  static void Store(uint8_t* p, uint32_t v) { *p = static_cast<uint8_t>(v); }
};

struct Stored16 {
  static constexpr uint32_t kBytes = 2;
  static uint32_t Load(const uint8_t* p) { return LoadU16(p); }
  static void Store(uint8_t* p, uint32_t v) { StoreU16(p, v); }
};

struct Stored24 {
  static constexpr uint32_t kBytes = 3;
  static uint32_t Load(const uint8_t* p) {
    return LoadU16(p) | (static_cast<uint32_t>(p[2]) << 16);
  }
  static void Store(uint8_t* p, uint32_t v) {
    StoreU16(p, v);
    p[2] = static_cast<uint8_t>(v >> 16);
  }
};

struct Stored32 {
  static constexpr uint32_t kBytes = 4;
  static uint32_t Load(const uint8_t* p) { return LoadU32(p); }
  static void Store(uint8_t* p, uint32_t v) { StoreU32(p, v); }
};

// Direct-colour formats: a stored format plus the meaning of its value. ToColour
// gives the colour in RGBQUAD order, FromColour the pixel for a colour.
struct Rgb555 : Stored16 {
  static uint32_t ToColour(uint32_t p) { return ExpandRgb555(p); }
  static uint32_t FromColour(uint32_t c) { return PackRgb555(c); }
};

struct Rgb565 : Stored16 {
  static uint32_t ToColour(uint32_t p) { return ExpandRgb565(p); }
  static uint32_t FromColour(uint32_t c) { return PackRgb565(c); }
};

struct Rgb888 : Stored24 {
  static uint32_t ToColour(uint32_t p) { return p; }
  static uint32_t FromColour(uint32_t c) { return c; }
};

// The fourth byte of a 32-bit pixel travels with it where the destination
// has room for it; conversions from other formats produce colours with a zero fourth byte.
struct Rgb8888 : Stored32 {
  static uint32_t ToColour(uint32_t p) { return p; }
  static uint32_t FromColour(uint32_t c) { return c; }
};

// Indexed sources walk a row pixel by pixel from a starting bit; each yields
// the pixel's index. 1-bit pixels lie most significant bit first, 4-bit
// pixels high nibble first.
struct Indexed1 {
  struct Reader {
    const uint8_t* p;
    uint32_t mask;
    Reader(const uint8_t* row, uint32_t firstBit) : p(row), mask(0x80u >> firstBit) {}
    uint32_t Next() {
      const uint32_t index = (*p & mask) ? 1u : 0u;
      mask >>= 1;
      if (mask == 0) {
        mask = 0x80u;
        ++p;
      }
      return index;
    }
  };
};

struct Indexed4 {
  struct Reader {
    const uint8_t* p;
    bool low;
    Reader(const uint8_t* row, uint32_t firstBit) : p(row), low(firstBit >= 4) {}
    uint32_t Next() {
      if (low) {
        low = false;
        return *p++ & 0x0Fu;
      }
      low = true;
      return *p >> 4;
    }
  };
};

struct Indexed8 {
  struct Reader {
    const uint8_t* p;
    Reader(const uint8_t* row, uint32_t) : p(row) {}
    uint32_t Next() { return *p++; }
  };
};
