// Palette objects: creation, editing, animation and the nearest-colour search.
#pragma once

#include "platform/win32.h"

GDIAPI HPALETTE WINAPI CreatePalette(const LOGPALETTE* logPalette);
GDIAPI BOOL WINAPI ResizePalette(HPALETTE palette, UINT entries);
// Entries flagged PC_EXPLICIT are resolved to colours when stored, so GetPaletteEntries returns
// those and not the slot numbers passed in.
GDIAPI UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT entries,
                                     const PALETTEENTRY* source);
GDIAPI UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT entries,
                                     PALETTEENTRY* destination);
// Succeeds even when no entry in the range is reserved and so none changes.
GDIAPI BOOL WINAPI AnimatePalette(HPALETTE palette, UINT start, UINT entries,
                                  const PALETTEENTRY* source);
// Answers 0 for an invalid handle too.
GDIAPI UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
GDIAPI COLORREF WINAPI GetNearestColor(HDC dc, COLORREF colour);
