// The search as the module runs it, held to the plain loop.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "palette/nearest_entry.h"
#include "palette/nearest_entry_forms.h"

namespace {

// The mask leaves three bits, or eight levels, in each of the low three bytes, so near and equal
// colours are common and both searches must settle ties alike.
std::vector<uint32_t> RandomTable(std::mt19937& random, uint32_t entries) {
  std::vector<uint32_t> table(entries);
  for (uint32_t& e : table) e = random() & 0xFFE0E0E0u;
  return table;
}

// Size 0 covers the empty table. Probe colours keep four bits, so they can fall midway between
// table levels: 0x10 is as far from 0x00 as from 0x20.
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

}  // namespace
