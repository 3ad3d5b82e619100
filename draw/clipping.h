// The clip operations: every DC is clipped by exactly one rectangle, in
// device coordinates.
#pragma once

#include "platform/win32.h"

GDIAPI int WINAPI SelectClipRgn(HDC dc, HRGN region);
GDIAPI int WINAPI GetClipRgn(HDC dc, HRGN region);
GDIAPI int WINAPI OffsetClipRgn(HDC dc, int dx, int dy);
GDIAPI int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
GDIAPI int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
GDIAPI int WINAPI GetClipBox(HDC dc, RECT* out);
