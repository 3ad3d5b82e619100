// The pixels of one line, from its start up to but excluding its end, in
// the stepping order of an integer error term.
#pragma once

#include <cstdint>

#include "dc/device_context.h"

// Writes the device pixel value at every pixel of the line from logical
// `from` towards logical `to` that lies within `drawable`, which is
// DrawableRect(dc). Nothing is written at depths below 8 or above 32 bits.
void DrawLineSteps(const DeviceContext* dc, const RECT& drawable, POINT from, POINT to,
                   uint32_t pixel);
