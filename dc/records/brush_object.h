// Brush records and the brush exports.
#pragma once

#include <cstdint>

#include "dc/records/object_tags.h"
#include "platform/win32.h"

struct BrushObject {
  uint32_t tag;    // kTagBrush
  uint32_t style;  // BS_SOLID or BS_PATTERN
  // A solid brush's COLORREF, or a pattern brush's bitmap handle (referenced,
  // not owned).
  uint32_t value;
  uint32_t users;  // DC records, live or saved, that select it
};

static_assert(sizeof(BrushObject) == 16, "BrushObject layout");

inline BrushObject* AsBrush(HBRUSH brush) { return static_cast<BrushObject*>(brush); }

// A validated brush, or null when the handle names no live brush.
inline BrushObject* CheckedBrush(HBRUSH brush) {
  return HasTag(brush, kTagBrush) ? AsBrush(brush) : nullptr;
}

// The brush a DC holds, or null when it holds none.
inline BrushObject* HeldBrush(HBRUSH brush) { return HeldRecord<BrushObject>(brush, kTagBrush); }

inline HBITMAP PatternBitmap(const BrushObject* brush) {
  return reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(brush->value));
}
