#include "dc/object_uses.h"

#include "dc/bitmap_blocks.h"
#include "dc/records/brush_object.h"
#include "dc/records/font_object.h"
#include "dc/records/palette_object.h"
#include "dc/records/pen_object.h"
#include "palette/search/nearest_map.h"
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

// The objects a DC record names, each in the field of its kind, so that
// one tag test finds each count: saving and restoring a state costs a few
// instructions per object.
template <typename Object>
void AddUseOf(Object* object) {
  if (object != nullptr) ++object->users;
}

template <typename Object>
void DropUseOf(Object* object) {
  if (object != nullptr && object->users != 0) --object->users;
}

void DropBitmapUseOf(BitmapObject* bitmap) {
  if (bitmap == nullptr || bitmap->users == 0) return;
  --bitmap->users;
  FreeIfReleased(bitmap);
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
  // The new use is taken before the old one is dropped. Selecting the object already held then
  // goes from 1 to 2 and back to 1; the other order would touch 0 and free a bitmap marked
  // deleted.
  AddUse(replacement);
  HGDIOBJ old = *field;
  *field = replacement;
  DropUse(old);
  return old;
}

void AddDcUses(const DeviceContext* dc) {
  AddUseOf(HeldBrush(dc->hBrush));
  AddUseOf(HeldPen(dc->hPen));
  AddUseOf(HeldFont(dc->hFont));
  AddUseOf(HeldPalette(dc->hPalette));
  AddUseOf(HeldBitmap(dc->hBitmap));
  AddUseOf(HeldBitmap(dc->hSurfaceBitmap));
}

void DropDcUses(const DeviceContext* dc) {
  DropUseOf(HeldBrush(dc->hBrush));
  DropUseOf(HeldPen(dc->hPen));
  DropUseOf(HeldFont(dc->hFont));
  DropUseOf(HeldPalette(dc->hPalette));
  DropBitmapUseOf(HeldBitmap(dc->hBitmap));
  DropBitmapUseOf(HeldBitmap(dc->hSurfaceBitmap));
}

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
