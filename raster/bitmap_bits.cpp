// Moving a bitmap's bits, in its own format and storage order, to and from a
// caller's buffer. The caller's rows lie back to back at the row size.

#include "dc/records/bitmap_object.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "raster/bitmap_rows.h"

namespace {

constexpr uint32_t kHeaderSize = sizeof(BITMAPINFOHEADER);

// Colour-table entries a caller's header of this bit count has room for:
// one per index up to 8 bits, the three bit-field masks at 16 and 32.
uint32_t EntriesRoomFor(uint32_t bitCount) {
  if (bitCount <= 8) return 1u << bitCount;
  return bitCount == 16 || bitCount == 32 ? 3u : 0u;
}

// The bitmap's header, and its colour table when the caller asks for one;
// answers the height, or 0 for a missing or short header.
int DescribeBitmapInfo(const BitmapObject* bitmap, BITMAPINFO* info) {
  if (info == nullptr || info->bmiHeader.biSize < kHeaderSize) return 0;
  const uint32_t askedBitCount = info->bmiHeader.biBitCount;
  const uint32_t askedSize = info->bmiHeader.biSize;
  RtlMoveMemory(&info->bmiHeader, bitmap->pDib, kHeaderSize);
  if (askedBitCount != 0) {
    const uint32_t room = EntriesRoomFor(askedBitCount);
    const uint32_t count = BitmapColourCount(bitmap);
    RtlMoveMemory(reinterpret_cast<uint8_t*>(info) + askedSize, BitmapColourTable(bitmap),
                  4u * (count < room ? count : room));
  }
  return bitmap->pDib->biHeight;
}

// Rows that fit in a buffer of `size` bytes counted at the even row width;
// 0 when nothing fits.
uint32_t WholeEvenRows(const BitmapObject* bitmap, uint32_t size, uint32_t* evenRow) {
  *evenRow = static_cast<uint32_t>(RoundUp(BitmapRowSize(bitmap), 2));
  if (*evenRow == 0) return 0;
  const uint32_t lines = size / *evenRow;
  return lines < BitmapRows(bitmap) ? lines : BitmapRows(bitmap);
}

}  // namespace

GDIAPI int WINAPI GetDIBits(HDC, HBITMAP handle, UINT first, UINT rows, LPVOID buffer,
                            BITMAPINFO* info, UINT) {
  const BitmapObject* bitmap = CheckedBitmap(handle);
  if (bitmap == nullptr) return 0;
  if (buffer == nullptr) return DescribeBitmapInfo(bitmap, info);
  return static_cast<int>(CopyRowsOut(bitmap, first, rows, static_cast<uint8_t*>(buffer),
                                      BitmapRowSize(bitmap)));
}

GDIAPI int WINAPI SetDIBits(HDC, HBITMAP handle, UINT first, UINT rows, const void* buffer,
                            const BITMAPINFO*, UINT) {
  BitmapObject* bitmap = CheckedBitmap(handle);
  if (bitmap == nullptr || buffer == nullptr) return 0;
  return static_cast<int>(CopyRowsIn(bitmap, first, rows, static_cast<const uint8_t*>(buffer),
                                     BitmapRowSize(bitmap)));
}

GDIAPI LONG WINAPI GetBitmapBits(HBITMAP handle, LONG size, LPVOID buffer) {
  const BitmapObject* bitmap = CheckedBitmap(handle);
  if (bitmap == nullptr || buffer == nullptr || size <= 0 || bitmap->pDib->biHeight == 0) return 0;
  uint32_t evenRow = 0;
  const uint32_t lines = WholeEvenRows(bitmap, static_cast<uint32_t>(size), &evenRow);
  CopyRowsOut(bitmap, 0, lines, static_cast<uint8_t*>(buffer), BitmapRowSize(bitmap));
  return static_cast<LONG>(lines * evenRow);
}

GDIAPI LONG WINAPI SetBitmapBits(HBITMAP handle, DWORD size, const void* buffer) {
  BitmapObject* bitmap = CheckedBitmap(handle);
  if (bitmap == nullptr || buffer == nullptr || bitmap->pDib->biHeight == 0) return 0;
  uint32_t evenRow = 0;
  const uint32_t lines = WholeEvenRows(bitmap, size, &evenRow);
  CopyRowsIn(bitmap, 0, lines, static_cast<const uint8_t*>(buffer), BitmapRowSize(bitmap));
  return static_cast<LONG>(lines * evenRow);
}
