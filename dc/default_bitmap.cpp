#include "dc/default_bitmap.h"

#include "dc/bitmap_blocks.h"

HBITMAP defaultBitmap = nullptr;

// A one-pixel monochrome bitmap, stored the same way up as the DC, with room
// past its row as every compatible bitmap has.
HBITMAP SharedDefaultBitmap(const DeviceContext* dc) {
  if (defaultBitmap == nullptr) defaultBitmap = CreatePlainBitmap(1, 1, DcIsBottomUp(dc) ? 1 : -1, 1, 1, 4);
  return defaultBitmap;
}
