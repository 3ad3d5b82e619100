// Pen records and the pen exports. Every pen is solid and one pixel wide.
#pragma once

#include <cstdint>

#include "dc/records/object_tags.h"
#include "exports/gdi32.h"
#include "platform/win32.h"

struct PenObject {
  uint32_t tag;    // kTagPen
  uint32_t style;  // always PS_SOLID
  COLORREF color;
  uint32_t users;  // DC records, live or saved, that select it
};

static_assert(sizeof(PenObject) == 16, "PenObject layout");

inline PenObject* AsPen(HPEN pen) { return static_cast<PenObject*>(pen); }

// A validated pen, or null when the handle names no live pen.
inline PenObject* CheckedPen(HPEN pen) { return HasTag(pen, kTagPen) ? AsPen(pen) : nullptr; }

// The pen a DC or a brush holds, or null when it holds none.
inline PenObject* HeldPen(HPEN pen) { return HeldRecord<PenObject>(pen, kTagPen); }
