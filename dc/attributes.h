// Per-DC drawing attributes: colours, mix and background modes, text
// alignment and the modes that are only stored.
#pragma once

#include "platform/win32.h"

#define TRANSPARENT 1
#define OPAQUE 2
#define R2_COPYPEN 13
#define MM_TEXT 1
#define GM_COMPATIBLE 1

GDIAPI int WINAPI GetROP2(HDC dc);
GDIAPI int WINAPI SetROP2(HDC dc, int mode);
GDIAPI int WINAPI GetMapMode(HDC dc);
GDIAPI int WINAPI SetMapMode(HDC dc, int mode);
GDIAPI int WINAPI GetGraphicsMode(HDC dc);
GDIAPI int WINAPI SetGraphicsMode(HDC dc, int mode);
GDIAPI int WINAPI SetBkMode(HDC dc, int mode);
GDIAPI int WINAPI SetStretchBltMode(HDC dc, int mode);
GDIAPI COLORREF WINAPI GetBkColor(HDC dc);
GDIAPI COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
GDIAPI COLORREF WINAPI GetTextColor(HDC dc);
GDIAPI COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
GDIAPI UINT WINAPI GetTextAlign(HDC dc);
GDIAPI UINT WINAPI SetTextAlign(HDC dc, UINT align);
