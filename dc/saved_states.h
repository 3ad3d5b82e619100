// A stack of whole-record copies of a DC, numbered 1 (oldest) to the depth.
#pragma once

#include "platform/win32.h"

GDIAPI int WINAPI SaveDC(HDC dc);
GDIAPI BOOL WINAPI RestoreDC(HDC dc, int state);
