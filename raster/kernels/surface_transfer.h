// Block transfers between surfaces, converting between pixel formats: the
// transfer behind BitBlt, and the pattern fill's conversion of its tiles.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "raster/kernels/surface.h"
#include "runtime/rect_arithmetic.h"

// The pixels a 1-bit source's bits become: a clear bit `clear`, a set bit
// `set` (a DC's text and background pixels).
struct MonoPixels {
  uint32_t clear;
  uint32_t set;
};

// Copies the width x height rectangle whose first pixel is device point
// `from` on src to device point `to` on dst: every pixel of it that lies
// within both bounds, rows and columns alike, as if the source were read
// whole before anything is written. A negative size counts as larger than
// any surface: the source's whole width or height. FALSE when the
// destination cannot be drawn on (below 8 bits) or the source's depth has
// no kernel.
BOOL CopyBetweenSurfaces(const Surface& dst, DevicePoint to, int width, int height, const Surface& src,
                         DevicePoint from, const MonoPixels& mono);

// Whether two surfaces' bytes overlap.
inline bool SurfacesShareMemory(const Surface& a, const Surface& b) { return a.first < b.end && b.first < a.end; }

// Runs the kernel of a pair of formats that converts through no colour
// table (8 bits to 8, direct colours to direct colours) on rows that lie on
// both surfaces, which share no memory.
inline void CopyRowsAsTheyStand(PixelFormat dstFormat, PixelFormat srcFormat, const BlitRows& rows) {
  static constexpr BlitContext kNoTable{nullptr, nullptr, 0, false};
  chosenForms.kernels[dstFormat][srcFormat](rows, kNoTable);
}

// Whether every edge of the surface's bound lies within 2^28 of zero.
inline bool NarrowSurface(const Surface& s) {
  return AllNarrow(s.bound.left, s.bound.top, s.bound.right, s.bound.bottom);
}

// The same transfer computed in 32 bits, for callers that know both
// surfaces narrow and both device points within 2^29 of zero: no sum or
// difference the clip forms then leaves the 32-bit range, so the answer is
// the 64-bit one.
BOOL CopyBetweenNarrowSurfaces(const Surface& dst, DevicePointIn<int32_t> to, int width, int height,
                               const Surface& src, DevicePointIn<int32_t> from, const MonoPixels& mono);
