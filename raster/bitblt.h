// Block transfers between DC surfaces, converting between pixel formats.
#pragma once

#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "platform/win32.h"

// The transfer behind BitBlt for two valid DCs, without the pointer guard:
// for callers that guard the pointer themselves.
BOOL CopyBetweenSurfaces(const DeviceContext* dst, int x, int y, int width, int height,
                         const DeviceContext* src, int xSrc, int ySrc);
