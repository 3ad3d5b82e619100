// The surface a DC draws on, as the transfers and the fills take it, and
// the DC's colour table as they read it.
#pragma once

#include <cstdint>

#include "dc/records/bitmap_object.h"
#include "dc/device_context.h"
#include "dc/records/palette_object.h"
#include "raster/kernels/surface.h"
#include "raster/kernels/surface_transfer.h"

// True when the DC's colour table is its palette's slots, which hold
// PALETTEENTRY words (red in the low byte) rather than RGBQUADs: a search of
// it with a colour in RGBQUAD order must first exchange red and blue.
inline bool DcColourTableIsPalette(const DeviceContext* dc) {
  const PaletteObject* palette = HeldPalette(dc->hPalette);
  return palette != nullptr && dc->pColorTable == palette->entries;
}

// Number of 4-byte entries at the DC's pColorTable, 0 without a table. A
// selected palette can grow or shrink while it is selected, so its own
// count is read; a bitmap's table keeps the count it was selected with.
inline uint32_t DcColourTableEntries(const DeviceContext* dc) {
  if (dc->pColorTable == nullptr) return 0;
  return DcColourTableIsPalette(dc) ? AsPalette(dc->hPalette)->entryCount : dc->colourTableEntries;
}

// The DC's surface, its bound and colour table included, as the DC keeps
// it.
inline const Surface& DcSurface(const DeviceContext* dc) { return dc->drawing.surface; }

// A bitmap's bits as a surface of their own, its origin at their first
// byte; a bitmap whose header gives no rows counts as bottom-up.
Surface BitmapSurface(const BitmapObject* bitmap);

// The pixels a 1-bit source's bits become on this DC.
inline MonoPixels DcMonoPixels(const DeviceContext* dc) { return MonoPixels{dc->textPixel, dc->bkPixel}; }

// Prepares the tiling of a pattern brush's bitmap over the device area
// (left, top, width, height) of the DC's surface. False when it cannot be
// drawn: the handle is not a bitmap, the pattern is empty, or a depth has
// no kernel.
struct PatternFill;
bool StartDcPatternFill(PatternFill* fill, const DeviceContext* dc, HBITMAP pattern, int64_t left,
                        int64_t top, int64_t width, int64_t height);
