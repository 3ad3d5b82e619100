/*
 * Answers each call with a constant and ignores its arguments, so handles go unchecked and output
 * buffers stay unwritten.
 */
#include "exports/gdi32.h"

GDIAPI int WINAPI ExtEscape(HDC, int, int, LPCSTR, int, LPSTR) { return 0; }

// Drawing is never batched.
GDIAPI BOOL WINAPI GdiFlush() { return TRUE; }
// The result stands for the previous limit, whatever was set before.
GDIAPI DWORD WINAPI GdiSetBatchLimit(DWORD) { return 1; }

GDIAPI BOOL WINAPI GetBitmapDimensionEx(HBITMAP, SIZE*) { return FALSE; }
GDIAPI BOOL WINAPI SetBitmapDimensionEx(HBITMAP, int, int, SIZE*) { return FALSE; }

GDIAPI BOOL WINAPI GetDeviceGammaRamp(HDC, LPVOID) { return FALSE; }
GDIAPI BOOL WINAPI SetDeviceGammaRamp(HDC, LPVOID) { return FALSE; }
