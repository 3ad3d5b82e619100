// Moving a region, reading its box and its data; combining is refused.
#pragma once

#include "platform/win32.h"

// Bytes of region data for one rectangle: the header and the rectangle.
constexpr DWORD kRectRegionDataSize = sizeof(RGNDATAHEADER) + sizeof(RECT);
