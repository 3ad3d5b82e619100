// The device-context record and the drawing rules every drawing operation
// follows: device coordinates, pixel addresses, the clip test and the
// surface bound.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dc/object_tags.h"
#include "platform/win32.h"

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
};

static_assert(offsetof(DeviceContext, curPos) == 84, "DeviceContext layout");
static_assert(offsetof(DeviceContext, bkMode) == 140, "DeviceContext layout");
static_assert(sizeof(DeviceContext) == 148, "DeviceContext layout");

constexpr uint32_t kDcFlagBottomUp = 1u;
constexpr uint32_t kNoBrushPixel = 0xFFFFFFFFu;

inline DeviceContext* AsDc(HDC dc) { return static_cast<DeviceContext*>(dc); }

// A validated DC, or null when the handle is null or not a DC.
inline DeviceContext* CheckedDc(HDC dc) {
  return HasTag(dc, kTagDc) ? AsDc(dc) : nullptr;
}

// Bytes one pixel occupies; 0 at 1 and 4 bits per pixel, where pixels share
// bytes. A 15-bit pixel occupies two bytes.
inline uint32_t BytesPerPixel(uint32_t bitsPerPixel) {
  return bitsPerPixel == 15 ? 2u : bitsPerPixel / 8u;
}

// Byte offset of column x within a row, at every depth.
inline int32_t ColumnOffset(uint32_t bitsPerPixel, int32_t x) {
  if (bitsPerPixel < 8) {
    return static_cast<int32_t>((static_cast<int64_t>(x) * bitsPerPixel) >> 3);
  }
  return x * static_cast<int32_t>(BytesPerPixel(bitsPerPixel));
}

inline int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Saturates at the 32-bit limits, so that a point far outside the surface
// stays outside instead of wrapping round into it.
inline int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }

inline POINT ToDevice(const DeviceContext* dc, int32_t x, int32_t y) {
  return POINT{SaturatingAdd(x, dc->viewportOrg.x), SaturatingAdd(y, dc->viewportOrg.y)};
}

// Address of the pixel at device (x, y): the DC origin plus rows of pitch
// plus columns. Callers have already applied the surface bound.
inline uint8_t* PixelAddress(const DeviceContext* dc, int32_t x, int32_t y) {
  return dc->pOrigin + static_cast<intptr_t>(y) * static_cast<intptr_t>(dc->pitch) +
         ColumnOffset(dc->bitsPerPixel, x);
}

inline bool InsideClip(const DeviceContext* dc, int32_t x, int32_t y) {
  const RECT& c = dc->clipRect;
  return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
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

// The surface in device coordinates: the pixels a drawing may touch whatever
// its clip rectangle says (right and bottom exclusive).
inline RECT SurfaceBound(const DeviceContext* dc) {
  const POINT o = DcOrigin(dc);
  const int64_t x = o.x;
  const int64_t y = o.y;
  return RECT{ClampToInt32(-x), ClampToInt32(-y), ClampToInt32(dc->width - x), ClampToInt32(dc->height - y)};
}

inline RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return r;
}

inline bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The device pixels a clipped drawing may touch: the clip rectangle within
// the surface bound.
inline RECT DrawableRect(const DeviceContext* dc) {
  return IntersectRects(dc->clipRect, SurfaceBound(dc));
}

inline bool InsideRect(const RECT& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
