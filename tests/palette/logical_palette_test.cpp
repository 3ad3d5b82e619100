// Palette objects: creation, resizing, editing, animation, GetNearestColor.
#include <gtest/gtest.h>

#include "dc/device_context.h"
#include "dc/records/palette_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "palette/search/system_palette.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "tests/palette/palette_test_support.h"
#include "tests/support/display_dc.h"

namespace {

using Words = std::vector<uint32_t>;

TEST(CreatePalette, CountsAreLimitedTo256AndEmptyPalettesAreValid) {
  HPALETTE empty = NewPalette({}, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GetPaletteEntries(empty, 0, 0, nullptr), 0u);
  EXPECT_EQ(GetObjectType(empty), 5u);  // OBJ_PAL

  // The surplus 44 entries are dropped. Slot 255 holds {255, 1, 2, 0}, which packs to 0x000201FF,
  // and asking for five slots from there yields just that one.
  std::vector<PALETTEENTRY> many(300);
  for (size_t i = 0; i < many.size(); ++i) many[i] = {uint8_t(i), 1, 2, 0};
  HPALETTE big = NewPalette(many);
  EXPECT_EQ(GetPaletteEntries(big, 0, 0, nullptr), 256u);
  EXPECT_EQ(Slots(big, 255, 5), Words{0x000201FFu});
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  EXPECT_TRUE(DeleteObject(big));
}

TEST(CreatePalette, AllocationFailureGivesNull) {
  const HostHeapCounts before = HostGetHeapCounts();
  // Makes the next allocation fail. The counts taken before it show that the failed creation
  // leaves the number of allocations as it was.
  HostFailAllocationNumber(1);
  EXPECT_EQ(NewPalette(Entries({0x00FF0000}), 1), nullptr);
  EXPECT_EQ(HostGetHeapCounts().allocations, before.allocations);
}

// Shrinking to 2 and growing back to 4 gives zeros in slots 2 and 3, not the old values 3 and 4. A
// size of 257 is refused and the count stays at 256.
TEST(ResizePalette, GrowingClearsFromTheCurrentCount) {
  HPALETTE p = NewPalette(Entries({1, 2, 3, 4}));
  EXPECT_TRUE(ResizePalette(p, 2));
  EXPECT_EQ(Slots(p, 0, 4), (Words{1, 2}));
  EXPECT_TRUE(ResizePalette(p, 4));
  EXPECT_EQ(Slots(p, 0, 4), (Words{1, 2, 0, 0}));
  EXPECT_TRUE(ResizePalette(p, 256));
  EXPECT_FALSE(ResizePalette(p, 257));
  EXPECT_EQ(GetPaletteEntries(p, 0, 0, nullptr), 256u);
  EXPECT_FALSE(ResizePalette(nullptr, 1));
}

TEST(SetPaletteEntries, StopsAtTheLastSlotAndLengthensThePalette) {
  HPALETTE p = NewPalette(Entries({1, 2, 3, 4, 5}));
  const auto source = Entries({7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // Copies nothing, yet lengthens the palette from 5 to 10 entries because the start lies past the
  // end. The slots in between, 5 to 9, read as zero.
  EXPECT_EQ(SetPaletteEntries(p, 10, 0, source.data()), 0u);
  EXPECT_EQ(GetPaletteEntries(p, 0, 0, nullptr), 10u);
  EXPECT_EQ(Slots(p, 4, 10), (Words{5, 0, 0, 0, 0, 0}));
  // Only slots 250 to 255 exist, so 6 of the 10 entries are stored and the palette now has its
  // full 256.
  EXPECT_EQ(SetPaletteEntries(p, 250, 10, source.data()), 6u);
  EXPECT_EQ(GetPaletteEntries(p, 0, 0, nullptr), 256u);
  EXPECT_EQ(Slots(p, 250, 10), (Words{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(SetPaletteEntries(p, 0xFFFFFFF0u, 4, source.data()), 0u);
  EXPECT_EQ(SetPaletteEntries(p, 0, 1, nullptr), 0u);
  EXPECT_EQ(SetPaletteEntries(nullptr, 0, 1, source.data()), 0u);
}

TEST(GetPaletteEntries, CopiesOnlyEntriesBelowTheCount) {
  HPALETTE p = NewPalette(Entries({1, 2, 3}));
  // The count of 3 bounds the copy: from slot 1 two entries remain, and from slot 3 none.
  EXPECT_EQ(Slots(p, 1, 10), (Words{2, 3}));
  EXPECT_EQ(Slots(p, 3, 1), Words{});
  EXPECT_EQ(GetPaletteEntries(nullptr, 0, 0, nullptr), 0u);
}

// With the hardware palette holding known colours, an explicit entry is the
// hardware entry it names, read by priming the mirror.
TEST(SetPaletteEntries, ExplicitEntriesTakeTheHardwareEntry) {
  LfbHardwarePalette()[1] = {0x11, 0x22, 0x33, 0};
  LfbHardwarePalette()[19] = {0x44, 0x55, 0x66, 0x04};
  // The flag byte 0x02 marks an entry as explicit and the low bits name the hardware slot: 0x13 is
  // slot 19, whose own flag byte 0x04 comes along. 0x100 is slot 256, past the table, and becomes
  // 0.
  HPALETTE p = NewPalette(Entries({0x02000001, 0x02000013, 0x02000100}));
  EXPECT_EQ(Slots(p, 0, 3), (Words{0x00332211, 0x04665544, 0}));
  EXPECT_EQ(GetSystemPaletteEntries(nullptr, 0, 0, nullptr), 20u);
}

TEST(SetPaletteEntries, ExplicitEntriesWithoutAPaletteReaderUseTheInitialMirror) {
  HostRedirectModule("LFBDRV", "LFBDRV_NOPALETTE");
  HPALETTE p = NewPalette(Entries({0x02000001, 0x02000000}));
  // With no reader to prime it, the mirror has two entries, black in slot 0 and white in slot 1.
  EXPECT_EQ(Slots(p, 0, 2), (Words{0x00FFFFFF, 0}));
  EXPECT_EQ(GetSystemPaletteEntries(nullptr, 0, 0, nullptr), 2u);
}

// Animation takes only the colour from the source and keeps the slot's own flags: slot 2 holds
// 0x05000003, is given 0x02123456 and ends as 0x05123456. Slot 1 lacks the reserved bit 0x01 and
// stays as it was, but is still sent with the run.
TEST(AnimatePalette, ChangesReservedSlotsAndSendsTheWholeRun) {
  NewDisplayDc(8);
  HPALETTE p = NewPalette(Entries({0x01000001, 0x00000002, 0x05000003}));
  LfbClearPaletteLog();
  const auto source = Entries({0x00AABBCC, 0x00DDEEFF, 0x02123456});
  EXPECT_TRUE(AnimatePalette(p, 0, 3, source.data()));
  EXPECT_EQ(Slots(p, 0, 3), (Words{0x01AABBCC, 0x00000002, 0x05123456}));
  ASSERT_EQ(LfbPaletteLog().size(), 1u);
  const LfbPaletteCall& call = LfbPaletteLog()[0];
  EXPECT_TRUE(call.isSet);
  EXPECT_EQ(call.first, 0u);
  ASSERT_EQ(call.count, 3u);
  EXPECT_EQ(Word(call.entries[1]), 0x00000002u);
  EXPECT_EQ(LfbHardwarePalette()[0].peRed, 0xCC);

  LfbClearPaletteLog();
  const auto plain = Entries({0x00FFFFFF, 0x00FFFFFF});
  // Nothing in the palette changes here, yet the run of one entry still goes to the hardware.
  EXPECT_TRUE(AnimatePalette(p, 1, 1, plain.data()));  // slot 1 is not reserved
  EXPECT_EQ(Slots(p, 1, 1), Words{0x00000002});
  ASSERT_EQ(LfbPaletteLog().size(), 1u);
  EXPECT_EQ(LfbPaletteLog()[0].first, 1u);
  // A run reaching past slot 255 is cut there; one starting beyond is not sent.
  LfbClearPaletteLog();
  // The palette has three entries, but the run is limited by the 256 slots: 255 with a count of 2
  // sends one entry. The start at 300 sends nothing and still succeeds, so the log has a single
  // call.
  EXPECT_TRUE(AnimatePalette(p, 255, 2, plain.data()));
  EXPECT_TRUE(AnimatePalette(p, 300, 2, plain.data()));
  ASSERT_EQ(LfbPaletteLog().size(), 1u);
  EXPECT_EQ(LfbPaletteLog()[0].count, 1u);
  EXPECT_FALSE(AnimatePalette(nullptr, 0, 1, plain.data()));
}

TEST(GetNearestColor, ByDepth) {
  HDC dc16 = NewDisplayDc(16);
  // With 5, 6 and 5 bits per channel, 0xFF loses its low bits and becomes 0xF8, 0xFC and 0xF8. At
  // 15 bits green has 5 bits as well. At 24 bits the value comes back untouched, top byte
  // included.
  EXPECT_EQ(GetNearestColor(dc16, 0x00FFFFFF), 0x00F8FCF8u);
  HDC dc15 = NewDisplayDc(15);
  EXPECT_EQ(GetNearestColor(dc15, 0x00FFFFFF), 0x00F8F8F8u);
  HDC dc24 = NewDisplayDc(24);
  EXPECT_EQ(GetNearestColor(dc24, 0x02123456), 0x02123456u);
  EXPECT_EQ(GetNearestColor(nullptr, 0x123456), 0u);
}

TEST(GetNearestColor, PaletteModesSearchTheHardwareMirror) {
  HDC dc = NewDisplayDc(8);  // realizes the default palette: slot 13 is blue
  EXPECT_EQ(GetNearestColor(dc, RGB(0, 0, 0xF0)), RGB(0, 0, 0xFF));
  // PALETTEINDEX reads the DC's table first: slot 16 is red.
  EXPECT_EQ(GetNearestColor(dc, PALETTEINDEX(16)), RGB(0xFF, 0, 0));
  // The entry is red 3, green 2, blue 1, close to the colour asked for below. An answer of black
  // therefore shows that the search uses the hardware mirror and not the DC's selected palette.
  HPALETTE own = NewPalette(Entries({0x00010203}));
  SelectPalette(dc, own, FALSE);
  EXPECT_EQ(GetNearestColor(dc, RGB(1, 2, 3)), 0u);  // not realized: black is nearest
}

// A memory DC with a 1-bit bitmap: its table has two entries, so index 5
// names nothing and reads as black.
TEST(GetNearestColor, PaletteIndexBeyondTheTableReadsAsBlack) {
  HDC screen = NewDisplayDc(8);
  HDC memory = CreateCompatibleDC(screen);
  SelectObject(memory, CreateBitmap(8, 8, 1, 1, nullptr));
  // Index 1 is answered from the bitmap's own table, whose second entry is white.
  EXPECT_EQ(GetNearestColor(memory, PALETTEINDEX(1)), 0x00FFFFFFu);
  EXPECT_EQ(GetNearestColor(memory, PALETTEINDEX(5)), 0u);
}

}  // namespace
