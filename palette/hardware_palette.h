// Palette selection, realization into the hardware palette or a bitmap's
// colour table, and the hardware mirror SystemPalette.
#pragma once

#include "platform/win32.h"

GDIAPI HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
GDIAPI UINT WINAPI RealizePalette(HDC dc);
GDIAPI UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT entries,
                                           PALETTEENTRY* destination);
GDIAPI UINT WINAPI SetSystemPaletteUse(HDC dc, UINT use);
GDIAPI UINT WINAPI GetSystemPaletteUse(HDC dc);
GDIAPI BOOL WINAPI UpdateColors(HDC dc);

// Fills the mirror's first 20 slots from the hardware, when the display
// library can read it.
void PrimeSystemPalette();
