// Font queries that describe outline fonts; raster fonts answer them with
// fixed failure values.
#pragma once

#include "platform/win32.h"

GDIAPI UINT WINAPI GetOutlineTextMetricsA(HDC dc, UINT size, void* metrics);
GDIAPI DWORD WINAPI GetGlyphOutlineA(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics,
                                     DWORD size, LPVOID buffer, const MAT2* matrix);
GDIAPI DWORD WINAPI GetGlyphOutlineW(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics,
                                     DWORD size, LPVOID buffer, const MAT2* matrix);
GDIAPI DWORD WINAPI GetFontData(HDC dc, DWORD table, DWORD offset, LPVOID buffer, DWORD size);
GDIAPI BOOL WINAPI TranslateCharsetInfo(DWORD* source, CHARSETINFO* info, DWORD flags);
