// The search as the module runs it and the row mapping with its cache, held
// to the plain loop.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "palette/nearest_entry.h"
#include "palette/nearest_entry_forms.h"

namespace {

std::vector<uint32_t> RandomTable(std::mt19937& random, uint32_t entries) {
  std::vector<uint32_t> table(entries);
  for (uint32_t& e : table) e = random() & 0xFFE0E0E0u;
  return table;
}

TEST(NearestColourTableIndex, ChosenFormMatchesThePlainLoop) {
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

// Rows with many repeats and many colours sharing cache slots; the answers
// are those of a search per pixel. A new table needs a reset cache.
TEST(MapColoursToIndexes, GivesTheSearchAnswerForEveryPixel) {
  std::mt19937 random(21);
  NearestIndexCache cache;
  for (uint32_t entries : {256u, 17u, 1u, 0u}) {
    std::vector<uint32_t> table = RandomTable(random, entries);
    ResetNearestIndexCache(&cache);
    for (int row = 0; row < 40; ++row) {
      std::vector<uint32_t> colours(333);
      for (uint32_t& c : colours) c = row % 2 ? (random() % 24) * 0x01010101u : random();
      std::vector<uint8_t> indexes(colours.size() + 1, 0xEE);
      MapColoursToIndexes(colours.data(), uint32_t(colours.size()), indexes.data(), table.data(),
                         entries, &cache);
      for (size_t i = 0; i < colours.size(); ++i) {
        ASSERT_EQ(indexes[i], NearestColourTableIndexPlain(colours[i], table.data(), entries))
            << "entries " << entries << " row " << row << " pixel " << i;
      }
      ASSERT_EQ(indexes.back(), 0xEE);
    }
  }
}

}  // namespace
