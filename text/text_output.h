// Drawing strings in the DC's raster font: glyphs copied into the surface
// in the text and background pixels, from the reference point as the top
// left of the first character cell.
#pragma once

#include "platform/win32.h"

GDIAPI BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
GDIAPI BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
GDIAPI BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                               UINT count, const INT* spacing);
GDIAPI BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                               UINT count, const INT* spacing);
