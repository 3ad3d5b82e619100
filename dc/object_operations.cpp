#include "dc/brush_object.h"
#include "dc/default_bitmap.h"
#include "dc/device_context.h"
#include "dc/object_uses.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "palette/nearest_map.h"
#include "runtime/private_heap.h"

namespace {

uint32_t TagOf(HGDIOBJ handle) { return *static_cast<const uint32_t*>(handle); }

}  // namespace

GDIAPI DWORD WINAPI GetObjectType(HGDIOBJ handle) {
  if (handle == nullptr) return 0;
  switch (TagOf(handle)) {
    case kTagPen: return OBJ_PEN;
    case kTagBrush: return OBJ_BRUSH;
    case kTagDc: return AsDc(handle)->hBitmap != nullptr ? OBJ_MEMDC : OBJ_DC;
    case kTagPalette: return OBJ_PAL;
    case kTagFont: return OBJ_FONT;
    case kTagBitmap: return OBJ_BITMAP;
    case kTagRegion: return OBJ_REGION;
    default: return 0;
  }
}

// A stock object stays in place and valid; deleting one is reported as done,
// so that programs which delete every object they were handed see no failure.
// An object that a DC or a saved state still uses is not deleted.
GDIAPI BOOL WINAPI DeleteObject(HGDIOBJ handle) {
  if (handle == nullptr) return FALSE;
  if (IsStockObject(handle)) return TRUE;
  if (InUse(handle)) return FALSE;
  switch (TagOf(handle)) {
    case kTagBitmap:
      if (handle == defaultBitmap) defaultBitmap = nullptr;
      ColourTablesChanged();
      return DeleteUnusedBitmap(handle);
    case kTagPalette:
      ColourTablesChanged();
      return PrivateFree(handle);
    case kTagBrush:
      if (AsBrush(handle)->style == BS_PATTERN) DropPatternUse(PatternBitmap(AsBrush(handle)));
      return PrivateFree(handle);
    case kTagPen:
    case kTagFont:
    case kTagRegion:
      return PrivateFree(handle);
    default:
      return FALSE;
  }
}

GDIAPI BOOL WINAPI UnrealizeObject(HGDIOBJ handle) {
  return HasTag(handle, kTagBrush) || HasTag(handle, kTagPalette);
}
