/*
 * Answers outline-font queries with fixed failure values, reading no argument and writing nothing
 * to the caller's buffers: zero or FALSE, but GDI_ERROR from GetFontData.
 */
#include "exports/gdi32.h"

GDIAPI UINT WINAPI GetOutlineTextMetricsA(HDC, UINT, void*) { return 0; }

GDIAPI DWORD WINAPI GetGlyphOutlineA(HDC, UINT, UINT, GLYPHMETRICS*, DWORD, LPVOID, const MAT2*) {
  return 0;
}

GDIAPI DWORD WINAPI GetGlyphOutlineW(HDC, UINT, UINT, GLYPHMETRICS*, DWORD, LPVOID, const MAT2*) {
  return 0;
}

GDIAPI DWORD WINAPI GetFontData(HDC, DWORD, DWORD, LPVOID, DWORD) { return GDI_ERROR; }

GDIAPI BOOL WINAPI TranslateCharsetInfo(DWORD*, CHARSETINFO*, DWORD) { return FALSE; }
