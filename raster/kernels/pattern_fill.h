// Tiling a pattern brush's bitmap over a target. The pattern's rows are
// converted to the target's pixel format once per fill and repeated into runs
// several tiles long, so that any area costs a few row copies per pattern
// row, whatever the pattern's size. Nothing is allocated: the runs live in
// the fill record, on the caller's stack.
#pragma once

#include <cstdint>

#include "raster/kernels/blit_kernels.h"
#include "raster/kernels/span_fill.h"
#include "raster/kernels/surface.h"
#include "raster/kernels/surface_transfer.h"

constexpr uint32_t kPatternRunBytes = 3072;

// The tiled area is laid like a row of BitBlt tiles from its top-left
// corner, each copied from the pattern's top-left pixel: a tile of the last
// band, when shorter than the pattern, takes the pattern's top rows, and on
// a bottom-up target each band is turned over as BitBlt turns it.
struct PatternFill {
  Surface target;
  Surface pattern;   // the pattern bitmap as a source surface
  Surface runs;      // the converted runs, one per slot, in the target's format
  MonoPixels mono;   // the target's, for a 1-bit pattern
  int64_t areaLeft;  // device position of the tiled area
  int64_t areaTop;
  int64_t areaHeight;
  uint32_t tileWidth;
  uint32_t tileHeight;
  uint32_t runPixels;  // pixels in a run, a whole number of tiles
  // tileHeight when every pattern row has its run, 1 when the runs are made
  // one at a time, 0 when one tile row is longer than the buffer.
  uint32_t slots;
  uint32_t slotRow;  // the pattern row in the single slot
  BlitKernel copy;
  // A 1 x 1 pattern is a solid fill of its one converted pixel.
  SpanFiller single;
  alignas(16) uint8_t buffer[kPatternRunBytes];
};

// Prepares the tiling of the pattern over the device area (left, top,
// width, height) of the target. False when it cannot be drawn: the pattern
// is empty, or a depth has no kernel.
bool StartPatternFill(PatternFill* fill, const Surface& target, const MonoPixels& mono,
                      const Surface& pattern, int64_t left, int64_t top, int64_t width, int64_t height);

// Fills device rows top .. bottom - 1, columns left .. right - 1, which lie
// within the tiled area and on the target's surface.
void FillPatternRect(PatternFill* fill, int32_t top, int32_t bottom, int32_t left, int32_t right);
