// The blocks of a bitmap: its record, a live record of the private heap,
// and its packed DIB (header, colour table or masks, bits) in a block of its
// own, so that a deleted bitmap's pixels go back to the heap at once while
// its record waits out the quarantine.
#pragma once

#include <cstdint>

#include "dc/records/bitmap_object.h"

constexpr uint64_t kLargestBlock = 0xFFFFFFFFu;
constexpr uint32_t kHeaderSize = sizeof(BITMAPINFOHEADER);

// rows x bytes per row, or a size no block can have when the product does
// not fit in 32 bits.
uint64_t BlockProduct(uint64_t rows, uint64_t bytesPerRow);

// A bitmap whose zero-filled DIB has the given header, table and bits
// sizes, with tag and pDib set; null when it cannot be sized or allocated.
BitmapObject* AllocateBitmap(uint64_t headerBytes, uint64_t tableBytes, uint64_t bitsBytes);

// A bitmap made from numbers rather than from a caller's DIB: a 40-byte
// header, the masks of a 15- or 16-bit bitmap or a zeroed table (white as
// the second colour at 1 bit per pixel), and extraBits bytes past the rows.
BitmapObject* CreatePlainBitmap(uint32_t width, uint32_t rows, int32_t biHeight, uint32_t planes,
                                uint32_t bitCount, uint64_t extraBits);

// Frees the DIB now and puts the record in quarantine; the answer is
// DeleteObject's.
int FreeBitmap(BitmapObject* bitmap);
