// The system palette: the module's mirror of the hardware palette.
#pragma once

#include "dc/records/palette_object.h"
#include "runtime/module_state.h"

// The mirror of the hardware palette: its count is the number of entries
// last realized into the hardware (20 after priming), its slots below the
// count are what the hardware shows. Never handed out as a handle.
extern MODULE_STATE PaletteObject SystemPalette;

// Fills the mirror's first 20 slots from the hardware, when the display
// library can read it.
void PrimeSystemPalette();

// A mode set reloads the hardware palette with the BIOS's own colours: the
// mirror then knows none of them, and the next realization writes every
// entry.
void ForgetHardwarePalette();

// Realizes the palette into the hardware and the mirror: the count of
// entries it realized.
uint32_t RealizeIntoHardware(const PaletteObject* palette);
