// Exports that exist for callers and change nothing: escapes, batching,
// bitmap dimensions and gamma ramps.
#pragma once

#include "platform/win32.h"

GDIAPI int WINAPI ExtEscape(HDC dc, int escape, int inputSize, LPCSTR input, int outputSize,
                            LPSTR output);
GDIAPI BOOL WINAPI GdiFlush();
GDIAPI DWORD WINAPI GdiSetBatchLimit(DWORD limit);
GDIAPI BOOL WINAPI GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size);
GDIAPI BOOL WINAPI SetBitmapDimensionEx(HBITMAP bitmap, int cx, int cy, SIZE* old);
GDIAPI BOOL WINAPI GetDeviceGammaRamp(HDC dc, LPVOID ramp);
GDIAPI BOOL WINAPI SetDeviceGammaRamp(HDC dc, LPVOID ramp);
