/*
 * Creates and frees bitmap objects, each a record that owns one zeroed block holding header,
 * colour table or masks, and pixels. CreatePlainBitmap works out the sizes, AllocateBitmap checks
 * them and makes both allocations, and the header and table are filled in last. Sizes stay in 64
 * bits until they have passed the limit.
 */
#include "dc/bitmap_blocks.h"

#include "platform/kernel32.h"
#include "runtime/private_heap.h"

namespace {

uint32_t MaskTableEntries(uint32_t bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 15:
    case 16: return 3;
    default: return 0;
  }
}

// Reads biBitCount, so the header must be filled in first.
void StoreMasks(BITMAPINFOHEADER* header) {
  const bool is15 = header->biBitCount == 15;
  const uint32_t masks[3] = {is15 ? 0x7C00u : 0xF800u, is15 ? 0x03E0u : 0x07E0u, 0x001Fu};
  header->biCompression = BI_BITFIELDS;
  RtlMoveMemory(DibColourTable(header), masks, sizeof masks);
}

void StoreMonochromeTable(BITMAPINFOHEADER* header) {
  const uint32_t white = 0x00FFFFFFu;
  // Only the second entry is written; the first is already black because the block starts zeroed.
  RtlMoveMemory(DibColourTable(header) + 4, &white, 4);
}

bool HasDirectMasks(uint32_t bitCount) { return bitCount == 15 || bitCount == 16; }

}  // namespace

// An oversized product becomes one more than the limit, which AllocateBitmap refuses. Dividing
// avoids overflow: were the limit 1000, 300 rows of 4 bytes would fail, as 4 > 1000 / 300 = 3.
uint64_t BlockProduct(uint64_t rows, uint64_t bytesPerRow) {
  if (rows != 0 && bytesPerRow > kLargestBlock / rows) return kLargestBlock + 1;
  return rows * bytesPerRow;
}

BitmapObject* AllocateBitmap(uint64_t headerBytes, uint64_t tableBytes, uint64_t bitsBytes) {
  const uint64_t total = headerBytes + tableBytes + bitsBytes;
  // Each part is tested as well as the sum, since huge parts could wrap the sum round to a small
  // number.
  if (headerBytes > kLargestBlock || tableBytes > kLargestBlock || bitsBytes > kLargestBlock ||
      total > kLargestBlock) {
    return nullptr;
  }
  void* dib = PrivateAllocZeroed(static_cast<uint32_t>(total));
  if (dib == nullptr) return nullptr;
  auto* bitmap = static_cast<BitmapObject*>(AllocRecord(sizeof(BitmapObject), kObjectRecord));
  if (bitmap == nullptr) {
    PrivateFree(dib);
    return nullptr;
  }
  bitmap->tag = kTagBitmap;
  bitmap->pDib = static_cast<BITMAPINFOHEADER*>(dib);
  return bitmap;
}

// The size comes from rows, while biHeight is stored as given, so its sign can mark a top-down
// bitmap.
BitmapObject* CreatePlainBitmap(uint32_t width, uint32_t rows, int32_t biHeight, uint32_t planes,
                                uint32_t bitCount, uint64_t extraBits) {
  const uint64_t bitsBytes = BlockProduct(rows, RowStride(width, bitCount)) + extraBits;
  BitmapObject* bitmap = AllocateBitmap(kHeaderSize, 4u * MaskTableEntries(bitCount), bitsBytes);
  if (bitmap == nullptr) return nullptr;
  BITMAPINFOHEADER* header = bitmap->pDib;
  header->biSize = kHeaderSize;
  header->biWidth = static_cast<LONG>(width);
  header->biHeight = biHeight;
  header->biPlanes = static_cast<WORD>(planes);
  header->biBitCount = static_cast<WORD>(bitCount);
  // Other depths keep the zeroed table, so at 4 and 8 bits all colours start black.
  if (HasDirectMasks(bitCount)) {
    StoreMasks(header);
  } else if (bitCount == 1) {
    StoreMonochromeTable(header);
  }
  return bitmap;
}

int FreeBitmap(BitmapObject* bitmap) {
  // The block goes first, because its address is read from the record.
  PrivateFree(bitmap->pDib);
  return FreeRecord(bitmap);
}
