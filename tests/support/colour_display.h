// Display DCs over simulated modes of a chosen depth, for the colour,
// bitmap and palette tests.
#pragma once

#include <cstdint>

#include "platform/win32.h"

namespace colour_display {

// Makes a fresh graphics mode of the depth current (a new mode number every
// call, so the next DC creation rebuilds the screen DC) and returns a display
// DC for it; null, with a test failure, when none is made.
HDC DisplayDc(uint8_t bitsPerPixel, uint16_t width = 64, uint16_t height = 48);

}  // namespace colour_display
