// The forms of the kernels, fills, nearest-entry search and block builders
// that this processor runs, chosen once at attach from its features. Each
// instruction set offers its forms in a file of its own, compiled for it;
// a kernel is offered as a row naming the pair of pixel formats it converts,
// and a set names only what it does faster than the sets below it.
#pragma once

#include <cstdint>

#include "raster/formats/pixel_formats.h"
#include "runtime/cpu_features.h"
#include "runtime/module_state.h"

struct BlitRows;
struct BlitContext;
struct SpanPattern;
struct CellDistances;

typedef void (*BlitKernel)(const BlitRows& rows, const BlitContext& context);
// Fills `count` pixels on each of `rows` lines, `pitch` bytes apart.
typedef void (*SpanFillRoutine)(uint8_t* row, uint32_t count, uint32_t rows, intptr_t pitch,
                                const SpanPattern& pattern);
// NearestColourTableIndex's contract (palette/search/nearest_entry.h).
typedef uint32_t (*NearestSearch)(uint32_t colour, const void* table, uint32_t entries);
// A map cell's block (palette/search/nearest_blocks.h).
typedef bool (*BlockBuilder)(const CellDistances& distances, const uint8_t* candidates,
                             uint32_t count, uint8_t* block);

struct KernelRow {
  PixelFormat dst;
  PixelFormat src;
  BlitKernel kernel;
};

// By bytes per pixel, 1 to 4.
constexpr uint32_t kFillSizes = 5;
struct FillRow {
  uint32_t pixelBytes;
  SpanFillRoutine routine;
};

struct KernelRows {
  const KernelRow* rows;
  uint32_t count;
};

struct FillRows {
  const FillRow* rows;
  uint32_t count;
};

// What each instruction set offers, defined beside its forms, each set in
// files compiled for it. The plain set has a kernel for every pair that can
// be drawn and a fill for every size; a faster set names only the pairs and
// sizes where it pays.
KernelRows PlainKernelRows();
KernelRows Sse2KernelRows();
KernelRows Sse41KernelRows();
FillRows PlainFillRows();
FillRows Sse2FillRows();
uint32_t PlainNearestSearch(uint32_t colour, const void* table, uint32_t entries);
uint32_t Sse2NearestSearch(uint32_t colour, const void* table, uint32_t entries);
bool BuildPlainBlock(const CellDistances& distances, const uint8_t* candidates, uint32_t count,
                     uint8_t* block);
bool BuildSse2Block(const CellDistances& distances, const uint8_t* candidates, uint32_t count,
                    uint8_t* block);

struct ChosenForms {
  // The features the forms were chosen for: none beyond the plain forms in a
  // build of plain forms only (FLATGDI_PLAIN_FORMS), which runs the plain
  // forms everywhere so that the whole suite holds them to their contracts.
  ProcessorFeatures features;
  BlitKernel kernels[kFormatCount][kFormatCount];
  SpanFillRoutine fills[kFillSizes];
  NearestSearch nearest;
  BlockBuilder buildBlock;
};

extern MODULE_STATE ChosenForms chosenForms;

// Fills chosenForms from nothing; called at every attach.
void ChooseForms(const ProcessorFeatures& processor);

// The kernel for a pair on this processor, whose bytes are those of the
// plain kernel; null for a pair that cannot be drawn (a 1- or 4-bit
// destination).
inline BlitKernel BlitKernelFor(PixelFormat dst, PixelFormat src) {
  if (dst >= kFormatCount || src >= kFormatCount) return nullptr;
  return chosenForms.kernels[dst][src];
}

// Whether a block of rows is too large for the last-level cache, so that its
// stores go around it; rows under 64 bytes always go through it.
inline bool StoresAroundCache(uint64_t rowBytes, uint32_t rows) {
  return rowBytes >= 64 && rowBytes * rows > chosenForms.features.lastLevelCacheBytes;
}
