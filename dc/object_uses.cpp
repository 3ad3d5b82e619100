#include "dc/object_uses.h"

#include "dc/bitmap_blocks.h"
#include "dc/brush_object.h"
#include "dc/font_object.h"
#include "dc/palette_object.h"
#include "dc/pen_object.h"
#include "palette/nearest_map.h"
#include "runtime/private_heap.h"

namespace {

// The count of DC records using the object, or null for kinds that no DC
// selects.
uint32_t* UseCount(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  switch (TagOf(object)) {
    case kTagBitmap: return &static_cast<BitmapObject*>(object)->users;
    case kTagBrush: return &static_cast<BrushObject*>(object)->users;
    case kTagPen: return &static_cast<PenObject*>(object)->users;
    case kTagFont: return &static_cast<FontObject*>(object)->users;
    case kTagPalette: return &static_cast<PaletteObject*>(object)->users;
    default: return nullptr;
  }
}

// A colour table that goes away is announced, so that no map kept for its
// address outlives it.
void FreeIfReleased(BitmapObject* bitmap) {
  if (!bitmap->deleted || bitmap->users != 0 || bitmap->patternUsers != 0) return;
  ColourTablesChanged();
  FreeBitmap(bitmap);
}

// Every object a DC record names.
void EachObjectOf(const DeviceContext* dc, void (*visit)(HGDIOBJ)) {
  const HGDIOBJ objects[] = {dc->hBrush, dc->hPen, dc->hFont,
                             dc->hPalette, dc->hBitmap, dc->hSurfaceBitmap};
  for (HGDIOBJ object : objects) visit(object);
}

}  // namespace

void AddUse(HGDIOBJ object) {
  if (uint32_t* count = UseCount(object)) ++*count;
}

void DropUse(HGDIOBJ object) {
  uint32_t* count = UseCount(object);
  if (count == nullptr || *count == 0) return;
  --*count;
  if (TagOf(object) == kTagBitmap) FreeIfReleased(AsBitmap(object));
}

HGDIOBJ ExchangeUse(HGDIOBJ* field, HGDIOBJ replacement) {
  AddUse(replacement);
  HGDIOBJ old = *field;
  *field = replacement;
  DropUse(old);
  return old;
}

void AddDcUses(const DeviceContext* dc) { EachObjectOf(dc, AddUse); }

void DropDcUses(const DeviceContext* dc) { EachObjectOf(dc, DropUse); }

bool InUse(HGDIOBJ object) {
  const uint32_t* count = UseCount(object);
  return count != nullptr && *count != 0;
}

void AddPatternUse(HBITMAP bitmap) { ++AsBitmap(bitmap)->patternUsers; }

// The brush holds its bitmap, which stays a record until the last brush
// lets it go, although its handle may be dead already.
void DropPatternUse(HBITMAP handle) {
  BitmapObject* bitmap = HeldBitmap(handle);
  if (bitmap == nullptr || bitmap->patternUsers == 0) return;
  --bitmap->patternUsers;
  FreeIfReleased(bitmap);
}

BOOL DeleteUnusedBitmap(HBITMAP handle) {
  BitmapObject* bitmap = AsBitmap(handle);
  if (bitmap->patternUsers == 0) return FreeBitmap(bitmap);
  bitmap->deleted = 1;
  return EndRecord(bitmap);
}
