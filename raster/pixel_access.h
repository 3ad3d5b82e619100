// Single pixels: reading and writing one device pixel at a logical point.
#pragma once

#include <cstdint>

#include "dc/device_context.h"
#include "platform/win32.h"

// Stores a device pixel value at a logical point when the point passes the
// clip test and lies on the surface; answers whether it was stored. Does
// not touch the mouse pointer: callers guard it.
bool WritePixel(const DeviceContext* dc, int32_t x, int32_t y, uint32_t pixel);
