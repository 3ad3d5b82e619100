// The current position and one-pixel solid lines drawn from it.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"

// Lines through the points from the first to the last, and back to the
// first when `close` is set; the current position is the same afterwards.
// FALSE, drawing nothing, for a count of 0 or less.
BOOL DrawPolyline(DeviceContext* dc, const POINT* points, int count, bool close);
