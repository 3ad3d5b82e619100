// Metrics and descriptions of the font selected into a DC.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Fills tm from an FNT header or a font-directory entry of the same layout
// (at least 97 bytes).
BOOL FillTextMetrics(const uint8_t* header, TEXTMETRICA* tm);

GDIAPI BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA* tm);
GDIAPI int WINAPI GetTextCharsetInfo(HDC dc, FONTSIGNATURE* signature, DWORD flags);
GDIAPI int WINAPI GetTextCharset(HDC dc);
GDIAPI int WINAPI GetTextFaceA(HDC dc, int size, LPSTR buffer);
