// Making display DCs and memory DCs: whole-record copies of the screen DC
// or of another DC.
#pragma once

#include "platform/win32.h"

GDIAPI HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
GDIAPI HDC WINAPI CreateCompatibleDC(HDC dc);
