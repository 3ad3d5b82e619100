// Solid fills of pixel runs: one routine per pixel size, the pixel value
// prepared once for a whole fill. PatBlt, polygon interiors and 1 × 1
// pattern tilings are made of these.
#pragma once

#include <cstdint>

#include "raster/formats/chosen_forms.h"
#include "runtime/module_state.h"

// The fill value in every width the routines store: `word` is the value
// repeated to 32 bits (8 bits four times, 16 bits twice; the pixel itself at
// 24 and 32 bits), `bytes` the run's first 64 bytes (and a few more, as
// room for building them with 32-bit stores).
struct SpanPattern {
  uint32_t word;
  uint32_t pixelBytes;
  uint8_t bytes[72];
};

struct SpanFiller {
  SpanFillRoutine routine;
  SpanPattern pattern;
};

// Programs fill with one colour many times running: the last fill made is
// kept. A depth of 0 has no fill, so the first call always makes one.
struct KeptSpanFill {
  uint32_t bitsPerPixel;
  uint32_t pixel;
  SpanFiller filler;
};
extern MODULE_STATE KeptSpanFill keptSpanFill;

// PrepareSpanFill when the fill is not the kept one.
const SpanFiller& MakeSpanFill(uint32_t bitsPerPixel, uint32_t pixel);

// The fill of one device pixel value on a surface of the given depth, valid
// until the next call. At a depth without a fill routine (below 8 bits,
// above 32) `routine` is null.
inline const SpanFiller& PrepareSpanFill(uint32_t bitsPerPixel, uint32_t pixel) {
  if (bitsPerPixel == keptSpanFill.bitsPerPixel && pixel == keptSpanFill.pixel) {
    return keptSpanFill.filler;
  }
  return MakeSpanFill(bitsPerPixel, pixel);
}

// The plain form of the same fill, the reference for the wide one.
SpanFiller PreparePlainSpanFill(uint32_t bitsPerPixel, uint32_t pixel);

inline void FillSpan(const SpanFiller& filler, uint8_t* row, uint32_t count) {
  filler.routine(row, count, 1, 0, filler.pattern);
}
