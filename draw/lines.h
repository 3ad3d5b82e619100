// The current position and one-pixel solid lines drawn from it.
#pragma once

#include "platform/win32.h"

GDIAPI BOOL WINAPI MoveToEx(HDC dc, int x, int y, POINT* old);
GDIAPI BOOL WINAPI GetCurrentPositionEx(HDC dc, POINT* position);
GDIAPI BOOL WINAPI LineTo(HDC dc, int x, int y);
GDIAPI BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
GDIAPI BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);

// Lines through the points from the first to the last, and back to the
// first when `close` is set; the current position is the same afterwards.
// FALSE, drawing nothing, for a count of 0 or less.
BOOL DrawPolyline(HDC dc, const POINT* points, int count, bool close);
