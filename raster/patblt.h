// Rectangle fills with the selected brush.
#pragma once

#include "platform/win32.h"

constexpr DWORD kPatCopy = 0x00F00021u;  // PATCOPY

GDIAPI BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
