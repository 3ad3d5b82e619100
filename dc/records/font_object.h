// Font objects: a handle to one raster font loaded into the font list (or to
// a stock font's data), created by matching a face name and a height.
#pragma once

#include <cstdint>

#include "dc/records/object_tags.h"
#include "platform/win32.h"

// The object does not own the font data: it lives in the font list, or in a
// stock font, for as long as the module is loaded.
struct FontObject {
  uint32_t tag;
  const uint8_t* pFontData;
  uint32_t users;  // DC records, live or saved, that select it
};

static_assert(sizeof(FontObject) == 12, "FontObject layout");

inline FontObject* AsFont(HFONT font) { return static_cast<FontObject*>(font); }

// A validated font, or null when the handle names no live font.
inline FontObject* CheckedFont(HFONT font) { return HasTag(font, kTagFont) ? AsFont(font) : nullptr; }

// The font a DC or a brush holds, or null when it holds none.
inline FontObject* HeldFont(HFONT font) { return HeldRecord<FontObject>(font, kTagFont); }
