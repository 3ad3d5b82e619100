// The device-context record and the drawing rules every drawing operation
// follows: device coordinates, pixel addresses and the surface bound. The
// rectangle arithmetic they use is runtime/rect_arithmetic.h's, the address
// rule raster/kernels/surface.h's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dc/records/object_tags.h"
#include "platform/win32.h"
#include "raster/values/pixel_values.h"
#include "raster/kernels/surface.h"
#include "runtime/rect_arithmetic.h"

// The last colour a DC converted at 8 bits per pixel or fewer: the index of
// its nearest entry in the table at `table` and that entry as a COLORREF,
// found while colourTableGeneration was `generation`. While `generation` is
// not 0, `table` is the DC's colour table: RefreshDrawingState sets it to 0
// when the table changes, so a check of the colour and the generation
// suffices.
struct RememberedColour {
  COLORREF colour;
  const void* table;
  uint32_t generation;
  uint32_t index;
  COLORREF entry;
};

struct LogicalSpan {
  uint32_t left;
  uint32_t top;
  uint32_t width;
  uint32_t height;
};

// Which surfaces BitBlt copies between through their kernel alone: index
// to index (8 bits to 8), or direct colours to direct colours (15 to 32
// bits, either way).
enum CopyKind : uint8_t { kCopyNone,
                          kCopyIndexes,
                          kCopyColours };

// What every drawing call would otherwise work out from the DC's fields: its
// surface with the bound in device coordinates, the part of the bound inside
// the clip rectangle (all zero when nothing is), and whether the viewport
// origin and the bound lie within 2^28 of zero, where the rules give their
// 64-bit answers in 32 bits.
struct DrawingState {
  Surface surface;
  RECT drawable;
  bool narrow;
  // For the calls that reach single pixels on a narrow DC, the same in
  // logical coordinates: the drawable rectangle and the bound as their first
  // column and row and their width and height, each axis tested with one
  // unsigned comparison, and the address of logical pixel (0, 0) at whole
  // bytes per pixel. All wrap round in 32 bits; see ReachedPixel. The spans
  // of a DC that is not narrow are empty.
  LogicalSpan drawableSpan;
  LogicalSpan boundSpan;
  uintptr_t logicalOrigin;
  // For the solid fills: the bytes per pixel of a narrow DC at a depth they
  // write (8 to 32 bits), whose fills are clipped to drawableSpan in 32
  // bits; 0 on every other DC, which is filled by the general rules.
  uint8_t solidFillBytes;
  // For BitBlt's copies that need no colour table: what the surface's pixels
  // are (kCopyNone below 8 bits and on a DC that is not narrow), and how a
  // walk of a rectangle's rows runs on it. Top-down it starts at the
  // rectangle's top row and moves pitch bytes a step; bottom-up it starts
  // rows - 1 rows lower (walkStartPitch is the pitch, 0 top-down) and moves
  // up (walkAdvance is minus the pitch).
  CopyKind copyKind;
  uint32_t walkStartPitch;
  intptr_t walkAdvance;
};

struct DeviceContext {
  uint32_t tag;
  uint8_t* pOrigin;
  uint8_t* pSurface;
  void* pColorTable;
  uint32_t pitch;
  uint32_t bitsPerPixel;
  int32_t height;
  int32_t width;
  HBRUSH hBrush;
  HPEN hPen;
  HBITMAP hBitmap;
  HFONT hFont;
  HPALETTE hPalette;
  uint32_t brushPixel;
  COLORREF bkColor;
  COLORREF textColor;
  uint32_t bkPixel;
  uint32_t textPixel;
  uint32_t textAlign;
  uint32_t flags;
  DeviceContext* savedStates;
  POINT curPos;
  RECT clipRect;
  POINT windowOrg;
  SIZE windowExt;
  POINT viewportOrg;
  SIZE viewportExt;
  uint8_t bkMode;
  uint8_t mapMode;
  uint8_t rop2;
  uint8_t paletteUse;
  uint8_t stretchMode;
  uint8_t graphicsMode;
  // Entries at pColorTable: a selected bitmap's colour count, or the
  // palette's count when the palette was selected. Copied with the record,
  // so a DC made from another keeps the table it draws with.
  uint32_t colourTableEntries;
  // The bitmap whose bits the surface is, null for the frame buffer: the
  // selected bitmap, or the source's for a memory DC made from another.
  HBITMAP hSurfaceBitmap;
  // Valid while the DC draws with the same table and no table has changed
  // since, so a copy of the record may keep it. Written by conversions that
  // otherwise only read the DC.
  mutable RememberedColour lastColour;
  // Kept by every call that changes what it is made from
  // (RefreshDrawingState), read by the drawing calls. It follows the
  // published fields, so a DC made as a copy of another carries the state
  // of its fields; a saved state holds the fields alone.
  DrawingState drawing;
};

static_assert(offsetof(DeviceContext, curPos) == 84, "DeviceContext layout");
static_assert(offsetof(DeviceContext, bkMode) == 140, "DeviceContext layout");
static_assert(offsetof(DeviceContext, graphicsMode) == 145, "DeviceContext layout");

constexpr uint32_t kDcFlagBottomUp = 1u;

inline bool DcIsBottomUp(const DeviceContext* dc) { return (dc->flags & kDcFlagBottomUp) != 0; }

constexpr uint32_t kNoBrushPixel = 0xFFFFFFFFu;

inline DeviceContext* AsDc(HDC dc) { return static_cast<DeviceContext*>(dc); }

// A validated DC, or null when the handle names no live DC. No DC is a
// stock object, and the live-record set tells DCs from objects.
inline DeviceContext* CheckedDc(HDC dc) { return IsLiveRecordOfKind(dc, kDcRecord) ? AsDc(dc) : nullptr; }

// Address of the pixel at device (x, y). Callers have already applied the
// surface bound.
inline uint8_t* PixelAddress(const DeviceContext* dc, int32_t x, int32_t y) {
  return dc->pOrigin + PixelOffset<intptr_t>(dc->pitch, dc->bitsPerPixel, x, y);
}

// The same for a depth known where the call is made: a whole number of
// bytes per pixel.
template <uint32_t kBytes>
inline uint8_t* PixelAddressOf(const DeviceContext* dc, int32_t x, int32_t y) {
  return dc->pOrigin + y * static_cast<intptr_t>(dc->pitch) + x * static_cast<intptr_t>(kBytes);
}

template <typename Int>
inline DevicePointIn<Int> ToDeviceIn(const DeviceContext* dc, Int x, Int y) {
  return DevicePointIn<Int>{x + dc->viewportOrg.x, y + dc->viewportOrg.y};
}

inline DevicePoint ToDevice(const DeviceContext* dc, int64_t x, int64_t y) {
  return ToDeviceIn<int64_t>(dc, x, y);
}

// The same rule in 32 bits, for calls that reach single pixels: false when
// the device point leaves the 32-bit range, where no surface lies.
inline bool ToDevice32(const DeviceContext* dc, int32_t x, int32_t y, int32_t* dx, int32_t* dy) {
  return !__builtin_add_overflow(x, dc->viewportOrg.x, dx) &&
         !__builtin_add_overflow(y, dc->viewportOrg.y, dy);
}

// The same rule backwards: the logical point of a device point.
inline DevicePoint ToLogical(const DeviceContext* dc, int64_t x, int64_t y) {
  return DevicePoint{x - dc->viewportOrg.x, y - dc->viewportOrg.y};
}

// The DC origin (column, row) within the surface, from pOrigin - pSurface.
// Division rounds toward minus infinity so that an origin placed before the
// surface's first byte still yields a consistent position. One copy for its
// two callers, which are not drawings.
__attribute__((noinline)) inline POINT DcOrigin(const DeviceContext* dc) {
  const bool atSurfaceStart = dc->pOrigin == dc->pSurface;
  if (atSurfaceStart || dc->pOrigin == nullptr || dc->pitch == 0 || dc->bitsPerPixel == 0) {
    return POINT{0, 0};
  }
  const int64_t d = static_cast<int64_t>(reinterpret_cast<uintptr_t>(dc->pOrigin)) -
                    static_cast<int64_t>(reinterpret_cast<uintptr_t>(dc->pSurface));
  const int64_t pitch = dc->pitch;
  int64_t row = d / pitch;
  int64_t rest = d % pitch;
  if (rest < 0) {
    rest += pitch;
    row -= 1;
  }
  const int64_t column = dc->bitsPerPixel < 8
                             ? rest * 8 / dc->bitsPerPixel
                             : rest / BytesPerPixel(dc->bitsPerPixel);
  return POINT{static_cast<LONG>(column), ClampToInt32(row)};
}

// The surface in device coordinates: the pixels a drawing may touch whatever
// its clip rectangle says (right and bottom exclusive).
inline const RECT& SurfaceBound(const DeviceContext* dc) { return dc->drawing.surface.bound; }

// The device pixels a clipped drawing may touch: the clip rectangle within
// the surface bound, all zero when they do not meet.
inline const RECT& DrawableRect(const DeviceContext* dc) { return dc->drawing.drawable; }

// Whether the viewport origin and the surface bound lie within 2^28 of zero.
inline bool DcIsNarrow(const DeviceContext* dc) { return dc->drawing.narrow; }

// The surface bound's test for a 32-bit device point.
inline bool OnSurface(const DeviceContext* dc, int32_t x, int32_t y) {
  return InsideUpright(SurfaceBound(dc), x, y);
}
