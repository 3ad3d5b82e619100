// Painting a region's rectangle with the DC's brush or with another one.
#pragma once

#include "platform/win32.h"

GDIAPI BOOL WINAPI PaintRgn(HDC dc, HRGN region);
GDIAPI BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);
