/*
 * Keeps a mirror of the hardware palette so that realizing a palette can skip a leading run of
 * unchanged slots. Priming loads the mirror, forgetting empties it, and realizing compares against
 * it before overwriting it.
 */
#include "palette/search/system_palette.h"

#include "palette/search/nearest_map.h"
#include "runtime/display_binding.h"

PaletteObject SystemPalette = {kTagPalette, 2, {PaletteWord(0, 0, 0), PaletteWord(255, 255, 255)}, 0};

namespace {

constexpr uint32_t kPrimedEntries = 20;

}  // namespace

void PrimeSystemPalette() {
  BindDisplayLibrary();
  if (displayBinding.getVesaPaletteEntries == nullptr) return;
  displayBinding.getVesaPaletteEntries(0, kPrimedEntries, SystemPalette.entries);
  SystemPalette.entryCount = kPrimedEntries;
  ColourTablesChanged();
}

void ForgetHardwarePalette() {
  SystemPalette.entryCount = 0;
  ColourTablesChanged();
}

// Writes to the hardware only the run from the first slot that differs from
// the mirror; a change of length rewrites every slot.
uint32_t RealizeIntoHardware(const PaletteObject* palette) {
  const uint32_t count = palette->entryCount;
  // Read before the next line overwrites it.
  const uint32_t old = SystemPalette.entryCount;
  SystemPalette.entryCount = count;
  uint32_t first = 0;
  // With equal counts and slots 0 to 4 matching, first stops at 5 and only later slots are
  // written.
  if (count == old) {
    while (first < count && palette->entries[first] == SystemPalette.entries[first]) ++first;
    // Nothing changed, so the generation stays and remembered answers hold.
    if (first == count) return count;
  }
  for (uint32_t i = first; i < count; ++i) SystemPalette.entries[i] = palette->entries[i];
  ColourTablesChanged();
  if (displayBinding.setVesaPaletteEntries != nullptr) {
    displayBinding.setVesaPaletteEntries(first, count - first, &SystemPalette.entries[first]);
  }
  return count;
}
