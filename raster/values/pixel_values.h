// Pixel values of the direct-colour formats and the two byte orders of a
// colour: the COLORREF applications pass (red in the low byte) and RGBQUAD
// order (blue in the low byte, the order of DIB colour tables and of 24- and
// 32-bit pixels). Includes nothing, so the pixel traits can use it alone.
#pragma once

#include <cstdint>

// Bits one pixel takes in storage: a 15-bit pixel occupies two bytes.
constexpr uint32_t StoredBitsPerPixel(uint32_t bitsPerPixel) {
  return bitsPerPixel == 15 ? 16u : bitsPerPixel;
}

// Bytes one pixel occupies; 0 at 1 and 4 bits per pixel, where pixels share
// bytes.
constexpr uint32_t BytesPerPixel(uint32_t bitsPerPixel) { return StoredBitsPerPixel(bitsPerPixel) / 8u; }

inline uint32_t PackRgb555(uint32_t c) {
  return ((c >> 9) & 0x7C00u) | ((c >> 6) & 0x3E0u) | ((c >> 3) & 0x1Fu);
}

inline uint32_t PackRgb565(uint32_t c) {
  return ((c >> 8) & 0xF800u) | ((c >> 5) & 0x7E0u) | ((c >> 3) & 0x1Fu);
}

// Each field is centred in its interval by half a step; no component can
// carry since its low bits are zero before the addition.
constexpr uint32_t ExpandRgb565(uint32_t p) {
  const uint32_t red = ((p >> 11) & 0x1Fu) << 3;
  const uint32_t green = ((p >> 5) & 0x3Fu) << 2;
  const uint32_t blue = (p & 0x1Fu) << 3;
  return ((red + 4u) << 16) | ((green + 2u) << 8) | (blue + 4u);
}

constexpr uint32_t ExpandRgb555(uint32_t p) {
  const uint32_t red = (((p >> 10) & 0x1Fu) << 3) + 4u;
  const uint32_t green = (((p >> 5) & 0x1Fu) << 3) + 4u;
  const uint32_t blue = ((p & 0x1Fu) << 3) + 4u;
  return (red << 16) | (green << 8) | blue;
}

// COLORREF to RGBQUAD order and back; the top byte is dropped.
constexpr uint32_t ColorRefToRgbQuad(uint32_t c) { return __builtin_bswap32(c << 8); }

constexpr uint32_t RgbQuadToColorRef(uint32_t c) { return ColorRefToRgbQuad(c); }
