#include "dc/records/brush_object.h"
#include "dc/default_bitmap.h"
#include "dc/device_context.h"
#include "dc/object_uses.h"
#include "exports/gdi32.h"
#include "palette/search/nearest_map.h"
#include "runtime/private_heap.h"

GDIAPI DWORD WINAPI GetObjectType(HGDIOBJ handle) {
  switch (LiveTag(handle)) {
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
  const uint32_t tag = LiveTag(handle);
  if (tag == 0) return FALSE;
  if (IsStockObject(handle)) return TRUE;
  if (InUse(handle)) return FALSE;
  switch (tag) {
    case kTagBitmap:
      if (handle == defaultBitmap) defaultBitmap = nullptr;
      ColourTablesChanged();
      return DeleteUnusedBitmap(handle);
    case kTagPalette:
      ColourTablesChanged();
      return FreeRecord(handle);
    case kTagBrush:
      if (AsBrush(handle)->style == BS_PATTERN) DropPatternUse(PatternBitmap(AsBrush(handle)));
      return FreeRecord(handle);
    case kTagPen:
    case kTagFont:
    case kTagRegion:
      return FreeRecord(handle);
    default:
      return FALSE;
  }
}

GDIAPI BOOL WINAPI UnrealizeObject(HGDIOBJ handle) {
  return HasTag(handle, kTagBrush) || HasTag(handle, kTagPalette);
}
