#include "exports/gdi32.h"

// No escape is supported: the frame buffer is all the device there is.
GDIAPI int WINAPI ExtEscape(HDC, int, int, LPCSTR, int, LPSTR) { return 0; }

// Drawing is never batched.
GDIAPI BOOL WINAPI GdiFlush() { return TRUE; }
// The result stands for the previous limit, whatever was set before.
GDIAPI DWORD WINAPI GdiSetBatchLimit(DWORD) { return 1; }

// A bitmap keeps no physical size, so there is none to give or to set.
GDIAPI BOOL WINAPI GetBitmapDimensionEx(HBITMAP, SIZE*) { return FALSE; }
GDIAPI BOOL WINAPI SetBitmapDimensionEx(HBITMAP, int, int, SIZE*) { return FALSE; }

// The display library offers palette entries but no gamma ramp.
GDIAPI BOOL WINAPI GetDeviceGammaRamp(HDC, LPVOID) { return FALSE; }
GDIAPI BOOL WINAPI SetDeviceGammaRamp(HDC, LPVOID) { return FALSE; }
