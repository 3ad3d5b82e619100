// The nearest-entry search as the module runs it, the form chosen once by
// CPUID, and the row mapping with its small cache of recent colours.
#include <cpuid.h>

#include "palette/nearest_entry.h"
#include "palette/nearest_entry_forms.h"

namespace {

typedef uint32_t (*NearestSearch)(uint32_t colour, const void* table, uint32_t entries);

uint32_t ChooseNearestSearch(uint32_t colour, const void* table, uint32_t entries);

NearestSearch nearestSearch = ChooseNearestSearch;

bool CpuHasSse2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0;
}

uint32_t ChooseNearestSearch(uint32_t colour, const void* table, uint32_t entries) {
  nearestSearch = CpuHasSse2() ? nearest_entry::NearestSse2 : NearestColourTableIndexPlain;
  return nearestSearch(colour, table, entries);
}

inline uint32_t CacheSlot(uint32_t colour) { return (colour * 2654435761u) >> 26; }

}  // namespace

uint32_t NearestColourTableIndex(uint32_t colour, const void* table, uint32_t entries) {
  return nearestSearch(colour, table, entries);
}

void ResetNearestIndexCache(NearestIndexCache* cache) {
  for (uint8_t& valid : cache->valid) valid = 0;
}

void MapColoursToIndexes(const uint32_t* colours, uint32_t count, uint8_t* indexes,
                        const void* table, uint32_t entries, NearestIndexCache* cache) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t colour = colours[i] & 0x00FFFFFFu;
    const uint32_t slot = CacheSlot(colour);
    if (!cache->valid[slot] || cache->colours[slot] != colour) {
      cache->colours[slot] = colour;
      cache->indexes[slot] = static_cast<uint8_t>(nearestSearch(colour, table, entries));
      cache->valid[slot] = 1;
    }
    indexes[i] = cache->indexes[slot];
  }
}
