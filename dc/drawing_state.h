// The drawing state a DC keeps (DrawingState), worked out from its fields.
// ComputeDrawingState is inline, so that a test that forges a record's
// fields can bring the state up to date as the library's calls do.
#pragma once

#include "dc/dc_surface.h"
#include "dc/device_context.h"

// The surface in device coordinates, clamped to the 32-bit range.
inline RECT ComputeSurfaceBound(const DeviceContext* dc) {
  if (dc->pOrigin == dc->pSurface) return RECT{0, 0, dc->width, dc->height};
  const POINT o = DcOrigin(dc);
  const int64_t x = o.x;
  const int64_t y = o.y;
  return RECT{ClampToInt32(-x), ClampToInt32(-y), ClampToInt32(dc->width - x), ClampToInt32(dc->height - y)};
}

// A device rectangle that is not inverted, in logical coordinates.
inline LogicalSpan LogicalSpanOf(const RECT& r, uint32_t vx, uint32_t vy) {
  return LogicalSpan{static_cast<uint32_t>(r.left) - vx, static_cast<uint32_t>(r.top) - vy,
                     static_cast<uint32_t>(r.right) - static_cast<uint32_t>(r.left),
                     static_cast<uint32_t>(r.bottom) - static_cast<uint32_t>(r.top)};
}

inline CopyKind CopyKindOf(PixelFormat format) {
  if (format == kFormat8) return kCopyIndexes;
  return format > kFormat8 && format < kFormatCount ? kCopyColours : kCopyNone;
}

// The drawing state of the DC's fields as they stand. Made for size: it
// runs when a DC changes, not when it draws.
__attribute__((cold)) inline DrawingState ComputeDrawingState(const DeviceContext* dc) {
  const RECT bound = ComputeSurfaceBound(dc);
  const bool tableIsPalette = DcColourTableIsPalette(dc);
  const uint32_t* liveEntryCount = tableIsPalette ? &AsPalette(dc->hPalette)->entryCount : nullptr;
  RECT drawable = IntersectRects(dc->clipRect, bound);
  if (IsEmptyRect(drawable)) drawable = RECT{0, 0, 0, 0};
  const Surface surface{dc->pOrigin,
                        dc->pSurface,
                        SurfaceEnd(dc->pSurface, dc->pitch, dc->height),
                        dc->pitch,
                        dc->bitsPerPixel,
                        PixelFormatOf(dc->bitsPerPixel),
                        dc->width,
                        dc->height,
                        DcIsBottomUp(dc),
                        tableIsPalette,
                        static_cast<uint8_t>(BytesPerPixel(dc->bitsPerPixel)),
                        dc->pColorTable,
                        tableIsPalette || dc->pColorTable == nullptr ? 0u : dc->colourTableEntries,
                        liveEntryCount,
                        bound};
  const bool narrow = AllNarrow(dc->viewportOrg.x, dc->viewportOrg.y, bound.left, bound.top, bound.right,
                                bound.bottom);
  const uint32_t vx = static_cast<uint32_t>(dc->viewportOrg.x);
  const uint32_t vy = static_cast<uint32_t>(dc->viewportOrg.y);
  const uint32_t pixelBytes = BytesPerPixel(dc->bitsPerPixel);
  const uintptr_t logicalOrigin = reinterpret_cast<uintptr_t>(dc->pOrigin) + vy * dc->pitch + vx * pixelBytes;
  // A DC that is not narrow keeps empty spans, so that the single-pixel
  // calls find that out only when a point misses them.
  const LogicalSpan none{0, 0, 0, 0};
  const bool bottomUp = surface.bottomUp;
  const bool solidFills = narrow && pixelBytes >= 1 && pixelBytes <= 4;
  return DrawingState{surface,
                      drawable,
                      narrow,
                      narrow ? LogicalSpanOf(drawable, vx, vy) : none,
                      narrow ? LogicalSpanOf(bound, vx, vy) : none,
                      logicalOrigin,
                      static_cast<uint8_t>(solidFills ? pixelBytes : 0),
                      narrow ? CopyKindOf(surface.format) : kCopyNone,
                      bottomUp ? dc->pitch : 0u,
                      // Minus the pitch wraps round as addresses do, 2 GiB included.
                      static_cast<intptr_t>(bottomUp ? 0u - dc->pitch : dc->pitch)};
}

// Whether two records agree in every field their drawing states are made
// from (a palette's entry count is read afresh at each use).
inline bool SameDrawingFields(const DeviceContext* a, const DeviceContext* b) {
  return a->pOrigin == b->pOrigin && a->pSurface == b->pSurface && a->pColorTable == b->pColorTable &&
         a->pitch == b->pitch && a->bitsPerPixel == b->bitsPerPixel && a->height == b->height &&
         a->width == b->width && a->flags == b->flags && a->hPalette == b->hPalette &&
         a->colourTableEntries == b->colourTableEntries && a->clipRect.left == b->clipRect.left &&
         a->clipRect.top == b->clipRect.top && a->clipRect.right == b->clipRect.right &&
         a->clipRect.bottom == b->clipRect.bottom && a->viewportOrg.x == b->viewportOrg.x &&
         a->viewportOrg.y == b->viewportOrg.y;
}

// Called by every call that changes the surface, the colour table, the clip
// rectangle, the DC origin or the viewport origin, and wherever a record is
// made: out of line, so that the module holds one copy of the rules. It also
// forgets the DC's remembered colour when it was found in another table.
void RefreshDrawingState(DeviceContext* dc);
