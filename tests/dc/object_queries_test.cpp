/*
 * Asks GetObjectA to describe bitmaps, palettes, brushes and kinds it refuses, and checks both the
 * returned byte count and which bytes of the buffer changed. Most answers go into a Filled record,
 * whose known fill byte lets AllUntouched show that a field, or after a refusal the whole buffer,
 * was left alone. Bitmaps answer only for the exact sizes 24 and 84, while brushes and palettes
 * need a buffer at least as large as their answer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dc/records/bitmap_object.h"
#include "dc/records/brush_object.h"
#include "dc/records/pen_object.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "tests/support/display_dc.h"

namespace {

constexpr uint8_t kUntouched = 0xCD;

// Fills the raw bytes, padding included, so a field that later reads zero or null must have been
// written by the call.
template <typename Record>
struct Filled {
  Filled() { std::memset(&record, kUntouched, sizeof record); }
  Record record;
};

bool AllUntouched(const void* p, size_t bytes) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < bytes; ++i) {
    if (b[i] != kUntouched) return false;
  }
  return true;
}

// The 17 one-bit pixels need 3 bytes, rounded up to an even 4. The negative height marks rows
// stored top-down. Size 24 fills only the BITMAP at the front of the DIBSECTION.
TEST(GetObjectA, DescribesABitmapInTheBitmapRecord) {
  HBITMAP bitmap = CreateBitmap(17, 5, 1, 1, nullptr);
  Filled<DIBSECTION> out;
  EXPECT_EQ(GetObjectA(bitmap, 24, &out.record), 24);
  const BITMAP& bm = out.record.dsBm;
  EXPECT_EQ(bm.bmType, 0);
  EXPECT_EQ(bm.bmWidth, 17);
  EXPECT_EQ(bm.bmHeight, -5);
  EXPECT_EQ(bm.bmWidthBytes, 4);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(bm.bmBits, BitmapBits(AsBitmap(bitmap)));
  EXPECT_TRUE(AllUntouched(&out.record.dsBmih, sizeof(DIBSECTION) - sizeof(BITMAP)));
}

TEST(GetObjectA, BitmapAcceptsOnlyTheTwoRecordSizes) {
  HBITMAP bitmap = CreateBitmap(17, 5, 1, 1, nullptr);
  Filled<DIBSECTION> out;
  // Sizes next to 24 and 84 fail too: a short buffer gets no truncated record, and 30 isn't
  // rounded down to 24.
  for (int size : {0, 12, 23, 25, 30, 83, 85, -24}) {
    EXPECT_EQ(GetObjectA(bitmap, size, &out.record), 0) << size;
  }
  EXPECT_TRUE(AllUntouched(&out.record, sizeof out.record));
  EXPECT_EQ(GetObjectA(bitmap, 84, nullptr), 84);
  EXPECT_EQ(GetObjectA(bitmap, 24, nullptr), 24);
  EXPECT_EQ(GetObjectA(bitmap, 30, nullptr), 0);
}

TEST(GetObjectA, RowWidthIsEvenNotTheStride) {
  // The reported width is the pixel bytes rounded up to an even count: 5 pixels at 8 bits take 5
  // bytes and report 6, though such rows are stored 8 bytes apart; 3 pixels at 24 bits take 9 and
  // report 10.
  const struct {
    int width;
    UINT bitCount;
    LONG widthBytes;
  } cases[] = {{5, 8, 6}, {1, 24, 4}, {3, 24, 10}, {3, 4, 2}, {9, 1, 2}, {3, 15, 6}};
  for (const auto& c : cases) {
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(CreateBitmap(c.width, 1, 1, c.bitCount, nullptr), 24, &bm), 24);
    EXPECT_EQ(bm.bmWidthBytes, c.widthBytes) << c.width << " x " << c.bitCount;
  }
}

TEST(GetObjectA, DibSectionRecordCarriesTheHeaderAndMasks) {
  HBITMAP bitmap = CreateBitmap(4, 2, 1, 16, nullptr);
  Filled<DIBSECTION> out;
  EXPECT_EQ(GetObjectA(bitmap, 84, &out.record), 84);
  EXPECT_EQ(out.record.dsBitfields[0], 0xF800u);
  EXPECT_EQ(out.record.dsBitfields[1], 0x07E0u);
  EXPECT_EQ(out.record.dsBitfields[2], 0x001Fu);
  EXPECT_EQ(std::memcmp(&out.record.dsBmih, AsBitmap(bitmap)->pDib, 40), 0);
  EXPECT_EQ(out.record.dshSection, nullptr);
  EXPECT_TRUE(AllUntouched(&out.record.dsOffset, sizeof out.record.dsOffset));
  EXPECT_EQ(out.record.dsBm.bmBitsPixel, 16);
}

TEST(GetObjectA, DibSectionWithoutMasksReportsZeros) {
  void* bits = nullptr;
  HBITMAP bitmap = NewDibSection(3, 3, 8, &bits);
  Filled<DIBSECTION> out;
  EXPECT_EQ(GetObjectA(bitmap, 84, &out.record), 84);
  for (DWORD mask : out.record.dsBitfields) EXPECT_EQ(mask, 0u);
  EXPECT_EQ(out.record.dsBm.bmHeight, 3);
  EXPECT_EQ(out.record.dsBm.bmBits, bits);
}

// Makes a 1 x 1, 16-bit section with the colour count the caller states. The table follows the
// 40-byte header directly, as in BITMAPINFO, and its fourth entry backs a count of 4.
HBITMAP NewBitfieldSection(uint32_t colourCount, const DWORD (&masks)[3]) {
  struct {
    BITMAPINFOHEADER header;
    DWORD table[4];
  } info{{40, 1, 1, 1, 16, BI_BITFIELDS, 0, 0, 0, colourCount, 0}, {masks[0], masks[1], masks[2], 0}};
  void* bits = nullptr;
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                          nullptr, 0);
}

TEST(GetObjectA, MasksAreReadOnlyWhereTheBitmapHoldsThem) {
  const DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
  // A count of 0 still leaves three masks with BI_BITFIELDS, and 3 or 4 cover them. With 1 or 2
  // all three masks read as zero, not just the absent ones, yet the call still answers 84.
  const struct {
    uint32_t colourCount;
    bool reported;
  } cases[] = {{0, true}, {3, true}, {4, true}, {1, false}, {2, false}};
  for (const auto& c : cases) {
    HBITMAP bitmap = NewBitfieldSection(c.colourCount, masks);
    ASSERT_NE(bitmap, nullptr) << c.colourCount;
    DIBSECTION out{};
    EXPECT_EQ(GetObjectA(bitmap, 84, &out), 84);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(out.dsBitfields[i], c.reported ? masks[i] : 0u) << c.colourCount << " " << i;
    }
  }
}

TEST(GetObjectA, PaletteReportsItsEntryCount) {
  Filled<DWORD> out;
  EXPECT_EQ(GetObjectA(GetStockObject(DEFAULT_PALETTE), 2, &out.record), 2);
  EXPECT_EQ(static_cast<WORD>(out.record), 20);
  EXPECT_TRUE(AllUntouched(reinterpret_cast<uint8_t*>(&out.record) + 2, 2));
  EXPECT_EQ(GetObjectA(GetStockObject(DEFAULT_PALETTE), 0, nullptr), 2);
}

TEST(GetObjectA, SolidBrushWritesStyleAndColourOnly) {
  Filled<LOGBRUSH> out;
  EXPECT_EQ(GetObjectA(CreateSolidBrush(0x00123456u), 12, &out.record), 12);
  EXPECT_EQ(out.record.lbStyle, 0u);
  EXPECT_EQ(out.record.lbColor, 0x00123456u);
  EXPECT_TRUE(AllUntouched(&out.record.lbHatch, sizeof out.record.lbHatch));
}

TEST(GetObjectA, PatternBrushWritesStyleAndBitmapOnly) {
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  Filled<LOGBRUSH> out;
  // A larger buffer is accepted, but the answer stays 12, the size of the record, even though
  // lbColor isn't written.
  EXPECT_EQ(GetObjectA(CreatePatternBrush(bitmap), 64, &out.record), 12);
  EXPECT_EQ(out.record.lbStyle, 3u);
  EXPECT_EQ(out.record.lbHatch, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bitmap)));
  EXPECT_TRUE(AllUntouched(&out.record.lbColor, sizeof out.record.lbColor));
}

TEST(GetObjectA, BrushWithNullBufferAnswersItsSize) {
  // A null buffer skips the size check for a brush, while a bitmap still refuses a wrong size.
  EXPECT_EQ(GetObjectA(CreateSolidBrush(0), 0, nullptr), 12);
}

// A buffer whose stated size is too small is refused instead of overrun.
TEST(GetObjectA, RefusesABufferTooSmallForTheAnswer) {
  Filled<LOGBRUSH> brush;
  // 11 is one byte short. -12 needs a signed comparison: read as unsigned it would be huge and
  // pass.
  for (int size : {0, 4, 11, -12}) {
    EXPECT_EQ(GetObjectA(CreateSolidBrush(0), size, &brush.record), 0) << size;
  }
  EXPECT_TRUE(AllUntouched(&brush.record, sizeof brush.record));
  Filled<WORD> palette;
  EXPECT_EQ(GetObjectA(GetStockObject(DEFAULT_PALETTE), 1, &palette.record), 0);
  EXPECT_TRUE(AllUntouched(&palette.record, sizeof palette.record));
}

TEST(GetObjectA, DoesNotDescribePensFontsRegionsOrDcs) {
  // Only the tag marks this array as a region. The size 84 would suit a bitmap, so the zeros below
  // come from the object's kind.
  uint32_t region[6] = {kTagRegion};
  Filled<DIBSECTION> out;
  const HGDIOBJ objects[] = {CreatePen(0, 1, 0), GetStockObject(OEM_FIXED_FONT), region,
                             NewDisplayDc(8), nullptr};
  for (HGDIOBJ object : objects) EXPECT_EQ(GetObjectA(object, 84, &out.record), 0);
  EXPECT_TRUE(AllUntouched(&out.record, sizeof out.record));
}

}  // namespace
