// The nearest-entry search as the module runs it, the form chosen once by
// CPUID.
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

}  // namespace

uint32_t NearestColourTableIndex(uint32_t colour, const void* table, uint32_t entries) {
  return nearestSearch(colour, table, entries);
}
