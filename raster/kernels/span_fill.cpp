/*
 * Writes solid runs with plain integer stores, one row routine for each pixel size from 1 to 4
 * bytes. MakePattern widens the pixel value once, and EachFillRow then steps a row routine down
 * the rows. PreparePlainSpanFill returns a filler of its own, while MakeSpanFill overwrites the
 * shared keptSpanFill with a routine taken from chosenForms.
 */
#include "raster/kernels/span_fill.h"

#include "raster/formats/pixel_formats.h"

namespace {

void Fill8Row(uint8_t* row, uint32_t count, const SpanPattern& pattern) {
  for (uint32_t words = count / 4; words != 0; --words, row += 4) StoreU32(row, pattern.word);
  for (uint32_t rest = count & 3u; rest != 0; --rest) *row++ = static_cast<uint8_t>(pattern.word);
}

void Fill16Row(uint8_t* row, uint32_t count, const SpanPattern& pattern) {
  for (uint32_t pairs = count / 2; pairs != 0; --pairs, row += 4) StoreU32(row, pattern.word);
  // An odd count leaves one pixel, and the low half of the word is that pixel.
  if (count & 1u) StoreU16(row, pattern.word);
}

void Fill24Row(uint8_t* row, uint32_t count, const SpanPattern& pattern) {
  // Split into two bytes and one, since a 4-byte store would write a byte past the last pixel.
  const uint32_t low = pattern.word & 0xFFFFu;
  const uint8_t third = static_cast<uint8_t>(pattern.word >> 16);
  for (; count != 0; --count, row += 3) {
    StoreU16(row, low);
    row[2] = third;
  }
}

void Fill32Row(uint8_t* row, uint32_t count, const SpanPattern& pattern) {
  for (; count != 0; --count, row += 4) StoreU32(row, pattern.word);
}

template <void (*kRow)(uint8_t*, uint32_t, const SpanPattern&)>
void EachFillRow(uint8_t* row, uint32_t count, uint32_t rows, intptr_t pitch,
                 const SpanPattern& pattern) {
  // A negative pitch walks upwards; zero rows write nothing.
  for (; rows != 0; --rows, row += pitch) kRow(row, count, pattern);
}

constexpr FillRow kPlainFills[] = {
    {1, EachFillRow<Fill8Row>}, {2, EachFillRow<Fill16Row>}, {3, EachFillRow<Fill24Row>}, {4, EachFillRow<Fill32Row>}};

SpanPattern MakePattern(uint32_t pixelBytes, uint32_t pixel) {
  SpanPattern pattern{};
  pattern.pixelBytes = pixelBytes;
  pattern.shortColumns = pixelBytes == 1 || pixelBytes == 2 || pixelBytes == 4 ? 16u / pixelBytes : 0u;
  switch (pixelBytes) {
    case 1: pattern.word = (pixel & 0xFFu) * 0x01010101u; break;
    case 2: pattern.word = (pixel & 0xFFFFu) * 0x00010001u; break;
    case 3: pattern.word = pixel & 0xFFFFFFu; break;
    default: pattern.word = pixel; break;
  }
  // The period is 3 bytes at 24 bits and 4 otherwise; each 32-bit store
  // lays one period and a byte the next store overwrites alike.
  const uint32_t period = pixelBytes == 3 ? 3u : 4u;
  // Stores must ascend: pixel 0x123456 lays 56 34 12 00, and the next store, at 3, replaces the 00
  // with 56.
  for (uint32_t at = 0; at + 4 <= sizeof pattern.bytes; at += period) {
    StoreU32(pattern.bytes + at, pattern.word);
  }
  return pattern;
}

}  // namespace

FillRows PlainFillRows() { return FillRows{kPlainFills, sizeof kPlainFills / sizeof kPlainFills[0]}; }

SpanFiller PreparePlainSpanFill(uint32_t bitsPerPixel, uint32_t pixel) {
  const uint32_t pixelBytes = BytesPerPixel(bitsPerPixel);
  SpanFiller filler{nullptr, MakePattern(pixelBytes, pixel)};
  // With no matching size the routine stays null.
  for (const FillRow& row : kPlainFills) {
    if (row.pixelBytes == pixelBytes) filler.routine = row.routine;
  }
  return filler;
}

KeptSpanFill keptSpanFill = {};

void MakeSpanFill(uint32_t bitsPerPixel, uint32_t pixel) {
  SpanFiller& made = keptSpanFill.filler;
  const uint32_t pixelBytes = BytesPerPixel(bitsPerPixel);
  made.pattern = MakePattern(pixelBytes, pixel);
  // The size is checked before it indexes the table.
  made.routine = pixelBytes < kFillSizes ? chosenForms.fills[pixelBytes] : nullptr;
  // The key must change together with the filler, or PrepareSpanFill would return this fill for
  // the previous pixel.
  keptSpanFill.bitsPerPixel = bitsPerPixel;
  keptSpanFill.pixel = pixel;
}
