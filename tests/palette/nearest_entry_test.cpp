// The nearest-entry search as the module runs it, through
// GetNearestPaletteIndex.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "exports/gdi32.h"
#include "palette/search/nearest_entry_forms.h"

namespace {

// Tables of exactly `entries` words on the heap, so that a read past the end
// is an overflow the sanitizer build reports.
std::vector<uint32_t> RandomTable(std::mt19937& random, uint32_t entries, uint32_t channelMask) {
  std::vector<uint32_t> table(entries);
  for (uint32_t& e : table) e = random() & (0xFF000000u | channelMask);
  return table;
}

std::vector<uint8_t> LogPalette(const std::vector<uint32_t>& words) {
  std::vector<uint8_t> block(4 + 4 * (words.empty() ? 1 : words.size()));
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(words.size());
  for (size_t i = 0; i < words.size(); ++i) __builtin_memcpy(&lp->palPalEntry[i], &words[i], 4);
  return block;
}

TEST(GetNearestPaletteIndex, DistanceTiesAndEmptyPalettes) {
  auto twoReds = LogPalette({0x00000000, 0x00000002});
  HPALETTE reds = CreatePalette(reinterpret_cast<LOGPALETTE*>(twoReds.data()));
  EXPECT_EQ(GetNearestPaletteIndex(reds, RGB(1, 0, 0)), 0u);
  EXPECT_EQ(GetNearestPaletteIndex(reds, RGB(2, 0, 0)), 1u);

  auto blackWhite = LogPalette({0x00000000, 0x00FFFFFF});
  HPALETTE bw = CreatePalette(reinterpret_cast<LOGPALETTE*>(blackWhite.data()));
  EXPECT_EQ(GetNearestPaletteIndex(bw, RGB(128, 128, 128)), 1u);
  EXPECT_EQ(GetNearestPaletteIndex(bw, RGB(127, 127, 127)), 0u);
  // The top byte is not resolved: PALETTEINDEX(1) is searched as black.
  EXPECT_EQ(GetNearestPaletteIndex(bw, PALETTEINDEX(1)), 0u);

  auto none = LogPalette({});
  HPALETTE empty = CreatePalette(reinterpret_cast<LOGPALETTE*>(none.data()));
  EXPECT_EQ(GetNearestPaletteIndex(empty, RGB(255, 255, 255)), 0u);
  EXPECT_EQ(GetNearestPaletteIndex(nullptr, 0), 0u);
  uint32_t notAPalette[2] = {0x42525553u, 0};
  EXPECT_EQ(GetNearestPaletteIndex(notAPalette, 0), 0u);
}

// The module's chosen search, over the entry count only: slots beyond it are
// never candidates even though the record has room for them.
TEST(GetNearestPaletteIndex, MatchesThePlainLoopOverTheEntryCount) {
  std::mt19937 random(99);
  for (int round = 0; round < 300; ++round) {
    const uint32_t entries = 1 + random() % 256;
    std::vector<uint32_t> words = RandomTable(random, entries, 0x00E0E0E0);
    for (uint32_t& w : words) w &= ~0x02000000u;  // no PC_EXPLICIT entries
    auto block = LogPalette(words);
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(block.data()));
    ResizePalette(palette, entries / 2);
    for (int probe = 0; probe < 16; ++probe) {
      const COLORREF colour = random() & 0x00F0F0F0u;
      ASSERT_EQ(GetNearestPaletteIndex(palette, colour),
                NearestColourTableIndexPlain(colour, words.data(), entries / 2));
    }
  }
}

}  // namespace
