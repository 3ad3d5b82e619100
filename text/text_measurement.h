// Advance widths and string extents in the DC's raster font.
#pragma once

#include "platform/win32.h"

// The width calls fill one entry per code from first to last, so the array needs last - first + 1
// entries; a string count of -1 measures up to the NUL.
GDIAPI BOOL WINAPI GetCharWidthA(HDC dc, UINT first, UINT last, INT* widths);
GDIAPI BOOL WINAPI GetCharWidthW(HDC dc, UINT first, UINT last, INT* widths);
GDIAPI BOOL WINAPI GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths);
GDIAPI BOOL WINAPI GetCharABCWidthsW(HDC dc, UINT first, UINT last, ABC* widths);
GDIAPI BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size);
GDIAPI BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
