// Moving rows between a bitmap's bits and a caller's buffer.
#include "raster/bitmap_rows.h"

#include "platform/kernel32.h"

namespace {

// Limits a request to the bitmap's rows: 5 rows from row 8 of 10 give 2, and a start at or past
// the end gives 0.
uint32_t RowsThatExist(const BitmapObject* bitmap, uint32_t first, uint32_t rows) {
  const uint32_t total = BitmapRows(bitmap);
  if (first >= total) return 0;
  return rows < total - first ? rows : total - first;
}

}  // namespace

uint32_t CopyRowsIn(BitmapObject* bitmap, uint32_t first, uint32_t rows, const uint8_t* source,
                    uint32_t distance) {
  rows = RowsThatExist(bitmap, first, rows);
  if (rows == 0) return 0;
  const uint32_t stride = BitmapRowStride(bitmap);
  uint8_t* bits = BitmapBits(bitmap) + static_cast<uintptr_t>(first) * stride;
  // Rows spaced alike on both sides go as one block, with the bytes between them.
  if (distance == stride) {
    RtlMoveMemory(bits, source, rows * stride);
    return rows;
  }
  const uint32_t rowSize = BitmapRowSize(bitmap);
  for (uint32_t r = 0; r < rows; ++r) {
    RtlMoveMemory(bits + static_cast<uintptr_t>(r) * stride, source + static_cast<uintptr_t>(r) * distance,
                  rowSize);
  }
  return rows;
}

uint32_t CopyRowsOut(const BitmapObject* bitmap, uint32_t first, uint32_t rows, uint8_t* destination,
                     uint32_t distance) {
  // The limited count is also the result, which GetDIBits hands to its caller.
  rows = RowsThatExist(bitmap, first, rows);
  if (rows == 0) return 0;
  const uint32_t stride = BitmapRowStride(bitmap);
  const uint8_t* bits = BitmapBits(bitmap) + static_cast<uintptr_t>(first) * stride;
  if (distance == stride) {
    RtlMoveMemory(destination, bits, rows * stride);
    return rows;
  }
  const uint32_t rowSize = BitmapRowSize(bitmap);
  for (uint32_t r = 0; r < rows; ++r) {
    RtlMoveMemory(destination + static_cast<uintptr_t>(r) * distance,
                  bits + static_cast<uintptr_t>(r) * stride, rowSize);
  }
  return rows;
}

void CopyImageIn(BitmapObject* bitmap, const uint8_t* source, uint32_t bytes, uint32_t distance) {
  // This block is not limited to the bitmap's rows, so the bits area must hold at least `bytes`;
  // CreateDIBitmap allocates it that large.
  if (distance == BitmapRowStride(bitmap)) {
    RtlMoveMemory(BitmapBits(bitmap), source, bytes);
    return;
  }
  const uint32_t rowSize = BitmapRowSize(bitmap);
  // The last row needs only its row size, not a full distance: with rows of 10 bytes lying 12
  // apart, 34 bytes hold 3 rows and 33 hold 2. The test for less than one row keeps the
  // subtraction from wrapping.
  const uint32_t wholeRows = bytes < rowSize ? 0u : (bytes - rowSize) / distance + 1u;
  CopyRowsIn(bitmap, 0, wholeRows, source, distance);
}
