// A surface as the transfers and the fills see it: where its pixels lie,
// how they are stored and the colour table its indexes name. Device pixel
// (0, 0) is at `origin`; the pixels a drawing may touch are `bound`, in the
// same device coordinates.
#pragma once

#include <cstdint>

#include "raster/kernels/blit_kernels.h"
#include "raster/values/pixel_values.h"
#include "runtime/rect_arithmetic.h"

struct Surface {
  uint8_t* origin;
  uint8_t* first;  // the surface's first byte
  uint8_t* end;    // the byte after its last row: first + pitch * height
  uint32_t pitch;
  uint32_t bitsPerPixel;
  PixelFormat format;  // the format of bitsPerPixel
  int32_t width;
  int32_t height;
  // The first scan line in memory is the bottom row of the image.
  bool bottomUp;
  // Entries of the colour table are a palette's slots, red first, rather
  // than a bitmap's RGBQUADs.
  bool tableIsPalette;
  uint8_t pixelBytes;  // BytesPerPixel(bitsPerPixel): 0 at 1 and 4 bits
  void* colourTable;
  // A bitmap's table keeps the count it was made with. A palette's slots can
  // grow or shrink while a DC draws with them, so its count is read where it
  // lives, at each use (TableEntries), and colourTableEntries is 0.
  uint32_t colourTableEntries;
  const uint32_t* liveEntryCount;
  RECT bound;
};

// The byte after a surface's last row. The sum wraps round as the address
// arithmetic of the frame buffer does.
inline uint8_t* SurfaceEnd(uint8_t* first, uint32_t pitch, int32_t height) {
  return reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(first) + pitch * static_cast<uint32_t>(height));
}

// The number of entries at colourTable.
inline uint32_t TableEntries(const Surface& s) {
  return s.liveEntryCount != nullptr ? *s.liveEntryCount : s.colourTableEntries;
}

// Byte offset of column x within a row, at every depth, computed in Int.
template <typename Int>
inline Int ColumnOffset(uint32_t bitsPerPixel, Int x) {
  if (bitsPerPixel < 8) return static_cast<Int>((static_cast<int64_t>(x) * bitsPerPixel) >> 3);
  return x * static_cast<Int>(BytesPerPixel(bitsPerPixel));
}

// The bit at which column x's pixel starts within its byte: 0 at 8 bits per
// pixel and more.
inline uint32_t ColumnBit(uint32_t bitsPerPixel, int64_t x) {
  return static_cast<uint32_t>((x * StoredBitsPerPixel(bitsPerPixel)) & 7);
}

// Byte distance from the origin to device pixel (x, y) of a surface with
// this pitch and depth: rows of pitch plus columns. Pixels on the surface
// are reached in pointer width; a pixel that may lie off it is measured in
// 64 bits.
template <typename Int>
inline Int PixelOffset(uint32_t pitch, uint32_t bitsPerPixel, Int x, Int y) {
  return y * static_cast<Int>(pitch) + ColumnOffset<Int>(bitsPerPixel, x);
}

// Address of the pixel at device (x, y), which lies within the bound, on a
// surface of whole bytes per pixel (8 bits and more).
inline uint8_t* WholeBytePixelAddress(const Surface& s, int32_t x, int32_t y) {
  return s.origin + y * static_cast<intptr_t>(s.pitch) + x * static_cast<intptr_t>(s.pixelBytes);
}

// The same at any depth.
inline uint8_t* PixelAddress(const Surface& s, int32_t x, int32_t y) {
  if (s.pixelBytes != 0) return WholeBytePixelAddress(s, x, y);
  return s.origin + y * static_cast<intptr_t>(s.pitch) + ColumnOffset<intptr_t>(s.bitsPerPixel, x);
}

// The bit at which column x's pixel starts within its byte.
inline uint32_t SurfaceColumnBit(const Surface& s, int32_t x) {
  return s.pixelBytes != 0 ? 0u : ColumnBit(s.bitsPerPixel, x);
}
