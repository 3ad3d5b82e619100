// Reading and writing the colour table of the bitmap selected into a DC.
#pragma once

#include "platform/win32.h"

GDIAPI UINT WINAPI GetDIBColorTable(HDC dc, UINT first, UINT count, RGBQUAD* table);
GDIAPI UINT WINAPI SetDIBColorTable(HDC dc, UINT first, UINT count, const RGBQUAD* table);
