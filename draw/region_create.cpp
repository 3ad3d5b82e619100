/*
 * Makes regions that consist of one rectangle. Both other ways in end at CreateRectRgn, which
 * alone allocates and fills the record.
 */
#include "dc/records/region_object.h"
#include "draw/region_queries.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "runtime/private_heap.h"

GDIAPI HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  RegionObject* region = static_cast<RegionObject*>(AllocRecord(sizeof(RegionObject), kObjectRecord));
  if (region == nullptr) return nullptr;
  region->tag = kTagRegion;
  region->kind = kRegionRectangle;
  // The corners are stored as given, neither ordered nor checked, so right may be less than left.
  region->rect = RECT{left, top, right, bottom};
  return region;
}

GDIAPI HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The caller's data holds `size` bytes: a header and one rectangle at least.
GDIAPI HRGN WINAPI ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data) {
  if (xform != nullptr || size < kRectRegionDataSize) return nullptr;
  if (data->rdh.iType != RDH_RECTANGLES || data->rdh.nCount != 1) return nullptr;
  RECT first;
  // Buffer is declared as bytes, so the rectangle is copied out instead of being read through a
  // cast pointer.
  RtlMoveMemory(&first, data->Buffer, sizeof(first));
  return CreateRectRgnIndirect(&first);
}
