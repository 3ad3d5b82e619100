// Moving rows between a bitmap's bits and a caller's buffer, in storage
// order. Only rows that exist in the bitmap are touched, and only the row
// size of each row: padding on either side is left alone.
#pragma once

#include <cstdint>

#include "dc/records/bitmap_object.h"

// Rows first ... first + rows - 1 from a buffer whose rows lie `distance`
// bytes apart; returns the number of rows moved.
uint32_t CopyRowsIn(BitmapObject* bitmap, uint32_t first, uint32_t rows, const uint8_t* source,
                    uint32_t distance);
uint32_t CopyRowsOut(const BitmapObject* bitmap, uint32_t first, uint32_t rows, uint8_t* destination,
                     uint32_t distance);

// An image of `bytes` bytes from the bitmap's first row on: as one block when
// the caller's rows lie at the row stride, otherwise the whole rows it holds.
void CopyImageIn(BitmapObject* bitmap, const uint8_t* source, uint32_t bytes, uint32_t distance);
