// The predefined brushes, pens, fonts and palette handed out by
// GetStockObject. They live in the module's static storage and are never
// freed.
#pragma once

#include <cstdint>

#include "platform/win32.h"

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

GDIAPI HGDIOBJ WINAPI GetStockObject(int index);

// True for the records GetStockObject hands out; DeleteObject leaves them.
bool IsStockObject(HGDIOBJ handle);

// Character cell height of the current display mode, 0xFF until a screen DC
// build reports one.
extern uint8_t fontCellHeight;

// Drops the built-in font data so that the next request rebuilds it at the
// new cell height.
void ReleaseStockFonts();
