// The built-in OEM font: the video BIOS character generator at the current
// character cell height, in the raster font layout.
#pragma once

#include <cstdint>

#include "runtime/module_state.h"

// Character cell height of the current display mode, kUnknownCellHeight
// until a screen DC build reports one.
constexpr uint8_t kUnknownCellHeight = 0xFF;
extern MODULE_STATE uint8_t fontCellHeight;

// The font's data in a font node outside the font list, usable at once; null
// when it cannot be allocated.
const uint8_t* BuildOemFont();

void FreeOemFont(const uint8_t* data);
