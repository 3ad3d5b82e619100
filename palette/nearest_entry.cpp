// The nearest-entry search as the module runs it, its form chosen once.
#include "palette/nearest_entry.h"
#include "palette/nearest_entry_forms.h"
#include "runtime/cpu_features.h"

namespace {

typedef uint32_t (*NearestSearch)(uint32_t colour, const void* table, uint32_t entries);

uint32_t ChooseNearestSearch(uint32_t colour, const void* table, uint32_t entries);

// Starts at the chooser, so the first search picks the form and later ones go straight to it.
NearestSearch nearestSearch = ChooseNearestSearch;

uint32_t ChooseNearestSearch(uint32_t colour, const void* table, uint32_t entries) {
  // Both forms give the same index, ties included, so the choice affects speed only.
  nearestSearch = Sse2FormsEnabled() ? nearest_entry::NearestSse2 : NearestColourTableIndexPlain;
  return nearestSearch(colour, table, entries);
}

}  // namespace

uint32_t NearestColourTableIndex(uint32_t colour, const void* table, uint32_t entries) {
  return nearestSearch(colour, table, entries);
}
