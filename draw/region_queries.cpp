/*
 * Moves a region in place and reports its box or its data. The handle first goes through a checked
 * lookup, and a null result ends the call with ERROR or 0 before anything is read or written.
 */
#include "draw/region_queries.h"

#include "dc/records/region_object.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"

namespace {

struct RectRegionData {
  RGNDATAHEADER header;
  RECT rect;
};

// GetRegionData copies this struct out whole, so padding in it would make the copy longer than the
// size callers are told.
static_assert(sizeof(RectRegionData) == kRectRegionDataSize, "one-rectangle region data");

}  // namespace

GDIAPI int WINAPI OffsetRgn(HRGN handle, int dx, int dy) {
  RegionObject* region = CheckedRegion(handle);
  if (region == nullptr) return ERROR;
  MoveRect(&region->rect, dx, dy);
  return SIMPLEREGION;
}

GDIAPI int WINAPI GetRgnBox(HRGN handle, RECT* out) {
  const RegionObject* region = CheckedRectRegion(handle);
  if (region == nullptr) return ERROR;
  *out = region->rect;
  return GetRectKind(region->rect);
}

// Answers the caller's own count once the data is written.
GDIAPI DWORD WINAPI GetRegionData(HRGN handle, DWORD size, RGNDATA* data) {
  const RegionObject* region = CheckedRectRegion(handle);
  if (region == nullptr) return 0;
  // Without a buffer the call answers the size to allocate: 32 + 16 = 48 bytes.
  if (data == nullptr) return kRectRegionDataSize;
  if (size < kRectRegionDataSize) return 0;
  const RectRegionData written{{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 1, 0, region->rect},
                               region->rect};
  RtlMoveMemory(data, &written, sizeof(written));
  return size;
}

GDIAPI int WINAPI CombineRgn(HRGN, HRGN, HRGN, int) { return ERROR; }
