/*
 * Gives a test a memory DC whose pixels lie in a buffer of its own, between two runs of guard
 * bytes. A DIB section selected into the DC supplies the stride, the row count and the colour
 * table; the DC's bit pointer is then moved to the buffer. Drawing lands there while the colour
 * table stays the bitmap's own.
 */
#include "tests/support/guarded_surface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dc/records/bitmap_object.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "tests/support/display_dc.h"

GuardedSurface::GuardedSurface(int width, int height, uint16_t bitCount, uint32_t colourCount) {
  bitmap_ = NewDibSection(width, height, bitCount, nullptr, colourCount);
  dc_ = CreateCompatibleDC(nullptr);
  EXPECT_NE(bitmap_, nullptr);
  EXPECT_NE(dc_, nullptr);
  if (bitmap_ == nullptr || dc_ == nullptr) return;
  kept_ = SelectObject(dc_, bitmap_);
  const BitmapObject* bitmap = AsBitmap(bitmap_);
  pitch_ = BitmapRowStride(bitmap);
  rows_ = BitmapRows(bitmap);
  table_ = reinterpret_cast<uint32_t*>(BitmapColourTable(bitmap));
  colourCount_ = BitmapColourCount(bitmap);
  // Guards and pixels alike start as the guard byte. bits() points into this vector, so it is
  // sized before the DC gets the pointer.
  memory_.assign(2 * kSurfaceGuardBytes + static_cast<size_t>(pitch_) * rows_, kSurfaceGuardByte);
  _SetDCBitPtr(dc_, bits());
}

GuardedSurface::~GuardedSurface() {
  if (dc_ != nullptr) {
    // The bitmap leaves the DC before either is deleted.
    if (kept_ != nullptr) SelectObject(dc_, kept_);
    DeleteDC(dc_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

bool GuardedSurface::GuardsIntact() const {
  // Index of the rear guard: 29 x 13 pixels at 24 bpp make 88 * 13 = 1144 bytes, 1272 with both
  // guards, so it starts at 1208.
  const size_t end = memory_.size() - kSurfaceGuardBytes;
  for (size_t i = 0; i < kSurfaceGuardBytes; ++i) {
    if (memory_[i] != kSurfaceGuardByte || memory_[end + i] != kSurfaceGuardByte) return false;
  }
  return true;
}

void GuardedSurface::Randomize(uint32_t seed) {
  TestRandom random(seed);
  uint8_t* p = bits();
  for (size_t i = 0; i < static_cast<size_t>(pitch_) * rows_; ++i) p[i] = static_cast<uint8_t>(random.Next() >> 7);
  // Through the exported call, which announces the change of the table.
  std::vector<uint32_t> table(colourCount_);
  for (uint32_t& entry : table) entry = random.Next();
  if (SetDIBColorTable(dc_, 0, colourCount_, reinterpret_cast<const RGBQUAD*>(table.data())) !=
      colourCount_) {
    for (uint32_t i = 0; i < colourCount_; ++i) table_[i] = table[i];
  }
}

HBRUSH PatternBrushOf(GuardedSurface& pattern) {
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(pattern.dc(), OBJ_BITMAP));
  std::copy(pattern.bits(), pattern.bits() + pattern.pitch() * pattern.rows(), BitmapBits(AsBitmap(bitmap)));
  return CreatePatternBrush(bitmap);
}
