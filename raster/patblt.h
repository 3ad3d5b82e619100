// Rectangles filled with the DC's brush.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"

// The fill behind PatBlt's PATCOPY for a valid DC, without the pointer
// guard: for callers that guard the pointer themselves.
BOOL FillWithBrush(const DeviceContext* dc, int x, int y, int width, int height);
