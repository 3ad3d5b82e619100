/*
 * Checks the shared objects that GetStockObject hands out, reading their records directly as well
 * as through the exports. Brushes, pens and the palette have fixed contents; the two fonts point
 * to data that is built when asked for and replaced when the character cell height changes. The
 * font tests therefore follow a path: set a cell height or enter a mode, ask for the font, then
 * read its data. The last two tests cover the cost of that path, namely freed memory and a failed
 * allocation.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/records/font_object.h"
#include "dc/records/palette_object.h"
#include "dc/records/pen_object.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "tests/support/font_file_builder.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"

namespace {

// Asking for the stock font is what gets its data built if there is none. The pointer goes stale
// once a mode with another cell height is entered, so callers fetch it again instead of keeping
// it.
const uint8_t* OemData() { return AsFont(GetStockObject(OEM_FIXED_FONT))->pFontData; }

// Sets a display mode and opens a screen DC on it, which is when the fonts take notice of the new
// cell height. The DC is not needed afterwards. A failed ASSERT here leaves only this helper, not
// the calling test.
void EnterMode(uint16_t number, uint8_t yChar, uint8_t xChar = 8) {
  LfbMode mode = kLfbDefaultMode;
  mode.number = number;
  mode.yCharSize = yChar;
  mode.xCharSize = xChar;
  ASSERT_TRUE(LfbSetMode(mode));
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DeleteDC(dc);
}

TEST(StockObjects, BrushesPensAndPaletteAreFixedRecords) {
  const struct {
    int index;
    uint32_t tag;
    COLORREF color;
    DWORD type;
    // clang-format off
  } cases[] = {{WHITE_BRUSH, kTagBrush, 0xFFFFFF, 2}, {LTGRAY_BRUSH, kTagBrush, 0xC0C0C0, 2},
               {GRAY_BRUSH, kTagBrush, 0x808080, 2},  {DKGRAY_BRUSH, kTagBrush, 0x404040, 2},
               {BLACK_BRUSH, kTagBrush, 0x000000, 2}, {WHITE_PEN, kTagPen, 0xFFFFFF, 1},
               {BLACK_PEN, kTagPen, 0x000000, 1}};
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    HGDIOBJ object = GetStockObject(c.index);
    ASSERT_NE(object, nullptr);
    // Asking twice must give the same handle: the object is shared, not made anew for each caller.
    EXPECT_EQ(GetStockObject(c.index), object);
    EXPECT_EQ(GetObjectType(object), c.type);
    if (c.tag == kTagBrush) {
      EXPECT_EQ(AsBrush(object)->style, BS_SOLID);
      EXPECT_EQ(AsBrush(object)->value, c.color);
    } else {
      EXPECT_EQ(AsPen(object)->style, PS_SOLID);
      EXPECT_EQ(AsPen(object)->color, c.color);
    }
  }
  // Indexes with no object behind them. The negative and the very large one would reach outside a
  // table indexed without a range check.
  for (int index : {5, 8, 9, 11, 12, 14, 16, 17, 18, 19, 20, -1, 1 << 30}) {
    EXPECT_EQ(GetStockObject(index), nullptr) << index;
  }
}

TEST(StockObjects, DefaultPaletteHoldsTwentyEntriesInAFullRecord) {
  const PaletteObject* palette = AsPalette(GetStockObject(DEFAULT_PALETTE));
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->tag, kTagPalette);
  EXPECT_EQ(GetObjectType(const_cast<PaletteObject*>(palette)), 5u);
  EXPECT_EQ(palette->entryCount, 20u);
  EXPECT_EQ(palette->entries[0], PaletteWord(0, 0, 0));
  EXPECT_EQ(palette->entries[7], PaletteWord(0xC0, 0xC0, 0xC0));
  // Entries 13 and 16 mirror each other, so swapping the first and third colour channels would
  // fail here although the grey entries would still match.
  EXPECT_EQ(palette->entries[13], PaletteWord(0, 0, 0xFF));
  EXPECT_EQ(palette->entries[16], PaletteWord(0xFF, 0, 0));
  EXPECT_EQ(palette->entries[19], PaletteWord(0xFF, 0xFF, 0xFF));
  for (uint32_t i = 20; i < kPaletteSlots; ++i) EXPECT_EQ(palette->entries[i], 0u) << i;
}

TEST(StockObjects, DeletingAStockObjectLeavesItInPlace) {
  HGDIOBJ brush = GetStockObject(GRAY_BRUSH);
  // The answer is not checked; what counts is that handle, tag and colour are unchanged
  // afterwards.
  DeleteObject(brush);
  EXPECT_EQ(GetStockObject(GRAY_BRUSH), brush);
  EXPECT_EQ(AsBrush(brush)->tag, kTagBrush);
  EXPECT_EQ(AsBrush(brush)->value, 0x808080u);
}

// Needs a state with no system face registered, where both font indexes lead to one record.
TEST(StockFonts, WithoutFontFilesTheSystemFontIsTheOemFont) {
  HGDIOBJ oem = GetStockObject(OEM_FIXED_FONT);
  ASSERT_NE(oem, nullptr);
  EXPECT_EQ(GetStockObject(SYSTEM_FONT), oem);
  EXPECT_EQ(GetObjectType(oem), 6u);
}

TEST(StockFonts, SystemFaceBecomesTheSystemFont) {
  FixtureFont font;
  font.face = "SYSTEM";
  font.pixHeight = 16;
  TempFile file(BuildFontFile({font}));
  ASSERT_EQ(AddFontResourceA(file.path()), 1);
  HGDIOBJ system = GetStockObject(SYSTEM_FONT);
  ASSERT_NE(system, GetStockObject(OEM_FIXED_FONT));
  const uint8_t* data = AsFont(system)->pFontData;
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(ReadWord(data, kFntPixHeight), 16);
  // The face field holds an offset from the start of the data, not the name itself.
  EXPECT_STREQ(reinterpret_cast<const char*>(data + ReadDword(data, kFntFace)), "SYSTEM");
}

TEST(StockFonts, OemFontCopiesTheBiosCharacterGenerator) {
  for (uint8_t cell : {16, 14, 8}) {
    SCOPED_TRACE(int(cell));
    HostSetCharHeight(cell);  // the video BIOS points vector 43h at the cell's table
    EnterMode(0x4300 + cell, cell);
    const uint8_t* data = OemData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ReadWord(data, kFntPixHeight), cell);
    EXPECT_EQ(data[kFntCharSet], 0xFF);
    EXPECT_EQ(ReadWord(data, kFntAvgWidth), 8);
    EXPECT_EQ(data[kFntFirstChar], 0);
    EXPECT_EQ(data[kFntLastChar], 0xFF);
    EXPECT_EQ(data[kFntDefaultChar], 0);
    EXPECT_EQ(ReadWord(data, kFntVersion), 0);
    EXPECT_EQ(ReadDword(data, kFntFace), 0u);
    // Each character has a table entry with its width in the first word and the offset of its
    // glyph in the second. For character 0x41 at cell height 16 that offset is 0x476 + 65 * 16 =
    // 0x886.
    const uint32_t entry = kFntCharTable + 0x41 * kFntCharEntrySize;
    EXPECT_EQ(ReadWord(data, entry), 8);
    EXPECT_EQ(ReadWord(data, entry + 2), 0x476 + 0x41 * cell);
    EXPECT_GE(FontDataLength(data), 0x476u + 256u * cell);
    const uint32_t table = HostCharTableAddress(cell);
    ASSERT_NE(table, 0u);
    // Glyphs are 8 pixels wide, one byte a row, so 256 characters take 256 * cell bytes, or 4096
    // at height 16.
    EXPECT_EQ(memcmp(data + 0x476, HostLowMemory() + table, 256u * cell), 0);
  }
}

// No mode is entered here, so the height can come only from the value the host was given.
TEST(StockFonts, BeforeAnyScreenDcTheBiosCellHeightCounts) {
  HostSetCharHeight(14);
  const uint8_t* data = OemData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(ReadWord(data, kFntPixHeight), 14);
  EXPECT_EQ(memcmp(data + 0x476, HostLowMemory() + HostCharTableAddress(14), 256 * 14), 0);
}

TEST(StockFonts, NewCellHeightRebuildsBothFonts) {
  FixtureFont font;
  // Lower case here and upper case in the earlier test: the face has to match either way.
  font.face = "system";
  TempFile file(BuildFontFile({font}));
  ASSERT_EQ(AddFontResourceA(file.path()), 1);
  EnterMode(0x4310, 16);
  // The font records stay where they are across mode changes and only pFontData moves, so these
  // pointers can be kept.
  FontObject* oem = AsFont(GetStockObject(OEM_FIXED_FONT));
  FontObject* system = AsFont(GetStockObject(SYSTEM_FONT));
  ASSERT_NE(oem->pFontData, nullptr);
  ASSERT_NE(system->pFontData, nullptr);
  EnterMode(0x4311, 16);
  EXPECT_NE(oem->pFontData, nullptr);
  // The changed height drops the OEM data at once; it is built again when OemData next asks for
  // it.
  EnterMode(0x4312, 14);
  EXPECT_EQ(oem->pFontData, nullptr);
  EXPECT_NE(system->pFontData, nullptr);  // matched again for the new screen DC
  EXPECT_EQ(ReadWord(OemData(), kFntPixHeight), 14);
}

TEST(StockFonts, RebuildingFreesTheOldDataAndRegistersOnce) {
  EnterMode(0x4320, 16);
  ASSERT_NE(OemData(), nullptr);
  HANDLE heap = HostHeapOfBlock(NodeOfFontData(OemData()));
  ASSERT_NE(heap, nullptr);
  const uint32_t live = HostLiveBlocks(heap);
  for (int round = 0; round < 3; ++round) {
    // The numbers run from 0x4321 to 0x4326 over three rounds, so no mode is entered twice.
    EnterMode(0x4321 + 2 * round, 14);
    ASSERT_NE(OemData(), nullptr);
    EnterMode(0x4322 + 2 * round, 16);
    ASSERT_NE(OemData(), nullptr);
    // Each mode entered leaves its display DC's record in quarantine.
    EXPECT_EQ(HostLiveBlocks(heap), live + 2 * (round + 1));
  }
  const HostHeapCounts before = HostGetHeapCounts();
  // Reason 0 is process detach, after which no heap may remain. The call with reason 1 below
  // attaches the module again for whatever runs next.
  HostModuleEntry()(HostModuleInstance(), 0, nullptr);
  EXPECT_EQ(HostLiveHeaps(), 0u);
  EXPECT_GE(HostGetHeapCounts().heapsDestroyed, before.heapsDestroyed + 1);
  HostModuleEntry()(HostModuleInstance(), 1, nullptr);
}

TEST(StockFonts, FailedBuildLeavesNoDataAndTriesAgain) {
  HostSetCharHeight(16);
  HostFailAllocationNumber(1);
  FontObject* oem = AsFont(GetStockObject(OEM_FIXED_FONT));
  // Lifts the forced failure before anything is checked, so the second request can succeed.
  HostFailAllocationNumber(0);
  ASSERT_NE(oem, nullptr);
  EXPECT_EQ(oem->pFontData, nullptr);
  // With no system face this falls back to the OEM record, and the request itself builds the data
  // that failed before.
  EXPECT_EQ(GetStockObject(SYSTEM_FONT), oem);
  EXPECT_NE(oem->pFontData, nullptr);
}

}  // namespace
