// Moving bits between bitmaps and caller buffers: GetDIBits, SetDIBits,
// GetBitmapBits, SetBitmapBits.
#include <gtest/gtest.h>

#include "exports/gdi32.h"
#include "tests/raster/bitmap_test_support.h"

namespace {

// A bitmap whose bits count up from 1, padding included.
HBITMAP CountingBitmap(int width, int height, uint16_t bitCount) {
  DibInfo info = MakeDibInfo(width, height, bitCount);
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
  const uint32_t bytes = StrideOf(b) * static_cast<uint32_t>(height < 0 ? -height : height);
  for (uint32_t i = 0; i < bytes; ++i) static_cast<uint8_t*>(bits)[i] = uint8_t(i + 1);
  return b;
}

TEST(GetDIBits, InformationQueryFillsTheHeaderAndOptionallyTheTable) {
  HBITMAP b = CreateBitmap(3, 10, 1, 1, nullptr);
  DibInfo info{};
  info.header.biSize = 40;
  EXPECT_EQ(GetDIBits(nullptr, b, 0, 0, nullptr, AsInfo(info), 0), -10);
  EXPECT_EQ(std::memcmp(&info.header, &HeaderOf(b), 40), 0);
  EXPECT_EQ(info.table[1], 0u);  // bit count 0: no table

  // A caller's header larger than 40 bytes: the table goes after it.
  std::vector<uint8_t> big(44 + 8, 0xCC);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(big.data());
  header->biSize = 44;
  header->biBitCount = 1;
  EXPECT_EQ(GetDIBits(nullptr, b, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(big.data()), 0), -10);
  EXPECT_EQ(header->biSize, 40u);
  uint32_t table[2];
  std::memcpy(table, big.data() + 44, 8);
  EXPECT_EQ(table[0], 0u);
  EXPECT_EQ(table[1], 0x00FFFFFFu);
  EXPECT_EQ(big[40], 0xCC);

  DibInfo small{};
  small.header.biSize = 39;
  EXPECT_EQ(GetDIBits(nullptr, b, 0, 0, nullptr, AsInfo(small), 0), 0);
  EXPECT_EQ(small.header.biWidth, 0);
  EXPECT_EQ(GetDIBits(nullptr, b, 0, 0, nullptr, nullptr, 0), 0);
  uint32_t brush[4] = {0x42525553u};
  EXPECT_EQ(GetDIBits(nullptr, brush, 0, 0, nullptr, AsInfo(info), 0), 0);
  EXPECT_EQ(GetDIBits(nullptr, nullptr, 0, 0, nullptr, AsInfo(info), 0), 0);
}

// The table goes after the caller's header only as far as the caller's bit
// count has room for: a 24-bit bitmap may carry a long table, but an 8-bit
// request is sized for 256 entries.
TEST(GetDIBits, InformationQueryWritesNoMoreEntriesThanTheAskedBitCountHolds) {
  DibInfo source = MakeDibInfo(2, 2, 24);
  std::vector<uint8_t> long_table(40 + 4 * 1000, 0x77);
  std::memcpy(long_table.data(), &source.header, 40);
  reinterpret_cast<BITMAPINFOHEADER*>(long_table.data())->biClrUsed = 1000;
  HBITMAP b = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(long_table.data()),
                               DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(b, nullptr);
  const struct {
    uint16_t bitCount;
    size_t entries;
  } cases[] = {{1, 2}, {4, 16}, {8, 256}, {16, 3}, {24, 0}, {32, 3}};
  for (const auto& c : cases) {
    GuardedBuffer info(40 + 4 * c.entries);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = 40;
    header->biBitCount = c.bitCount;
    EXPECT_EQ(GetDIBits(nullptr, b, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), 0), 2);
    EXPECT_TRUE(info.GuardsIntact()) << c.bitCount;
    if (c.entries > 0) {
      EXPECT_EQ(info.data()[40 + 4 * c.entries - 1], 0x77) << c.bitCount;
    }
  }
}

// Rows 2 to 4 of a bottom-up bitmap are the third to fifth rows in memory,
// packed at the row size (6 bytes, stride 8).
TEST(GetDIBits, CopiesStorageRowsPackedAtTheRowSize) {
  HBITMAP b = CountingBitmap(6, 7, 8);
  GuardedBuffer out(18);
  EXPECT_EQ(GetDIBits(nullptr, b, 2, 3, out.data(), nullptr, 0), 3);
  for (int r = 0; r < 3; ++r) {
    for (int x = 0; x < 6; ++x) ASSERT_EQ(out.data()[r * 6 + x], uint8_t((2 + r) * 8 + x + 1));
  }
  EXPECT_TRUE(out.GuardsIntact());
}

TEST(GetDIBits, OnlyRowsThatExistAreRead) {
  HBITMAP b = CountingBitmap(4, -5, 8);  // row size = stride = 4: one block
  const struct {
    uint32_t first, rows;
    int copied;
  } cases[] = {{3, 10, 2}, {5, 1, 0}, {0xFFFFFFFFu, 2, 0}, {1, 0xFFFFFFFFu, 4}, {0, 5, 5}};
  for (const auto& c : cases) {
    GuardedBuffer out(4u * c.copied, 0);
    EXPECT_EQ(GetDIBits(nullptr, b, c.first, c.rows, out.data(), nullptr, 0), c.copied)
        << c.first << " " << c.rows;
    if (c.copied > 0) {
      EXPECT_EQ(out.data()[0], uint8_t(4 * c.first + 1));
    }
    EXPECT_TRUE(out.GuardsIntact());
  }
}

TEST(SetDIBits, WritesRowsAndLeavesPaddingAlone) {
  HBITMAP b = CountingBitmap(3, 4, 8);  // row size 3, stride 4
  const uint8_t rows[9] = {0xA0, 0xA1, 0xA2, 0xB0, 0xB1, 0xB2, 0xC0, 0xC1, 0xC2};
  EXPECT_EQ(SetDIBits(nullptr, b, 2, 3, rows, nullptr, 0), 2);
  const uint8_t* bits = BitsOf(b);
  const uint8_t expected[16] = {1, 2, 3, 4, 5, 6, 7, 8, 0xA0, 0xA1, 0xA2, 12, 0xB0, 0xB1, 0xB2, 16};
  EXPECT_EQ(std::memcmp(bits, expected, 16), 0);
  EXPECT_EQ(SetDIBits(nullptr, b, 0, 1, nullptr, nullptr, 0), 0);
  EXPECT_EQ(SetDIBits(nullptr, b, 4, 1, rows, nullptr, 0), 0);
  EXPECT_EQ(SetDIBits(nullptr, b, 0xFFFFFFFFu, 2, rows, nullptr, 0), 0);
  EXPECT_EQ(SetDIBits(nullptr, nullptr, 0, 1, rows, nullptr, 0), 0);
}

TEST(GetBitmapBits, CountsWholeEvenRowsThatFit) {
  HBITMAP b = CountingBitmap(3, -4, 8);  // row size 3, even row 4, stride 4
  GuardedBuffer small(3);
  EXPECT_EQ(GetBitmapBits(b, 3, small.data()), 0);
  EXPECT_EQ(GetBitmapBits(b, -1, small.data()), 0);  // a negative size holds nothing
  EXPECT_EQ(GetBitmapBits(b, INT32_MIN, small.data()), 0);
  EXPECT_TRUE(small.GuardsIntact());

  GuardedBuffer out(9, 0xEE);
  EXPECT_EQ(GetBitmapBits(b, 9, out.data()), 8);  // two even rows
  const uint8_t expected[9] = {1, 2, 3, 5, 6, 7, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(std::memcmp(out.data(), expected, 9), 0);
  EXPECT_TRUE(out.GuardsIntact());

  GuardedBuffer all(100);
  EXPECT_EQ(GetBitmapBits(b, 100, all.data()), 16);  // no more rows than there are
  EXPECT_TRUE(all.GuardsIntact());
  EXPECT_EQ(GetBitmapBits(b, 100, nullptr), 0);
  EXPECT_EQ(GetBitmapBits(nullptr, 100, all.data()), 0);
  EXPECT_EQ(GetBitmapBits(CreateBitmap(0, 5, 1, 8, nullptr), 100, all.data()), 0);
}

TEST(SetBitmapBits, WritesWholeEvenRowsThatFit) {
  HBITMAP b = CreateBitmap(16, 2, 1, 1, nullptr);  // row size 2 = even row = stride
  const uint8_t rows[4] = {0x12, 0x34, 0x56, 0x78};
  EXPECT_EQ(SetBitmapBits(b, 3, rows), 2);
  EXPECT_EQ(BitsOf(b)[1], 0x34);
  EXPECT_EQ(BitsOf(b)[2], 0);
  EXPECT_EQ(SetBitmapBits(b, 0xFFFFFFFFu, rows), 4);
  EXPECT_EQ(BitsOf(b)[3], 0x78);
  EXPECT_EQ(SetBitmapBits(b, 4, nullptr), 0);
}

}  // namespace
