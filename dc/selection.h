// Putting bitmaps, brushes, pens and fonts into a DC and reading the
// selection back.
#pragma once

#include "dc/records/bitmap_object.h"
#include "dc/device_context.h"
#include "dc/records/palette_object.h"
#include "platform/win32.h"

// Turns the DC's surface description onto the bitmap's bits. The clip
// rectangle, the selections and the cached pixel values stay as they were.
void ApplyBitmapSurface(DeviceContext* dc, const BitmapObject* bitmap);

// Puts a brush into the DC and converts its colour for drawing; answers the
// brush it replaced. The brush is a live brush or one the DC held.
HGDIOBJ SelectBrush(DeviceContext* dc, HBRUSH brush);

// Puts a palette into the DC: its slots become the DC's colour table.
// Answers the palette it replaced.
HPALETTE SelectPaletteInto(DeviceContext* dc, PaletteObject* palette);
