/*
 * Answers three GDI transfer calls with a constant failure result, reading none of their arguments
 * and leaving the destination untouched.
 */
#include "exports/gdi32.h"

GDIAPI BOOL WINAPI StretchBlt(HDC, int, int, int, int, HDC, int, int, int, int, DWORD) {
  return FALSE;
}

GDIAPI int WINAPI StretchDIBits(HDC, int, int, int, int, int, int, int, int, const void*,
                                const BITMAPINFO*, UINT, DWORD) {
  return 0;
}

GDIAPI int WINAPI SetDIBitsToDevice(HDC, int, int, DWORD, DWORD, int, int, UINT, UINT,
                                    const void*, const BITMAPINFO*, UINT) {
  return 0;
}
