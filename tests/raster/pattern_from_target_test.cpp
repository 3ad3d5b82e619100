// A pattern brush made from the very bitmap it fills: a pattern of up to
// 3,072 bytes in the target's form is read whole before the first tile, so
// the fill gives what a brush made from an unchanged copy of the bitmap
// gives, whatever the order of the tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "exports/gdi32.h"
#include "tests/support/display_dc.h"

namespace {

struct Painted {
  HDC dc;
  HBITMAP bitmap;
  uint8_t* bits;
  size_t bytes;
};

Painted PaintedBitmap(int width, int height, uint16_t depth) {
  void* bits = nullptr;
  HBITMAP bitmap = NewDibSection(width, height, depth, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(dc, bitmap), nullptr);
  const int absHeight = height < 0 ? -height : height;
  const size_t bytes = static_cast<size_t>((width * depth / 8 + 3) / 4 * 4) * absHeight;
  auto* bytesAt = static_cast<uint8_t*>(bits);
  for (size_t i = 0; i < bytes; ++i) bytesAt[i] = static_cast<uint8_t>(i * 13 + i / 97);
  return Painted{dc, bitmap, bytesAt, bytes};
}

std::vector<uint8_t> FillFrom(const Painted& target, HBITMAP pattern, const RECT& area) {
  HBRUSH brush = CreatePatternBrush(pattern);
  HGDIOBJ old = SelectObject(target.dc, brush);
  EXPECT_TRUE(PatBlt(target.dc, area.left, area.top, area.right, area.bottom, PATCOPY));
  SelectObject(target.dc, old);
  DeleteObject(brush);
  return std::vector<uint8_t>(target.bits, target.bits + target.bytes);
}

TEST(PatternFromTarget, FillsWithThePictureAsItWasBeforeTheFill) {
  const struct {
    int width, height;
    uint16_t depth;
    RECT area;  // left, top, width, height
  } cases[] = {
      {8, -8, 32, {3, 2, 20, 17}},   // top-down
      {8, 8, 32, {3, 2, 20, 17}},    // bottom-up
      {7, -5, 8, {1, 1, 30, 30}},    // 8 bits, tiles of odd width
      {32, 24, 32, {5, 3, 70, 60}},  // 3,072 bytes converted, the most that is read at the start
      {20, -12, 24, {2, 7, 45, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.depth << " bits");
    const Painted self = PaintedBitmap(c.width, c.height, c.depth);
    const Painted copy = PaintedBitmap(c.width, c.height, c.depth);
    const Painted other = PaintedBitmap(c.width, c.height, c.depth);
    const std::vector<uint8_t> expected = FillFrom(other, copy.bitmap, c.area);
    EXPECT_EQ(FillFrom(self, self.bitmap, c.area), expected);
  }
}

}  // namespace
