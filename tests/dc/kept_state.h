// The drawing state a DC keeps, checked against the state its fields give.
#pragma once

#include "dc/dc_surface.h"
#include "dc/device_context.h"
#include "dc/drawing_state.h"

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool SameSurface(const Surface& a, const Surface& b) {
  return a.origin == b.origin && a.first == b.first && a.end == b.end && a.pitch == b.pitch &&
         a.bitsPerPixel == b.bitsPerPixel && a.format == b.format && a.width == b.width &&
         a.height == b.height && a.bottomUp == b.bottomUp && a.tableIsPalette == b.tableIsPalette && a.pixelBytes == b.pixelBytes &&
         a.colourTable == b.colourTable && a.colourTableEntries == b.colourTableEntries &&
         a.liveEntryCount == b.liveEntryCount && TableEntries(a) == TableEntries(b) &&
         SameRect(a.bound, b.bound);
}

inline bool SameSpan(const LogicalSpan& a, const LogicalSpan& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// The kept state as the drawing calls read it (a palette's count read as it
// stands) against the state of the fields.
inline bool KeptStateHolds(HDC dc) {
  const DeviceContext* record = AsDc(dc);
  const DrawingState fresh = ComputeDrawingState(record);
  const DrawingState& kept = record->drawing;
  return SameSurface(DcSurface(record), fresh.surface) && SameRect(kept.drawable, fresh.drawable) &&
         kept.narrow == fresh.narrow && SameSpan(kept.drawableSpan, fresh.drawableSpan) &&
         SameSpan(kept.boundSpan, fresh.boundSpan) && kept.logicalOrigin == fresh.logicalOrigin &&
         kept.solidFillBytes == fresh.solidFillBytes &&
         kept.copyKind == fresh.copyKind && kept.walkStartPitch == fresh.walkStartPitch &&
         kept.walkAdvance == fresh.walkAdvance;
}
