// The region record: one rectangle, kept as it was given.
#pragma once

#include <cstdint>

#include "dc/records/object_tags.h"
#include "exports/gdi32.h"
#include "platform/win32.h"

// The only kind of region this library makes or stores.
constexpr uint32_t kRegionRectangle = 0;

struct RegionObject {
  uint32_t tag;
  uint32_t kind;
  RECT rect;
};

static_assert(sizeof(RegionObject) == 24, "RegionObject layout");

inline RegionObject* AsRegion(HRGN region) { return static_cast<RegionObject*>(region); }

// A validated region of any kind, or null when the handle is null or not a
// region.
inline RegionObject* CheckedRegion(HRGN region) {
  return HasTag(region, kTagRegion) ? AsRegion(region) : nullptr;
}

// A region whose rectangle can be used, or null for a null handle, another
// kind of object or a region of another kind.
inline RegionObject* CheckedRectRegion(HRGN region) {
  RegionObject* object = CheckedRegion(region);
  return object != nullptr && object->kind == kRegionRectangle ? object : nullptr;
}

// NULLREGION only when the rectangle is empty both ways at once.
inline int GetRectKind(const RECT& rect) {
  return rect.right == rect.left && rect.bottom == rect.top ? NULLREGION : SIMPLEREGION;
}

// value + delta, held at the ends of the coordinate range rather than
// wrapping round to the other end.
inline LONG MoveCoordinate(LONG value, int delta) {
  const int64_t moved = static_cast<int64_t>(value) + delta;
  if (moved > INT32_MAX) return INT32_MAX;
  if (moved < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(moved);
}

inline void MoveRect(RECT* rect, int dx, int dy) {
  rect->left = MoveCoordinate(rect->left, dx);
  rect->right = MoveCoordinate(rect->right, dx);
  rect->top = MoveCoordinate(rect->top, dy);
  rect->bottom = MoveCoordinate(rect->bottom, dy);
}
