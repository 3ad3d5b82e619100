// Putting bitmaps, brushes, pens and fonts into a DC and reading the
// selection back.
#pragma once

#include "dc/bitmap_object.h"
#include "dc/device_context.h"
#include "platform/win32.h"

// Turns the DC's surface description onto the bitmap's bits. The clip
// rectangle, the selections and the cached pixel values stay as they were.
void ApplyBitmapSurface(DeviceContext* dc, const BitmapObject* bitmap);
