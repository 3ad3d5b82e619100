// Metrics and descriptions of the font selected into a DC.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Fills tm from an FNT header or a font-directory entry of the same layout
// (at least 97 bytes).
BOOL FillTextMetrics(const uint8_t* header, TEXTMETRICA* tm);
