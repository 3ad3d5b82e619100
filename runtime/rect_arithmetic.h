// Integer and rectangle arithmetic shared by every layer that places
// pixels: clamping to 32 bits, the narrow-range test that lets a rule run
// in 32 bits, and the inside test, intersection and clipping of rectangles
// (left and top belong to a rectangle, right and bottom do not).
#pragma once

#include <cstdint>

#include "platform/win32.h"

inline int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Whether every value lies within 2^28 of zero. Sums and differences of up
// to four such values stay within the 32-bit range, so a rule computed on
// them in int32_t gives the answer it gives in 64 bits.
template <typename... Ints>
inline bool AllNarrow(Ints... values) {
  constexpr uint32_t kLimit = 1u << 28;
  return ((static_cast<uint32_t>(values) + kLimit) | ...) < 2 * kLimit;
}

// A point in device coordinates, computed in Int.
template <typename Int>
struct DevicePointIn {
  Int x;
  Int y;
};

// The rule in 64 bits: a 32-bit logical coordinate plus the viewport origin
// never wraps round, so a point far outside the surface stays outside.
using DevicePoint = DevicePointIn<int64_t>;

// The inside test of every rectangle, made in the point's own width.
template <typename Int>
inline bool InsideRect(const RECT& r, Int x, Int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Whether a 32-bit point lies inside a rectangle that is not
// inverted: one unsigned range test per axis.
inline bool InsideUpright(const RECT& r, int32_t x, int32_t y) {
  return static_cast<uint32_t>(x) - static_cast<uint32_t>(r.left) <
             static_cast<uint32_t>(r.right) - static_cast<uint32_t>(r.left) &&
         static_cast<uint32_t>(y) - static_cast<uint32_t>(r.top) <
             static_cast<uint32_t>(r.bottom) - static_cast<uint32_t>(r.top);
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
