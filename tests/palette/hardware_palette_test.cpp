// Selecting and realizing palettes: the display library calls made, the
// mirror kept, and realization into a bitmap's colour table.
#include <gtest/gtest.h>

#include <cstring>

#include "dc/device_context.h"
#include "dc/records/palette_object.h"
#include "dc/selection.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "palette/search/system_palette.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "tests/palette/palette_test_support.h"
#include "tests/support/display_dc.h"

namespace {

using Words = std::vector<uint32_t>;

// One write to the hardware palette, cut down to where it starts, how long it is and its first
// entry as a packed word.
struct SetCall {
  uint32_t first;
  uint32_t count;
  uint32_t firstWord;
};

// Keeps the writes and drops the reads from the driver's log. A write of no entries gets 0 as its
// first word, because it has no entry to look at.
std::vector<SetCall> SetCalls() {
  std::vector<SetCall> calls;
  for (const LfbPaletteCall& call : LfbPaletteLog()) {
    if (call.isSet) calls.push_back({call.first, call.count, call.count ? Word(call.entries[0]) : 0});
  }
  return calls;
}

std::vector<PALETTEENTRY> DefaultEntries() {
  std::vector<PALETTEENTRY> entries(20);
  GetPaletteEntries(GetStockObject(DEFAULT_PALETTE), 0, 20, entries.data());
  return entries;
}

// Creating the DC is what causes the write; the test has not called RealizePalette yet. The later
// explicit call finds the hardware already matching, so it sends nothing but still answers the
// entry count.
TEST(RealizePalette, FirstScreenDcWritesTheDefaultPaletteOnce) {
  HDC dc = NewDisplayDc(8);
  std::vector<SetCall> calls = SetCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 0u);
  EXPECT_EQ(calls[0].count, 20u);
  EXPECT_EQ(LfbHardwarePalette()[16].peRed, 0xFF);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 20u);

  LfbClearPaletteLog();
  EXPECT_EQ(RealizePalette(dc), 20u);
  EXPECT_TRUE(SetCalls().empty());
}

// The BIOS reloads the hardware palette at a mode set: a palette realized
// before it is written in full when realized after it, and draws in its
// own colours.
TEST(RealizePalette, RealizesInFullAfterAModeChange) {
  const auto colours = Entries({0x00102030, 0x00405060, 0x00708090});
  HDC before = NewDisplayDc(8);
  HPALETTE own = NewPalette(colours);
  SelectPalette(before, own, FALSE);
  EXPECT_EQ(RealizePalette(before), 3u);
  // Creating a second display DC is the mode set. The log is cleared only after it, so that the
  // writes counted below come from RealizePalette alone.
  HDC after = NewDisplayDc(8);
  SelectPalette(after, own, FALSE);
  LfbClearPaletteLog();
  EXPECT_EQ(RealizePalette(after), 3u);
  std::vector<SetCall> calls = SetCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 0u);
  EXPECT_EQ(calls[0].count, 3u);
  EXPECT_EQ(Word(LfbHardwarePalette()[2]), 0x00708090u);
  // The DCs go first, so the palette is no longer selected anywhere when it is deleted.
  DeleteDC(before);
  DeleteDC(after);
  DeleteObject(own);
}

// Realizing compares the palette with what the hardware holds and sends one run, from the first
// entry that differs through the last, even if later entries are equal.
TEST(RealizePalette, WritesFromTheFirstDifferenceToTheEnd) {
  HDC dc = NewDisplayDc(8);
  std::vector<PALETTEENTRY> entries = DefaultEntries();
  HPALETTE own = NewPalette(entries);
  EXPECT_EQ(SelectPalette(dc, own, FALSE), GetStockObject(DEFAULT_PALETTE));
  LfbClearPaletteLog();
  EXPECT_EQ(RealizePalette(dc), 20u);  // same colours as the hardware holds
  EXPECT_TRUE(SetCalls().empty());

  const auto changed = Entries({0x00123456});
  SetPaletteEntries(own, 7, 1, changed.data());
  EXPECT_EQ(RealizePalette(dc), 20u);
  std::vector<SetCall> calls = SetCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 7u);
  // Entries 7 to 19 are sent: 20 - 7 = 13.
  EXPECT_EQ(calls[0].count, 13u);
  EXPECT_EQ(calls[0].firstWord, 0x00123456u);

  LfbClearPaletteLog();
  // Only the flag byte of entry 12 changes, not its colour, and that alone counts as a difference.
  // Entry 7 was written by the previous call, so the run now starts at 12 and has 20 - 12 = 8
  // entries.
  const auto flagged = Entries({Word(entries[12]) | 0x04000000u});
  SetPaletteEntries(own, 12, 1, flagged.data());
  EXPECT_EQ(RealizePalette(dc), 20u);
  calls = SetCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 12u);
  EXPECT_EQ(calls[0].count, 8u);
}

// The 16 colours equal the first 16 already in the hardware, yet they are written in full from 0
// because the count differs. The mirror's count drops to 16, while the hardware keeps its old
// entries 16 to 19.
TEST(RealizePalette, AShorterPaletteRewritesItsEntriesAndSetsTheCount) {
  HDC dc = NewDisplayDc(8);
  std::vector<PALETTEENTRY> entries = DefaultEntries();
  entries.resize(16);
  SelectPalette(dc, NewPalette(entries), FALSE);
  LfbClearPaletteLog();
  EXPECT_EQ(RealizePalette(dc), 16u);
  std::vector<SetCall> calls = SetCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 0u);
  EXPECT_EQ(calls[0].count, 16u);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 16u);
  EXPECT_EQ(LfbHardwarePalette()[19].peRed, 0xFF);  // beyond the count: unchanged
}

TEST(RealizePalette, FailuresAndDirectColourScreens) {
  EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
  HDC deep = NewDisplayDc(24);
  LfbClearPaletteLog();
  // A direct colour screen is a success with nothing to realize, hence 0. The memory DC below,
  // holding a bitmap of the same depth, is an error instead.
  EXPECT_EQ(RealizePalette(deep), 0u);
  HDC memory = CreateCompatibleDC(deep);
  SelectObject(memory, CreateCompatibleBitmap(deep, 4, 4));
  EXPECT_EQ(RealizePalette(memory), GDI_ERROR);
  EXPECT_TRUE(SetCalls().empty());
  EXPECT_EQ(GetSystemPaletteEntries(deep, 0, 0, nullptr), 2u);
}

// Into a bitmap's table: as RGBQUADs (red and blue exchanged, no flags), no
// more than the table holds; neither the mirror nor the hardware changes.
TEST(RealizePalette, IntoTheSelectedBitmapsTable) {
  HDC screen = NewDisplayDc(8);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, nullptr);
  SelectObject(memory, mono);
  // Three entries go to a bitmap whose table has room for two. RealizePalette still answers 3, the
  // palette's count, and the third colour is dropped.
  SelectPalette(memory, NewPalette(Entries({0x01112233, 0x00445566, 0x00778899})), FALSE);
  LfbClearPaletteLog();
  EXPECT_EQ(RealizePalette(memory), 3u);
  // Selecting the palette made its entries the DC's table, so without this step GetDIBColorTable
  // would not be reading the bitmap's own colours.
  SelectObject(memory, mono);  // back to the bitmap's table
  RGBQUAD table[4] = {};
  ASSERT_EQ(GetDIBColorTable(memory, 0, 4, table), 2u);
  uint32_t words[2];
  std::memcpy(words, table, 8);
  // The entry 0x01112233 has red 0x33, green 0x22, blue 0x11 and flags 0x01. An RGBQUAD stores
  // blue first and the flags are cleared, which gives 0x00332211.
  EXPECT_EQ(words[0], 0x00332211u);
  EXPECT_EQ(words[1], 0x00665544u);
  EXPECT_TRUE(SetCalls().empty());
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 0, nullptr), 20u);
}

TEST(SelectPalette, RefusesWhatIsNotADcOrAPalette) {
  HDC dc = NewDisplayDc(8);
  HPALETTE p = NewPalette(Entries({1}));
  EXPECT_EQ(SelectPalette(nullptr, p, FALSE), nullptr);
  EXPECT_EQ(SelectPalette(dc, nullptr, FALSE), nullptr);
  EXPECT_EQ(SelectPalette(dc, GetStockObject(WHITE_BRUSH), FALSE), nullptr);
  // The three refusals above left the DC with its original palette, which is why the next
  // successful call answers the default one.
  EXPECT_EQ(AsDc(dc)->hPalette, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(SelectPalette(dc, p, TRUE), GetStockObject(DEFAULT_PALETTE));
  // The DC points at the palette object's own entries, not at a copy, so the palette must outlive
  // its selection.
  EXPECT_EQ(AsDc(dc)->pColorTable, static_cast<PaletteObject*>(p)->entries);
}

TEST(GetSystemPaletteEntries, RefreshesFromTheHardwareWithinTheTable) {
  HDC dc = NewDisplayDc(8);
  // Changes the hardware without telling the mirror, so the new value can only be seen if the call
  // reads the hardware again.
  LfbHardwarePalette()[3] = {1, 2, 3, 4};
  LfbClearPaletteLog();
  PALETTEENTRY out[10];
  EXPECT_EQ(GetSystemPaletteEntries(dc, 3, 1, out), 1u);
  EXPECT_EQ(Word(out[0]), 0x04030201u);
  ASSERT_EQ(LfbPaletteLog().size(), 1u);
  EXPECT_FALSE(LfbPaletteLog()[0].isSet);

  LfbClearPaletteLog();
  LfbHardwarePalette()[250] = {9, 9, 9, 0};
  // The answer is cut to 256 - 250 = 6 entries. They come from the mirror as it stood, so slot 250
  // reads as 0 and not as the 9s just put in the hardware.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 10, out), 6u);  // 260 > 256: no refresh
  EXPECT_TRUE(LfbPaletteLog().empty());
  EXPECT_EQ(Word(out[0]), 0u);
  // Start plus count wraps to 1 in 32 bits, so the start has to be judged on its own for this to
  // answer 0.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0xFFFFFFFFu, 2, out), 0u);
  EXPECT_TRUE(LfbPaletteLog().empty());
  // A null destination still refreshes, and answers the count.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 1, nullptr), 20u);
  EXPECT_EQ(LfbPaletteLog().size(), 1u);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 1, out), 1u);
  EXPECT_EQ(out[0].peRed, 9);
}

// Each set answers the previous value. 300 is 0x12C, of which the low byte 0x2C is kept, so the
// next call answers 44.
TEST(SystemPaletteUse, StoresTheLowByte) {
  HDC dc = NewDisplayDc(8);
  EXPECT_EQ(GetSystemPaletteUse(dc), 2u);
  EXPECT_EQ(SetSystemPaletteUse(dc, 300), 2u);
  EXPECT_EQ(SetSystemPaletteUse(dc, 1), 44u);
  EXPECT_EQ(GetSystemPaletteUse(dc), 1u);
  EXPECT_EQ(SetSystemPaletteUse(nullptr, 1), 0u);
  EXPECT_EQ(GetSystemPaletteUse(nullptr), 0u);
  EXPECT_TRUE(UpdateColors(dc));
}

}  // namespace
