// Reading and writing the colour table of the bitmap selected into a DC.

#include "dc/records/bitmap_object.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "palette/search/nearest_map.h"
#include "platform/kernel32.h"

namespace {

// The selected bitmap when it has a colour table these calls serve.
BitmapObject* IndexedBitmapOf(HDC handle) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return nullptr;
  BitmapObject* bitmap = HeldBitmap(dc->hBitmap);
  if (bitmap == nullptr || BitmapHeader(bitmap).biBitCount >= 12) return nullptr;
  return bitmap;
}

// Cuts a request down to the entries that exist: 10 entries from 250 in a table of 256 give 6.
// Comparing with what is left, rather than adding first and count, keeps a huge count from
// wrapping.
uint32_t EntriesFrom(const BitmapObject* bitmap, uint32_t first, uint32_t count) {
  const uint32_t total = BitmapColourCount(bitmap);
  // Has to come before the subtraction, which would wrap for a start past the end.
  if (first >= total) return 0;
  return count < total - first ? count : total - first;
}

}  // namespace

GDIAPI UINT WINAPI GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD* table) {
  const BitmapObject* bitmap = IndexedBitmapOf(dc);
  if (bitmap == nullptr || table == nullptr) return 0;
  const uint32_t n = EntriesFrom(bitmap, first, count);
  if (n == 0) return 0;
  RtlMoveMemory(table, BitmapColourTable(bitmap) + 4u * first, 4u * n);
  return n;
}

GDIAPI UINT WINAPI SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* table) {
  BitmapObject* bitmap = IndexedBitmapOf(dc);
  if (bitmap == nullptr || table == nullptr) return 0;
  const uint32_t n = EntriesFrom(bitmap, first, count);
  if (n == 0) return 0;
  RtlMoveMemory(BitmapColourTable(bitmap) + 4u * first, table, 4u * n);
  // Comes after the move, and is skipped when no entry was written.
  ColourTablesChanged();
  return n;
}
