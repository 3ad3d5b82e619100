// The operations that make bitmaps. Every size is computed from the
// caller's numbers in 64 bits; a block that cannot be sized in 32 bits is
// refused.

#include "dc/bitmap_blocks.h"
#include "dc/records/bitmap_object.h"
#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "raster/bitmap_rows.h"

namespace {

bool ValidDibHeader(const BITMAPINFOHEADER* header) {
  return header != nullptr && header->biSize >= kHeaderSize && header->biWidth >= 0 &&
         header->biHeight != static_cast<LONG>(0x80000000u);
}

uint64_t TableCopyBytes(const BITMAPINFOHEADER& header, UINT use) {
  return static_cast<uint64_t>(DibColourCount(header)) * (use == DIB_RGB_COLORS ? 4u : 2u);
}

// A bitmap holding a copy of the caller's header and the table after it,
// with a bits area of at least bitsBytes.
BitmapObject* CreateFromDibHeader(const BITMAPINFOHEADER* header, UINT use, uint64_t bitsBytes) {
  const uint64_t rowsBytes = BlockProduct(DibRows(*header), RowStride(header->biWidth, header->biBitCount));
  BitmapObject* bitmap = AllocateBitmap(header->biSize, 4ull * DibColourCount(*header),
                                        bitsBytes > rowsBytes ? bitsBytes : rowsBytes);
  if (bitmap == nullptr) return nullptr;
  RtlMoveMemory(bitmap->pDib, header, static_cast<SIZE_T>(header->biSize + TableCopyBytes(*header, use)));
  return bitmap;
}

// The DC's colour table, no more entries than it has, as RGBQUADs: a
// palette's slots have red and blue exchanged on the way.
void CopyDcColourTable(const DeviceContext* dc, BitmapObject* bitmap) {
  const uint32_t available = DcColourTableEntries(dc);
  const uint32_t count = available < 256u ? available : 256u;
  uint8_t* table = BitmapColourTable(bitmap);
  RtlMoveMemory(table, dc->pColorTable, 4u * count);
  if (!DcColourTableIsPalette(dc)) return;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t word;
    __builtin_memcpy(&word, table + 4 * i, 4);
    word = ColorRefToRgbQuad(word);
    __builtin_memcpy(table + 4 * i, &word, 4);
  }
}

}  // namespace

GDIAPI HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitCount,
                                   const void* bits) {
  if (width == 0 && height == 0) {
    width = 1;
    height = 1;
    bitCount = 1;
  }
  if (width < 0 || height < 0 || bitCount > 0xFFFFu) return nullptr;
  BitmapObject* bitmap = CreatePlainBitmap(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                           -height, planes, bitCount, 0);
  if (bitmap != nullptr && bits != nullptr) {
    const uint32_t rowSize = BitmapRowSize(bitmap);
    CopyRowsIn(bitmap, 0, static_cast<uint32_t>(height), static_cast<const uint8_t*>(bits),
               static_cast<uint32_t>(RoundUp(rowSize, 2)));
  }
  return bitmap;
}

GDIAPI HBITMAP WINAPI CreateCompatibleBitmap(HDC handle, int width, int height) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr || width < 0 || height < 0) return nullptr;
  uint32_t bitCount = dc->bitsPerPixel;
  if (width == 0 || height == 0) {
    width = 1;
    height = 1;
    bitCount = 1;
  }
  const int32_t biHeight = DcIsBottomUp(dc) ? height : -height;
  BitmapObject* bitmap = CreatePlainBitmap(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                           biHeight, 1, bitCount, 4);
  if (bitmap != nullptr && bitCount == 8) CopyDcColourTable(dc, bitmap);
  return bitmap;
}

GDIAPI HBITMAP WINAPI CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init,
                                     const void* initBits, const BITMAPINFO*, UINT use) {
  if (!ValidDibHeader(header)) return nullptr;
  const uint64_t rowSize = RowSize(header->biWidth, header->biBitCount);
  const uint64_t imageBytes = header->biSizeImage != 0
                                  ? header->biSizeImage
                                  : BlockProduct(DibRows(*header), RoundUp(rowSize, 4));
  BitmapObject* bitmap = CreateFromDibHeader(header, use, imageBytes);
  if (bitmap != nullptr && (init & CBM_INIT) && initBits != nullptr) {
    CopyImageIn(bitmap, static_cast<const uint8_t*>(initBits), static_cast<uint32_t>(imageBytes),
                static_cast<uint32_t>(RoundUp(rowSize, 4)));
  }
  return bitmap;
}

GDIAPI HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* info, UINT use, void** bitsOut,
                                       HANDLE section, DWORD) {
  if (bitsOut != nullptr) *bitsOut = nullptr;
  if (section != nullptr || info == nullptr || !ValidDibHeader(&info->bmiHeader)) return nullptr;
  BitmapObject* bitmap = CreateFromDibHeader(&info->bmiHeader, use, 0);
  if (bitmap != nullptr && bitsOut != nullptr) *bitsOut = BitmapBits(bitmap);
  return bitmap;
}
