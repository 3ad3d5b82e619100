// Making rectangular regions, also from region data.
#pragma once

#include "platform/win32.h"

GDIAPI HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
GDIAPI HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
GDIAPI HRGN WINAPI ExtCreateRegion(const XFORM* xform, DWORD size, const RGNDATA* data);
