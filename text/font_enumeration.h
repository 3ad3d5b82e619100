// Enumeration of the loaded font families.
#pragma once

#include "platform/win32.h"

// Calls back once per loaded font directory; returns the last callback result.
GDIAPI int WINAPI EnumFontFamiliesA(HDC dc, LPCSTR family, FONTENUMPROCA callback, LPARAM value);
// Never calls back: no font is described by extended attributes.
GDIAPI int WINAPI EnumFontFamiliesExA(HDC dc, LOGFONTA* logFont, FONTENUMPROCA callback,
                                      LPARAM value, DWORD flags);
