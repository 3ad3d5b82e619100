// The bitmap record: every bitmap is a packed DIB (header, colour table or
// bit-field masks, bits) in a heap block of its own, named by the record.
#pragma once

#include <cstdint>

#include "dc/records/object_tags.h"
#include "platform/win32.h"
#include "raster/values/pixel_values.h"

// A bitmap stays while a DC draws on it. Pattern brushes hold it too, but
// deleting it while only they do is allowed: it is then marked deleted and
// freed with its last brush.
struct BitmapObject {
  uint32_t tag;
  BITMAPINFOHEADER* pDib;
  uint32_t users;         // DC records, live or saved, that select it or draw on it
  uint32_t patternUsers;  // pattern brushes made from it
  uint32_t deleted;       // DeleteObject answered TRUE while brushes held it
};

static_assert(sizeof(BitmapObject) == 20, "BitmapObject layout");

inline BitmapObject* AsBitmap(HBITMAP bitmap) { return static_cast<BitmapObject*>(bitmap); }

// A validated bitmap, or null when the handle names no live bitmap.
inline BitmapObject* CheckedBitmap(HBITMAP bitmap) {
  return HasTag(bitmap, kTagBitmap) ? AsBitmap(bitmap) : nullptr;
}

// The bitmap a DC or a brush holds, or null when it holds none.
inline BitmapObject* HeldBitmap(HBITMAP bitmap) { return HeldRecord<BitmapObject>(bitmap, kTagBitmap); }

// Bytes holding one row's pixels, a partial last byte included. 64 bits
// wide, so that callers can check sizes computed from a caller's numbers.
inline uint64_t RowSize(uint32_t width, uint32_t bitCount) {
  return (static_cast<uint64_t>(width) * StoredBitsPerPixel(bitCount) + 7u) / 8u;
}

inline uint64_t RoundUp(uint64_t bytes, uint32_t multiple) {
  return (bytes + multiple - 1u) / multiple * multiple;
}

// Distance between consecutive rows of a bitmap's bits: the row size rounded
// up to 2 bytes at 1 bit per pixel and to 4 bytes at every other depth.
inline uint64_t RowStride(uint32_t width, uint32_t bitCount) {
  return RoundUp(RowSize(width, bitCount), bitCount == 1 ? 2u : 4u);
}

// Number of 4-byte entries in the colour table that follows a header.
inline uint32_t DibColourCount(const BITMAPINFOHEADER& header) {
  if (header.biClrUsed != 0) return header.biClrUsed;
  switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 24: return 0;
    default: return header.biCompression == BI_BITFIELDS ? 3u : 0u;
  }
}

inline uint32_t DibRows(const BITMAPINFOHEADER& header) {
  return header.biHeight < 0 ? 0u - static_cast<uint32_t>(header.biHeight)
                             : static_cast<uint32_t>(header.biHeight);
}

// Only bitmaps that exist are asked: their sizes were checked when they were
// made, so the 32-bit forms below cannot overflow.
inline uint32_t DibRowSize(const BITMAPINFOHEADER& header) {
  return static_cast<uint32_t>(RowSize(static_cast<uint32_t>(header.biWidth), header.biBitCount));
}

inline uint32_t DibRowStride(const BITMAPINFOHEADER& header) {
  return static_cast<uint32_t>(RowStride(static_cast<uint32_t>(header.biWidth), header.biBitCount));
}

inline uint8_t* DibColourTable(BITMAPINFOHEADER* header) {
  return reinterpret_cast<uint8_t*>(header) + header->biSize;
}

inline uint8_t* DibBits(BITMAPINFOHEADER* header) {
  return DibColourTable(header) + 4u * DibColourCount(*header);
}

inline const BITMAPINFOHEADER& BitmapHeader(const BitmapObject* bitmap) { return *bitmap->pDib; }
inline uint8_t* BitmapColourTable(const BitmapObject* bitmap) { return DibColourTable(bitmap->pDib); }
inline uint32_t BitmapColourCount(const BitmapObject* bitmap) { return DibColourCount(*bitmap->pDib); }
inline uint8_t* BitmapBits(const BitmapObject* bitmap) { return DibBits(bitmap->pDib); }
inline uint32_t BitmapRowStride(const BitmapObject* bitmap) { return DibRowStride(*bitmap->pDib); }
inline uint32_t BitmapRowSize(const BitmapObject* bitmap) { return DibRowSize(*bitmap->pDib); }
inline uint32_t BitmapRows(const BitmapObject* bitmap) { return DibRows(*bitmap->pDib); }
