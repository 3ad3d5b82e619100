// The font list: every font-directory and font resource loaded by
// AddFontResourceA, in file order, kept until the module is unloaded.
#pragma once

#include <cstdint>
#include "exports/gdi32.h"
#include "runtime/module_state.h"

struct FontResourceNode {
  FontResourceNode* next;
  uint32_t type;
  uint32_t length;
  // Set for a font resource whose character table and glyphs all lie inside
  // it; fonts without it are never matched, measured or drawn.
  uint8_t usable;
  uint8_t reserved[3];
};

static_assert(sizeof(FontResourceNode) == 16, "FontResourceNode layout");

extern MODULE_STATE FontResourceNode* FontList;

// The resource bytes follow the node header in the same heap block.
inline uint8_t* NodeBytes(FontResourceNode* node) { return reinterpret_cast<uint8_t*>(node + 1); }
inline const uint8_t* NodeBytes(const FontResourceNode* node) {
  return reinterpret_cast<const uint8_t*>(node + 1);
}

// Every font data pointer handed to a font object is the byte area of such a
// node, in the list or (for the built-in font) outside it.
inline const FontResourceNode* NodeOfFontData(const uint8_t* fontData) {
  return reinterpret_cast<const FontResourceNode*>(fontData) - 1;
}

inline uint32_t FontDataLength(const uint8_t* fontData) { return NodeOfFontData(fontData)->length; }

// A node with room for length resource bytes, not linked; null when the
// size cannot be allocated.
FontResourceNode* AllocateFontNode(uint32_t type, uint32_t length);

// Links a filled node at the tail of the list, judging a font's soundness.
void AppendFontNode(FontResourceNode* node);

void ReleaseFontList();

// The NUL-terminated name starting at offset within a resource of length
// bytes, cut short at the end of the resource: its length in characters
// (0 when offset lies outside).
uint32_t BoundedNameLength(const uint8_t* resource, uint32_t length, uint32_t offset);
