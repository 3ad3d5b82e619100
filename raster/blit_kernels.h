// The scan-line kernels of BitBlt: one routine per pair of destination and
// source pixel forms, instantiated from a few templates into a table.
#pragma once

#include <cstdint>

// Pixel forms by meaning. A 15-bit surface stores 16-bit words like a 16-bit
// one, but its words are 5-5-5.
enum PixelForm : uint32_t {
  kForm1,
  kForm4,
  kForm8,
  kForm555,
  kForm565,
  kForm24,
  kForm32,
  kFormCount,
  kFormNone = kFormCount,
};

inline PixelForm PixelFormOf(uint32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return kForm1;
    case 4: return kForm4;
    case 8: return kForm8;
    case 15: return kForm555;
    case 16: return kForm565;
    case 24: return kForm24;
    case 32: return kForm32;
    default: return kFormNone;
  }
}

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

typedef void (*BlitKernel)(const BlitRows& rows, const BlitContext& context);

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
// a destination form that cannot be drawn on (1 and 4 bits).
BlitKernel PlainBlitKernel(PixelForm dst, PixelForm src);

// The kernels this processor runs, cell by cell, chosen at the first call
// of BlitKernelFor.
extern BlitKernel chosenBlitKernels[kFormCount][kFormCount];
extern bool blitKernelsChosen;
void ChooseBlitKernels();

// The fastest kernel for a pair on this processor; its bytes are those of the
// plain kernel.
inline BlitKernel BlitKernelFor(PixelForm dst, PixelForm src) {
  if (dst >= kFormCount || src >= kFormCount) return nullptr;
  if (!blitKernelsChosen) ChooseBlitKernels();
  return chosenBlitKernels[dst][src];
}

// The SSE2 forms, a table of the plain table's shape: null where the plain
// kernel serves the pair. Used only where Sse2FormsEnabled().
BlitKernel Sse2BlitKernel(PixelForm dst, PixelForm src);

// The SSE4.1 forms, likewise: null where the SSE2 or the plain kernel serves
// the pair. Used only where Sse41FormsEnabled().
BlitKernel Sse41BlitKernel(PixelForm dst, PixelForm src);
