// Moving a region, reading its box and its data; combining is refused.
#pragma once

#include "platform/win32.h"

// Bytes of region data for one rectangle: the header and the rectangle.
constexpr DWORD kRectRegionDataSize = sizeof(RGNDATAHEADER) + sizeof(RECT);

GDIAPI int WINAPI OffsetRgn(HRGN region, int dx, int dy);
GDIAPI int WINAPI GetRgnBox(HRGN region, RECT* out);
GDIAPI DWORD WINAPI GetRegionData(HRGN region, DWORD size, RGNDATA* data);
GDIAPI int WINAPI CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
