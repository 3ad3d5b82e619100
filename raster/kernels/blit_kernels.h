// The scan-line kernels of BitBlt: one routine per pair of destination and
// source pixel formats, instantiated from a few templates into a table.
#pragma once

#include <cstdint>

#include "palette/search/nearest_map.h"
#include "raster/formats/chosen_forms.h"

// A block of scan lines: the first destination pixel, the first source
// pixel (with the bit at which it starts within its byte for 1- and 4-bit
// sources), the pixels per line, the line count, and the byte distances to
// each next line (negative when the walk goes up in memory).
struct BlitRows {
  uint8_t* dst;
  const uint8_t* src;
  uint32_t srcBit;
  uint32_t count;
  uint32_t rows;
  intptr_t dstAdvance;
  intptr_t srcAdvance;
};

// What the kernels of one call share. Indexed sources store lookup[index],
// already a destination pixel value. Direct-colour sources on an 8-bit
// destination take the nearest entry of the destination's colour table,
// whose entries hold red first when it is a palette's slots.
struct BlitContext {
  const uint32_t* lookup;
  const void* dstTable;
  uint32_t dstEntries;
  bool dstRedFirst;
};

// Runs a routine for one scan line over every line of a block; the routine
// is inlined into each kernel.
template <void (*kRow)(uint8_t*, const uint8_t*, uint32_t, uint32_t, const BlitContext&)>
inline void EachRow(const BlitRows& rows, const BlitContext& context) {
  uint8_t* dst = rows.dst;
  const uint8_t* src = rows.src;
  for (uint32_t left = rows.rows; left != 0; --left) {
    kRow(dst, src, rows.srcBit, rows.count, context);
    if (left > 1) {
      dst += rows.dstAdvance;
      src += rows.srcAdvance;
    }
  }
}

// The plain kernel for a pair, the reference for every faster one; null for
// a destination format that cannot be drawn on (1 and 4 bits).
BlitKernel PlainBlitKernel(PixelFormat dst, PixelFormat src);

// The map that a row of direct colours to 8 bits reads; without one (see
// NearestLookupFor), the plain kernel converts the row and false is answered.
inline bool NearestRowLookup(uint8_t* d, const uint8_t* s, uint32_t bit, uint32_t n, PixelFormat src,
                             const BlitContext& context, NearestLookup* lookup) {
  if (NearestLookupFor(context.dstTable, context.dstEntries, context.dstRedFirst, n, lookup)) return true;
  PlainBlitKernel(kFormat8, src)(BlitRows{d, s, bit, n, 1, 0, 0}, context);
  return false;
}
