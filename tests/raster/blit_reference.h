// A slow per-pixel model of BitBlt, written from the kernel table and the
// row walk, for differential tests. It knows each surface only from the
// numbers the test used to make it.
#pragma once

#include <cstdint>
#include "exports/gdi32.h"
#include <cstdlib>

struct SurfaceModel {
  const uint8_t* bits;  // first byte of the surface (read side)
  uint8_t* writable;    // same surface, written by the model (destination only)
  int width;
  int height;
  uint32_t pitch;
  uint32_t bitsPerPixel;
  bool bottomUp;
  int originColumn;  // the DC origin, surface position of device (0, 0)
  int originRow;
  int viewportX;
  int viewportY;
  const uint32_t* table;
  uint32_t entries;
  uint32_t bkPixel;
  uint32_t textPixel;
};

inline uint32_t ModelBits(uint32_t bitsPerPixel) { return bitsPerPixel == 15 ? 16 : bitsPerPixel; }

// The DC origin is kept as a byte offset from the surface's first byte: a
// column at the end of a row without padding is the next row's start.
inline void ModelOrigin(uint32_t pitch, uint32_t bitsPerPixel, int column, int row, int* originColumn,
                        int* originRow) {
  const uint32_t b = ModelBits(bitsPerPixel);
  const uint64_t offset = uint64_t{static_cast<uint32_t>(row)} * pitch + uint64_t{static_cast<uint32_t>(column)} * b / 8;
  *originRow = static_cast<int>(offset / pitch);
  *originColumn = static_cast<int>(offset % pitch * 8 / b);
}

inline uint32_t ModelRead(const SurfaceModel& s, int column, int row) {
  const uint8_t* line = s.bits + static_cast<size_t>(row) * s.pitch;
  const uint32_t b = ModelBits(s.bitsPerPixel);
  if (b == 1) return (line[column / 8] >> (7 - column % 8)) & 1u;
  if (b == 4) return column % 2 ? line[column / 2] & 15u : line[column / 2] >> 4;
  uint32_t v = 0;
  for (uint32_t i = 0; i < b / 8; ++i) v |= static_cast<uint32_t>(line[column * (b / 8) + i]) << (8 * i);
  return v;
}

inline void ModelWrite(const SurfaceModel& s, int column, int row, uint32_t v) {
  uint8_t* line = s.writable + static_cast<size_t>(row) * s.pitch;
  const uint32_t bytes = ModelBits(s.bitsPerPixel) / 8;
  for (uint32_t i = 0; i < bytes; ++i) line[column * bytes + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint32_t ModelExpand565(uint32_t p) {
  return ((((p >> 11) & 31) << 3) + 4) << 16 | ((((p >> 5) & 63) << 2) + 2) << 8 | (((p & 31) << 3) + 4);
}

inline uint32_t ModelExpand555(uint32_t p) {
  return ((((p >> 10) & 31) << 3) + 4) << 16 | ((((p >> 5) & 31) << 3) + 4) << 8 | (((p & 31) << 3) + 4);
}

inline uint32_t ModelPack565(uint32_t c) {
  return ((c >> 19) & 31) << 11 | ((c >> 10) & 63) << 5 | ((c >> 3) & 31);
}

inline uint32_t ModelPack555(uint32_t c) {
  return ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31);
}

inline uint32_t ModelNearest(uint32_t c, const uint32_t* table, uint32_t entries) {
  uint32_t best = 0xFFFFFFFFu, result = 0;
  for (uint32_t i = 0; i < entries && i < 256; ++i) {
    uint32_t d = 0;
    for (int k = 0; k < 3; ++k) {
      d += static_cast<uint32_t>(std::abs(static_cast<int>((table[i] >> (8 * k)) & 255) -
                                          static_cast<int>((c >> (8 * k)) & 255)));
    }
    if (d < best) {
      best = d;
      result = i;
      if (d == 0) break;
    }
  }
  return result;
}

// One cell of the kernel table: what the destination stores for source
// pixel value v.
inline uint32_t ModelConvert(const SurfaceModel& dst, const SurfaceModel& src, uint32_t v) {
  if (src.bitsPerPixel == 1) return v ? dst.bkPixel : dst.textPixel;
  if (src.bitsPerPixel == dst.bitsPerPixel) return v;
  uint32_t colour;
  switch (src.bitsPerPixel) {
    case 4:
    case 8: colour = v < src.entries ? src.table[v] : 0; break;
    case 15: colour = ModelExpand555(v); break;
    case 16: colour = ModelExpand565(v); break;
    default: colour = v; break;
  }
  switch (dst.bitsPerPixel) {
    case 8: return ModelNearest(colour, dst.table, dst.entries);
    case 15: return ModelPack555(colour);
    case 16: return ModelPack565(colour);
    default: return colour;
  }
}

inline bool ModelInside(const SurfaceModel& s, int64_t column, int64_t row) {
  return column >= 0 && column < s.width && row >= 0 && row < s.height;
}

// Every pixel of the w × h rectangle that lies on both surfaces; a negative
// size stands for the source's whole width or height.
inline void ModelBlit(const SurfaceModel& dst, int x, int y, int w, int h, const SurfaceModel& src,
                      int xs, int ys) {
  const int64_t n = w < 0 ? src.width : w;
  const int64_t m = h < 0 ? src.height : h;
  const int64_t xd = int64_t{x} + dst.viewportX, yd = int64_t{y} + dst.viewportY;
  const int64_t xsd = int64_t{xs} + src.viewportX, ysd = int64_t{ys} + src.viewportY;
  for (int64_t k = 0; k < m; ++k) {
    const int64_t dRow = (dst.bottomUp ? yd + m - 1 - k : yd + k) + dst.originRow;
    const int64_t sRow = (src.bottomUp ? ysd + m - 1 - k : ysd + k) + src.originRow;
    for (int64_t i = 0; i < n; ++i) {
      const int64_t dCol = xd + i + dst.originColumn, sCol = xsd + i + src.originColumn;
      if (!ModelInside(dst, dCol, dRow) || !ModelInside(src, sCol, sRow)) continue;
      ModelWrite(dst, static_cast<int>(dCol), static_cast<int>(dRow),
                 ModelConvert(dst, src, ModelRead(src, static_cast<int>(sCol), static_cast<int>(sRow))));
    }
  }
}
