// The pixels of one line, from its start up to but excluding its end, in
// the stepping order of an integer error term.
#pragma once

#include <cstdint>

#include "dc/device_context.h"

// Writes the device pixel value at every pixel of the line from logical
// (x0, y0) towards logical (x1, y1) that passes the clip test and the
// surface bound. Nothing is written at depths below 8 or above 32 bits.
void DrawLineSteps(const DeviceContext* dc, POINT from, POINT to, uint32_t pixel);

// The same within `drawable`, which is DrawableRect(dc), for callers that
// draw several lines on one DC.
void DrawLineSteps(const DeviceContext* dc, const RECT& drawable, POINT from, POINT to,
                   uint32_t pixel);
