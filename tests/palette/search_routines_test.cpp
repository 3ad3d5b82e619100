// The search as the module runs it and its SSE2 form, held to the plain loop.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "palette/search/nearest_entry.h"
#include "palette/search/nearest_entry_forms.h"
#include "raster/formats/chosen_forms.h"
#include "runtime/module_entry.h"

namespace {

// The mask leaves three bits, or eight levels, in each of the low three bytes, so near and equal
// colours are common and both searches must settle ties alike.
std::vector<uint32_t> RandomTable(std::mt19937& random, uint32_t entries) {
  std::vector<uint32_t> table(entries);
  for (uint32_t& e : table) e = random() & 0xFFE0E0E0u;
  return table;
}

TEST(NearestColourTableIndex, ChosenFormMatchesThePlainLoop) {
  GdiEntry(nullptr, kProcessAttach, nullptr);
  std::mt19937 random(11);
  for (uint32_t entries = 0; entries <= 256; ++entries) {
    std::vector<uint32_t> table = RandomTable(random, entries);
    for (int probe = 0; probe < 16; ++probe) {
      const uint32_t colour = random() & 0xFFF0F0F0u;
      ASSERT_EQ(NearestColourTableIndex(colour, table.data(), entries),
                NearestColourTableIndexPlain(colour, table.data(), entries));
    }
  }
}

// Tables of exactly `entries` words on the heap, so that a read past the end
// is an overflow the sanitizer build reports.
std::vector<uint32_t> MaskedTable(std::mt19937& random, uint32_t entries, uint32_t channelMask) {
  std::vector<uint32_t> table(entries);
  for (uint32_t& e : table) e = random() & (0xFF000000u | channelMask);
  return table;
}

TEST(NearestEntry, Sse2FormMatchesThePlainLoop) {
  if (!ReadProcessorFeatures().sse2) GTEST_SKIP() << "no SSE2 on this CPU";
  std::mt19937 random(1234);
  // Narrow channel masks make ties and exact matches common.
  const uint32_t masks[] = {0x00FFFFFF, 0x00030303, 0x00C0C0C0, 0x00000001};
  for (int round = 0; round < 4000; ++round) {
    const uint32_t entries = round % 260;
    const uint32_t mask = masks[round % 4];
    std::vector<uint32_t> table = MaskedTable(random, entries, mask);
    for (int probe = 0; probe < 8; ++probe) {
      const uint32_t colour = random() & (0xFF000000u | mask);
      ASSERT_EQ(Sse2NearestSearch(colour, table.data(), entries),
                NearestColourTableIndexPlain(colour, table.data(), entries))
          << "entries " << entries << " colour " << std::hex << colour;
    }
  }
}

TEST(NearestEntry, ExactMatchStopsAtTheFirstAndTiesGoLow) {
  for (auto search : {NearestColourTableIndexPlain, Sse2NearestSearch}) {
    if (search == Sse2NearestSearch && !ReadProcessorFeatures().sse2) continue;
    std::vector<uint32_t> table(256, 0x00808080);
    table[3] = table[7] = 0x00102030;
    EXPECT_EQ(search(0xFF102030, table.data(), 256), 3u);  // fourth byte ignored
    // Only four entries are readable: the search must stop at entry 3.
    std::vector<uint32_t> four(table.begin(), table.begin() + 4);
    EXPECT_EQ(search(0x00102030, four.data(), 4), 3u);
    // Entries 1 and 2 lie at the same distance 1; the lower wins.
    const uint32_t tie[] = {0x00505050, 0x00000001, 0x00000100, 0x00000003};
    EXPECT_EQ(search(0x00000000, tie, 4), 1u);
    EXPECT_EQ(search(0x00000000, tie, 0), 0u);
    // Sums that exceed one byte: 3 x 255 against 3 x 128.
    const uint32_t far[] = {0x00FFFFFF, 0x00808080};
    EXPECT_EQ(search(0x00000000, far, 2), 1u);
  }
}

}  // namespace
