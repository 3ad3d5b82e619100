// Making bitmaps: storage rules, the creating calls, and sizes that cannot
// be made.
#include <gtest/gtest.h>

#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "palette/search/system_palette.h"
#include "platform/host/host_control.h"
#include "tests/raster/bitmap_test_support.h"
#include "tests/support/display_dc.h"

namespace {

// The row size is the width in bits rounded up to whole bytes: 9 pixels of 4 bits are 36 bits, so
// 5 bytes. The stride rounds that up to a multiple of 4, but at 1 bit only to a multiple of 2,
// which is why 16 monochrome pixels have a stride of 2 and not 4.
TEST(BitmapStorage, RowSizeAndStrideByDepth) {
  const struct {
    int width;
    uint16_t bitCount;
    uint32_t rowSize, stride;
    // clang-format off
  } cases[] = {{17, 1, 3, 4}, {16, 1, 2, 2}, {6, 8, 6, 8}, {3, 15, 6, 8},
               {9, 4, 5, 8},  {3, 24, 9, 12}, {1, 32, 4, 4}, {5, 16, 10, 12}};
  // clang-format on
  for (const auto& c : cases) {
    HBITMAP b = CreateBitmap(c.width, 2, 1, c.bitCount, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(BitmapRowSize(AsBitmap(b)), c.rowSize) << c.width << " x " << c.bitCount;
    EXPECT_EQ(StrideOf(b), c.stride) << c.width << " x " << c.bitCount;
    DeleteObject(b);
  }
}

// Only zero in both dimensions gives the single pixel, and the requested 8 bits are then dropped
// for 1. With a height of 5 the zero width and the 8 bits are kept. CreateBitmap stores the height
// negated, which marks the rows as top-down.
TEST(CreateBitmap, ZeroByZeroIsOneMonochromePixel) {
  HBITMAP b = CreateBitmap(0, 0, 1, 8, nullptr);
  ASSERT_NE(b, nullptr);
  const BITMAPINFOHEADER& h = HeaderOf(b);
  EXPECT_EQ(h.biWidth, 1);
  EXPECT_EQ(h.biHeight, -1);
  EXPECT_EQ(h.biBitCount, 1);
  EXPECT_EQ(TableEntry(b, 0), 0u);
  EXPECT_EQ(TableEntry(b, 1), 0x00FFFFFFu);

  HBITMAP tall = CreateBitmap(0, 5, 1, 8, nullptr);
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(HeaderOf(tall).biWidth, 0);
  EXPECT_EQ(HeaderOf(tall).biHeight, -5);
  EXPECT_EQ(HeaderOf(tall).biBitCount, 8);
}

TEST(CreateBitmap, HeaderAndMasksByDepth) {
  HBITMAP b15 = CreateBitmap(2, 3, 7, 15, nullptr);
  const BITMAPINFOHEADER& h = HeaderOf(b15);
  EXPECT_EQ(h.biSize, 40u);
  // The plane count is stored as given and does not enter into the layout checked below.
  EXPECT_EQ(h.biPlanes, 7);
  EXPECT_EQ(h.biCompression, BI_BITFIELDS);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_EQ(TableEntry(b15, 0), 0x7C00u);
  EXPECT_EQ(TableEntry(b15, 1), 0x03E0u);
  EXPECT_EQ(TableEntry(b15, 2), 0x001Fu);
  // Three 4-byte masks stand where a colour table would, so the bits start 12 bytes after the
  // 40-byte header. At 8 bits, 256 entries of 4 bytes make that distance 1024.
  EXPECT_EQ(BitsOf(b15), reinterpret_cast<uint8_t*>(AsBitmap(b15)->pDib) + 40 + 12);
  HBITMAP b16 = CreateBitmap(2, 3, 1, 16, nullptr);
  EXPECT_EQ(TableEntry(b16, 0), 0xF800u);
  EXPECT_EQ(TableEntry(b16, 1), 0x07E0u);
  HBITMAP b8 = CreateBitmap(2, 3, 1, 8, nullptr);
  EXPECT_EQ(HeaderOf(b8).biCompression, BI_RGB);
  EXPECT_EQ(BitsOf(b8), reinterpret_cast<uint8_t*>(AsBitmap(b8)->pDib) + 40 + 1024);
  // The DIB is a block of its own, so that it goes as soon as the bitmap is
  // deleted.
  EXPECT_NE(HostHeapOfBlock(AsBitmap(b8)->pDib), nullptr);
  EXPECT_NE(reinterpret_cast<uint8_t*>(AsBitmap(b8)->pDib), reinterpret_cast<uint8_t*>(b8) + sizeof(BitmapObject));
}

TEST(CreateBitmap, InitialBitsUseEvenRows) {
  uint8_t pattern[16];
  for (int i = 0; i < 16; ++i) pattern[i] = uint8_t(0x11 * i);
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, pattern);
  // Each 8-pixel row has one byte of pixels and one of padding, both in the caller's data and in
  // the bitmap, so the 16 bytes arrive unchanged.
  EXPECT_EQ(std::memcmp(BitsOf(mono), pattern, 16), 0);

  uint8_t image[12];
  for (int i = 0; i < 12; ++i) image[i] = uint8_t(i + 1);
  HBITMAP b = CreateBitmap(6, 2, 1, 8, image);
  const uint8_t* bits = BitsOf(b);
  EXPECT_EQ(std::memcmp(bits, image, 6), 0);
  // The caller's rows are 6 bytes apart, already an even number, but the bitmap's stride is 8. The
  // second row therefore has to move from offset 6 to offset 8, and one block copy would misplace
  // it.
  EXPECT_EQ(std::memcmp(bits + 8, image + 6, 6), 0);
}

// Sizes that cannot be computed in 32 bits, negative dimensions and failed
// allocations give null and leave no block behind.
TEST(CreateBitmap, UnsizableOrUnallocatableGivesNull) {
  HDC dc = NewDisplayDc(32);
  // The counts are taken once the DC exists, so that its own blocks don't enter into the
  // comparison.
  const HostHeapCounts before = HostGetHeapCounts();
  // 65536 by 65536 pixels of 4 bytes need 2^34 bytes, which would wrap to 0 in 32 bits and look
  // like a small request.
  EXPECT_EQ(CreateBitmap(0x10000, 0x10000, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(0x7FFFFFFF, 1, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(0x40000000, 0x7FFFFFFF, 1, 0xFFFF, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(-4, 4, 1, 8, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, -4, 1, 8, nullptr), nullptr);
  // The low 16 bits of this bit count are 8, so it must be checked before it is narrowed to the
  // header's 16-bit field.
  EXPECT_EQ(CreateBitmap(4, 4, 1, 0x10008, nullptr), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0x10000, 0x10000), nullptr);
  // One row of 0x3FFFFFFF pixels at 32 bits takes 0xFFFFFFFC bytes, which still fits in 32 bits;
  // three rows do not.
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0x3FFFFFFF, 3), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 3), nullptr);
  HostFailAllocationNumber(1);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
  // The failure is armed again because the call before has used up the first one.
  HostFailAllocationNumber(1);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 4, 4), nullptr);
  const HostHeapCounts after = HostGetHeapCounts();
  // Comparing the differences allows a call to allocate and then give up, as long as it frees what
  // it took.
  EXPECT_EQ(after.allocations - before.allocations, after.frees - before.frees);
}

TEST(CreateCompatibleBitmap, ZeroInEitherDimensionIsOneMonochromePixel) {
  HDC dc = NewDisplayDc(16);
  // Unlike CreateBitmap, one zero dimension is enough here, and the DC's 16 bits are not used for
  // the result.
  for (auto size : {std::pair<int, int>{0, 7}, {7, 0}}) {
    HBITMAP b = CreateCompatibleBitmap(dc, size.first, size.second);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(HeaderOf(b).biWidth, 1);
    EXPECT_EQ(HeaderOf(b).biHeight, -1);
    EXPECT_EQ(HeaderOf(b).biBitCount, 1);
    EXPECT_EQ(TableEntry(b, 1), 0x00FFFFFFu);
  }
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
}

TEST(CreateCompatibleBitmap, FollowsTheDcsDepthAndOrientation) {
  HDC screen = NewDisplayDc(16);
  HBITMAP b = CreateCompatibleBitmap(screen, 3, 2);
  const BITMAPINFOHEADER& h = HeaderOf(b);
  EXPECT_EQ(h.biHeight, -2);
  EXPECT_EQ(h.biBitCount, 16);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biCompression, BI_BITFIELDS);
  EXPECT_EQ(TableEntry(b, 0), 0xF800u);
  // The loop runs over the whole stride, so the padding must be zero as well as the pixels.
  for (uint32_t i = 0; i < 2 * StrideOf(b); ++i) ASSERT_EQ(BitsOf(b)[i], 0);

  HDC memory = CreateCompatibleDC(screen);
  DibInfo info = MakeDibInfo(4, 4, 16);
  // The positive height makes this DIB bottom-up. Selecting it sets the flag on the memory DC, and
  // a bitmap made from that DC then has a positive height, where the display's gave a negative
  // one.
  SelectObject(memory, CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, nullptr, nullptr, 0));
  ASSERT_TRUE(AsDc(memory)->flags & kDcFlagBottomUp);
  EXPECT_EQ(HeaderOf(CreateCompatibleBitmap(memory, 3, 2)).biHeight, 2);
}

TEST(CreateCompatibleBitmap, EightBitsCopyThePalette) {
  HDC screen = NewDisplayDc(8);
  HBITMAP b = CreateCompatibleBitmap(screen, 4, 4);
  // The palette's slots become RGBQUADs: slot 16 is red, slot 13 blue.
  EXPECT_EQ(TableEntry(b, 16), 0x00FF0000u);
  EXPECT_EQ(TableEntry(b, 13), 0x000000FFu);
  // The default palette has 20 colours, so slot 19, white, is its last, and the slots after it are
  // 0.
  EXPECT_EQ(TableEntry(b, 19), 0x00FFFFFFu);
  EXPECT_EQ(TableEntry(b, 20), 0u);
}

// A selected 8-bit DIB whose table has 2 entries: the bits that follow the
// table are not copied as entries.
TEST(CreateCompatibleBitmap, ShortSourceTableCopiesOnlyItsEntries) {
  HDC screen = NewDisplayDc(8);
  HDC memory = CreateCompatibleDC(screen);
  DibInfo info = MakeDibInfo(16, -4, 8, 2);
  info.table[0] = 0x00123456;
  info.table[1] = 0x00ABCDEF;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
  // These bytes lie directly after the two table entries. Reading a full 256 entries would bring
  // 0xEEEEEEEE into entry 2, where the loop below expects 0.
  std::memset(bits, 0xEE, 64);
  SelectObject(memory, dib);
  HBITMAP b = CreateCompatibleBitmap(memory, 2, 2);
  EXPECT_EQ(TableEntry(b, 0), 0x00123456u);
  EXPECT_EQ(TableEntry(b, 1), 0x00ABCDEFu);
  for (uint32_t i = 2; i < 256; ++i) ASSERT_EQ(TableEntry(b, i), 0u) << i;
}

TEST(CreateDIBitmap, CopiesTheCallersHeaderAndTable) {
  DibInfo info = MakeDibInfo(5, 3, 8, 4);
  // Three rows of stride 8 need only 24 bytes, so a size of 100 shows that the header's own value
  // decides how much is stored and copied.
  info.header.biSizeImage = 100;
  info.header.biXPelsPerMeter = 77;
  uint8_t image[100];
  for (int i = 0; i < 100; ++i) image[i] = uint8_t(i);
  HBITMAP b = CreateDIBitmap(nullptr, &info.header, CBM_INIT, image, nullptr, DIB_RGB_COLORS);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::memcmp(&HeaderOf(b), &info.header, 40), 0);
  EXPECT_EQ(TableEntry(b, 3), 0x00030303u);
  // The header asks for 4 colours, so the table takes 16 bytes and not the 1024 of a full 8-bit
  // one.
  EXPECT_EQ(BitsOf(b), reinterpret_cast<uint8_t*>(AsBitmap(b)->pDib) + 40 + 16);
  EXPECT_EQ(std::memcmp(BitsOf(b), image, 100), 0);  // biSizeImage bytes, beyond the rows

  HBITMAP empty = CreateDIBitmap(nullptr, &info.header, 0, image, nullptr, DIB_RGB_COLORS);
  EXPECT_EQ(BitsOf(empty)[0], 0);
}

TEST(CreateDIBitmap, PaletteIndexesTakeTwoBytesButTheBitsFollowTheFullTable) {
  DibInfo info = MakeDibInfo(4, 2, 8, 4);
  const uint16_t indexes[4] = {3, 2, 1, 0};
  std::memcpy(info.table, indexes, sizeof indexes);
  uint8_t image[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  HBITMAP b = CreateDIBitmap(nullptr, &info.header, CBM_INIT, image, nullptr, DIB_PAL_COLORS);
  // Two 16-bit indexes share one 4-byte entry, the first in the low half: 3 and 2 read back as
  // 0x00020003. The four indexes fill only entries 0 and 1, but the bits still start after all 4
  // entries, at 40 + 16.
  EXPECT_EQ(TableEntry(b, 0), 0x00020003u);
  EXPECT_EQ(TableEntry(b, 1), 0x00000001u);
  EXPECT_EQ(BitsOf(b), reinterpret_cast<uint8_t*>(AsBitmap(b)->pDib) + 40 + 16);
  EXPECT_EQ(std::memcmp(BitsOf(b), image, 8), 0);
}

// At 1 bit the caller's rows are 4 bytes apart and the bitmap's 2.
TEST(CreateDIBitmap, OneBitRowsAreRepacked) {
  DibInfo info = MakeDibInfo(16, 3, 1);
  const uint8_t image[12] = {1, 2, 0xEE, 0xEE, 3, 4, 0xEE, 0xEE, 5, 6, 0xEE, 0xEE};
  HBITMAP b = CreateDIBitmap(nullptr, &info.header, CBM_INIT, image, nullptr, DIB_RGB_COLORS);
  ASSERT_EQ(StrideOf(b), 2u);
  const uint8_t expected[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(std::memcmp(BitsOf(b), expected, 6), 0);
  // A biSizeImage that holds fewer rows: only whole rows within it move.
  info.header.biSizeImage = 6;
  // Within 6 bytes lie the caller's rows at offsets 0 and 4, whose 2 bytes of pixels end at 2 and
  // 6. The third row starts at 8, so its place in the bitmap stays zero.
  HBITMAP partial = CreateDIBitmap(nullptr, &info.header, CBM_INIT, image, nullptr, DIB_RGB_COLORS);
  EXPECT_EQ(BitsOf(partial)[2], 3);
  EXPECT_EQ(BitsOf(partial)[4], 0);
}

TEST(CreateDIBitmap, UnsizableHeadersGiveNull) {
  DibInfo info = MakeDibInfo(4, 4, 8);
  EXPECT_EQ(CreateDIBitmap(nullptr, nullptr, 0, nullptr, nullptr, 0), nullptr);
  DibInfo small = info;
  small.header.biSize = 12;
  EXPECT_EQ(CreateDIBitmap(nullptr, &small.header, 0, nullptr, nullptr, 0), nullptr);
  DibInfo colours = info;
  // 0x40000000 entries of 4 bytes are exactly 2^32 bytes, which would wrap to an empty table in 32
  // bits.
  colours.header.biClrUsed = 0x40000000;
  EXPECT_EQ(CreateDIBitmap(nullptr, &colours.header, 0, nullptr, nullptr, 0), nullptr);
  DibInfo wide = info;
  wide.header.biWidth = 0x7FFFFFFF;
  // This height has no positive counterpart in 32 bits, so negating it to count the rows cannot
  // give a usable number. With -2 rows the width alone is the trouble: a stride of 0x80000000
  // times 2 is 2^32.
  wide.header.biHeight = static_cast<LONG>(0x80000000u);
  EXPECT_EQ(CreateDIBitmap(nullptr, &wide.header, 0, nullptr, nullptr, 0), nullptr);
  wide.header.biHeight = -2;
  EXPECT_EQ(CreateDIBitmap(nullptr, &wide.header, 0, nullptr, nullptr, 0), nullptr);
  DibInfo header = info;
  // A header size this close to 2^32 overflows as soon as the 1024 bytes of an 8-bit table are
  // added.
  header.header.biSize = 0xFFFFFFF0u;
  EXPECT_EQ(CreateDIBitmap(nullptr, &header.header, 0, nullptr, nullptr, 0), nullptr);
  DibInfo negative = info;
  negative.header.biWidth = -4;
  EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(negative), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST(CreateDIBSection, ReportsTheBitsAfterTheFullTableArea) {
  DibInfo info = MakeDibInfo(6, -3, 4);
  // The pointer starts as a non-null value, so that the address written by the call can be told
  // from one left untouched.
  void* bits = reinterpret_cast<void*>(1);
  HBITMAP b = CreateDIBSection(nullptr, AsInfo(info), DIB_PAL_COLORS, &bits, nullptr, 0);
  ASSERT_NE(b, nullptr);
  // A 4-bit table has 16 entries of 4 bytes, and the bits follow all 64 bytes of it, even when
  // 2-byte indexes fill only half.
  EXPECT_EQ(bits, reinterpret_cast<uint8_t*>(AsBitmap(b)->pDib) + 40 + 64);
  EXPECT_EQ(bits, BitsOf(b));
  // Sixteen 2-byte indexes fill the first 8 entries; the rest is not written.
  EXPECT_EQ(TableEntry(b, 7), 0x00070707u);
  EXPECT_EQ(TableEntry(b, 8), 0u);
  for (uint32_t i = 0; i < 3 * StrideOf(b); ++i) ASSERT_EQ(BitsOf(b)[i], 0);

  HBITMAP rgb = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, nullptr, nullptr, 0);
  EXPECT_EQ(TableEntry(rgb, 15), 0x000F0F0Fu);
}

TEST(CreateDIBSection, FileSectionsAreRefusedAfterClearingTheBitsPointer) {
  DibInfo info = MakeDibInfo(2, 2, 8);
  void* bits = reinterpret_cast<void*>(1);
  // The address of this variable serves only as a non-null section handle, which is enough for the
  // call to be refused.
  int section = 0;
  EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, &section, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  bits = reinterpret_cast<void*>(1);
  // A null header is refused as well, and the bits pointer must be cleared on that path too, so it
  // is set to 1 again first.
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
}

}  // namespace
