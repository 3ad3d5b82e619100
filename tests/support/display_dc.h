// Display DCs and bitmaps for tests, made through the exported calls over a
// simulated display mode.
#pragma once

#include <cstdint>

#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "platform/win32.h"

// A graphics mode of the given depth and size; every call gives a new mode
// number, so the next DC creation rebuilds the screen DC. A pitch of 0 is
// the packed width.
LfbMode TestMode(uint8_t bitsPerPixel, uint16_t width = 64, uint16_t height = 48, uint16_t pitch = 0);

// Makes TestMode(...) current and returns a display DC for it (null, with a
// test failure, when none is made).
HDC NewDisplayDc(uint8_t bitsPerPixel, uint16_t width = 64, uint16_t height = 48);

// A DIB section with a zeroed colour table; a negative height is top-down.
// colourCount sets biClrUsed (0: the full table for the depth).
HBITMAP NewDibSection(int width, int height, uint16_t bitCount, void** bits = nullptr,
                      uint32_t colourCount = 0);

// Clips the DC to the rectangle as it stands, however it lies against the
// surface, through a rectangular region.
void SelectClipRect(HDC dc, const RECT& clip);
