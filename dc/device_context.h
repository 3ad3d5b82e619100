// The device-context record and the drawing rules every drawing operation
// follows: device coordinates, pixel addresses, the inside test and the
// surface bound.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dc/object_tags.h"
#include "platform/win32.h"
#include "raster/pixel_values.h"

// The last colour a DC converted at 8 bits per pixel or fewer: the index of
// its nearest entry in the table at `table` and that entry as a COLORREF,
// found while colourTableGeneration was `generation`.
struct RememberedColour {
  COLORREF colour;
  const void* table;
  uint32_t generation;
  uint32_t index;
  COLORREF entry;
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
};

static_assert(offsetof(DeviceContext, curPos) == 84, "DeviceContext layout");
static_assert(offsetof(DeviceContext, bkMode) == 140, "DeviceContext layout");
static_assert(sizeof(DeviceContext) == 176, "DeviceContext layout");

constexpr uint32_t kDcFlagBottomUp = 1u;

inline bool DcIsBottomUp(const DeviceContext* dc) { return (dc->flags & kDcFlagBottomUp) != 0; }
constexpr uint32_t kNoBrushPixel = 0xFFFFFFFFu;

inline DeviceContext* AsDc(HDC dc) { return static_cast<DeviceContext*>(dc); }

// A validated DC, or null when the handle names no live DC. No DC is a
// stock object.
inline DeviceContext* CheckedDc(HDC dc) {
  return IsLiveRecord(dc) && TagOf(dc) == kTagDc ? AsDc(dc) : nullptr;
}

// Byte offset of column x within a row, at every depth, computed in Int.
template <typename Int>
inline Int ColumnOffset(uint32_t bitsPerPixel, Int x) {
  if (bitsPerPixel < 8) return static_cast<Int>((static_cast<int64_t>(x) * bitsPerPixel) >> 3);
  return x * static_cast<Int>(BytesPerPixel(bitsPerPixel));
}

// The bit at which column x's pixel starts within its byte: 0 at 8 bits per
// pixel and more.
inline uint32_t ColumnBit(uint32_t bitsPerPixel, int64_t x) {
  return static_cast<uint32_t>((x * StoredBitsPerPixel(bitsPerPixel)) & 7);
}

// Byte distance from the DC origin to device pixel (x, y): rows of pitch
// plus columns. Pixels on the surface are reached in pointer width; a pixel
// that may lie off it is measured in 64 bits.
template <typename Int>
inline Int PixelOffset(const DeviceContext* dc, Int x, Int y) {
  return y * static_cast<Int>(dc->pitch) + ColumnOffset<Int>(dc->bitsPerPixel, x);
}

// Address of the pixel at device (x, y). Callers have already applied the
// surface bound.
inline uint8_t* PixelAddress(const DeviceContext* dc, int32_t x, int32_t y) {
  return dc->pOrigin + PixelOffset<intptr_t>(dc, x, y);
}

// The same for a depth known where the call is made: a whole number of
// bytes per pixel.
template <uint32_t kBytes>
inline uint8_t* PixelAddressOf(const DeviceContext* dc, int32_t x, int32_t y) {
  return dc->pOrigin + y * static_cast<intptr_t>(dc->pitch) + x * static_cast<intptr_t>(kBytes);
}

inline int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A point in device coordinates, computed in Int.
template <typename Int>
struct DevicePointIn {
  Int x;
  Int y;
};

template <typename Int>
inline DevicePointIn<Int> ToDeviceIn(const DeviceContext* dc, Int x, Int y) {
  return DevicePointIn<Int>{x + dc->viewportOrg.x, y + dc->viewportOrg.y};
}

// The rule in 64 bits: a 32-bit logical coordinate plus the viewport origin
// never wraps round, so a point far outside the surface stays outside.
using DevicePoint = DevicePointIn<int64_t>;

inline DevicePoint ToDevice(const DeviceContext* dc, int64_t x, int64_t y) {
  return ToDeviceIn<int64_t>(dc, x, y);
}

// Whether every value lies within 2^28 of zero. Sums and differences of up
// to four such values stay within the 32-bit range, so a rule computed on
// them in int32_t (ToDeviceIn<int32_t> and the clips built on it) gives the
// answer it gives in 64 bits.
template <typename... Ints>
inline bool AllNarrow(Ints... values) {
  constexpr uint32_t kLimit = 1u << 28;
  return ((static_cast<uint32_t>(values) + kLimit) | ...) < 2 * kLimit;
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

// The inside test of every rectangle: left and top belong to it, right and
// bottom do not. The test is made in the point's own width.
template <typename Int>
inline bool InsideRect(const RECT& r, Int x, Int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The DC origin (column, row) within the surface, from pOrigin - pSurface.
// Division rounds toward minus infinity so that an origin placed before the
// surface's first byte still yields a consistent position.
inline POINT DcOrigin(const DeviceContext* dc) {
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

// SurfaceBound of a DC whose origin is not the surface's first pixel: out of
// line, so that the common case stays small where it is inlined.
__attribute__((noinline)) inline RECT MovedSurfaceBound(const DeviceContext* dc) {
  const POINT o = DcOrigin(dc);
  const int64_t x = o.x;
  const int64_t y = o.y;
  return RECT{ClampToInt32(-x), ClampToInt32(-y), ClampToInt32(dc->width - x), ClampToInt32(dc->height - y)};
}

// The surface in device coordinates: the pixels a drawing may touch whatever
// its clip rectangle says (right and bottom exclusive).
inline RECT SurfaceBound(const DeviceContext* dc) {
  if (dc->pOrigin == dc->pSurface) return RECT{0, 0, dc->width, dc->height};
  return MovedSurfaceBound(dc);
}

inline RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return r;
}

inline bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The part of a width × height rectangle at a device point that lies within
// a bound; an empty rectangle when they do not meet. Computed in Int: in 64
// bits a corner far outside the 32-bit range cannot wrap into the bound; in
// 32 bits the caller has made sure that the far corner does not leave it.
template <typename Int>
inline RECT RectWithin(DevicePointIn<Int> topLeft, int width, int height, const RECT& bound) {
  const Int left = topLeft.x > bound.left ? topLeft.x : bound.left;
  const Int top = topLeft.y > bound.top ? topLeft.y : bound.top;
  const Int right = topLeft.x + width < bound.right ? topLeft.x + width : bound.right;
  const Int bottom = topLeft.y + height < bound.bottom ? topLeft.y + height : bound.bottom;
  if (left >= right || top >= bottom) return RECT{0, 0, 0, 0};
  return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
              static_cast<LONG>(bottom)};
}

// The same, for a rectangle at a logical point: in 32 bits when neither its
// device corner nor its far corner leaves the 32-bit range (the common
// case, and the same answer), in 64 bits otherwise.
inline RECT LogicalRectWithin(const DeviceContext* dc, int32_t x, int32_t y, int width, int height,
                              const RECT& bound) {
  int32_t left, top, right, bottom;
  if (!ToDevice32(dc, x, y, &left, &top) || __builtin_add_overflow(left, width, &right) ||
      __builtin_add_overflow(top, height, &bottom)) {
    return RectWithin(ToDevice(dc, x, y), width, height, bound);
  }
  return RectWithin(DevicePointIn<int32_t>{left, top}, width, height, bound);
}

// The surface bound's test for a 32-bit device point: one unsigned range
// test per axis when the DC origin is the surface's first pixel.
inline bool OnSurface(const DeviceContext* dc, int32_t x, int32_t y) {
  if (dc->pOrigin == dc->pSurface) {
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(dc->width) &&
           static_cast<uint32_t>(y) < static_cast<uint32_t>(dc->height);
  }
  return InsideRect(MovedSurfaceBound(dc), x, y);
}

// The device pixels a clipped drawing may touch: the clip rectangle within
// the surface bound.
inline RECT DrawableRect(const DeviceContext* dc) {
  return IntersectRects(dc->clipRect, SurfaceBound(dc));
}
