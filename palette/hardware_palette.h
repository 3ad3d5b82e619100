// Palette selection, realization into the hardware palette or a bitmap's
// colour table, and the hardware mirror SystemPalette.
#pragma once

#include "platform/win32.h"

// Fills the mirror's first 20 slots from the hardware, when the display
// library can read it.
void PrimeSystemPalette();
