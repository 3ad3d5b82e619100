// Solid fills of pixel runs: one routine per pixel size, the pixel value
// prepared once for a whole fill. PatBlt, polygon interiors and 1 × 1
// pattern tilings are made of these.
#pragma once

#include <cstdint>

#include "raster/formats/chosen_forms.h"
#include "raster/formats/pixel_formats.h"
#include "runtime/module_state.h"

// The fill value in every width the routines store: `word` is the value
// repeated to 32 bits (8 bits four times, 16 bits twice; the pixel itself at
// 24 and 32 bits), `bytes` the run's first 64 bytes (and a few more, as
// room for building them with 32-bit stores).
struct SpanPattern {
  uint32_t word;
  uint32_t pixelBytes;
  // Rows of fewer columns are stored in line (FillRowsWith): under 16 bytes at
  // 8, 16 and 32 bits, none at 24, whose stores would need the pattern's
  // phase.
  uint32_t shortColumns;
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

// PrepareSpanFill when the fill is not the kept one: makes it the kept one.
void MakeSpanFill(uint32_t bitsPerPixel, uint32_t pixel);

// The fill of one device pixel value on a surface of the given depth, valid
// until the next call. At a depth without a fill routine (below 8 bits,
// above 32) `routine` is null.
inline const SpanFiller& PrepareSpanFill(uint32_t bitsPerPixel, uint32_t pixel) {
  if (bitsPerPixel != keptSpanFill.bitsPerPixel || pixel != keptSpanFill.pixel) {
    MakeSpanFill(bitsPerPixel, pixel);
  }
  return keptSpanFill.filler;
}

// The plain form of the same fill, the reference for the wide one.
SpanFiller PreparePlainSpanFill(uint32_t bitsPerPixel, uint32_t pixel);

// Rows of under 16 bytes whose word repeats at every pixel: each is two
// stores of a width that covers it (two pairs from 8 bytes), the second
// ending at its end. The width is chosen once for all the rows.
inline void FillShortRows(uint8_t* row, uint32_t bytes, uint32_t rows, intptr_t pitch, uint32_t word) {
  if (bytes >= 8) {
    for (; rows != 0; --rows, row += pitch) {
      StoreU32(row, word);
      StoreU32(row + 4, word);
      StoreU32(row + bytes - 8, word);
      StoreU32(row + bytes - 4, word);
    }
  } else if (bytes >= 4) {
    for (; rows != 0; --rows, row += pitch) {
      StoreU32(row, word);
      StoreU32(row + bytes - 4, word);
    }
  } else if (bytes >= 2) {
    for (; rows != 0; --rows, row += pitch) {
      StoreU16(row, word);
      StoreU16(row + bytes - 2, word);
    }
  } else {
    for (; rows != 0; --rows, row += pitch) row[0] = static_cast<uint8_t>(word);
  }
}

// Rows of columns pixels from first, pitch bytes apart. Short rows are
// stored here, since for them the call of a routine costs more than the
// stores; both forms write the same bytes.
inline void FillRowsWith(const SpanFiller& filler, uint8_t* first, uint32_t columns, uint32_t rows, intptr_t pitch) {
  const SpanPattern& pattern = filler.pattern;
  if (columns < pattern.shortColumns) {
    FillShortRows(first, columns * pattern.pixelBytes, rows, pitch, pattern.word);
    return;
  }
  filler.routine(first, columns, rows, pitch, pattern);
}

inline void FillSpan(const SpanFiller& filler, uint8_t* row, uint32_t count) {
  filler.routine(row, count, 1, 0, filler.pattern);
}
