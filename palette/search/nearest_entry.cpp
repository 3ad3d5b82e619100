// The nearest-entry search as the module runs it: the form chosen at attach.
#include "palette/search/nearest_entry.h"
#include "palette/search/nearest_entry_forms.h"
#include "raster/formats/chosen_forms.h"

uint32_t PlainNearestSearch(uint32_t colour, const void* table, uint32_t entries) {
  return NearestColourTableIndexPlain(colour, table, entries);
}

uint32_t NearestColourTableIndex(uint32_t colour, const void* table, uint32_t entries) {
  return chosenForms.nearest(colour, table, entries);
}
