/*
 * Holds the mirror of the hardware palette, which is filled from the display library or emptied;
 * either change moves the colour-table generation on.
 */
#include "palette/system_palette.h"

#include "palette/nearest_map.h"
#include "runtime/display_binding.h"

PaletteObject SystemPalette = {kTagPalette, 2, {PaletteWord(0, 0, 0), PaletteWord(255, 255, 255)}, 0};

namespace {

constexpr uint32_t kPrimedEntries = 20;

}  // namespace

void PrimeSystemPalette() {
  BindDisplayLibrary();
  // Without a reader, mirror and generation stay as they were.
  if (displayBinding.getVesaPaletteEntries == nullptr) return;
  displayBinding.getVesaPaletteEntries(0, kPrimedEntries, SystemPalette.entries);
  SystemPalette.entryCount = kPrimedEntries;
  ColourTablesChanged();
}

void ForgetHardwarePalette() {
  SystemPalette.entryCount = 0;
  ColourTablesChanged();
}
