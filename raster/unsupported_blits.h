// Stretching and device-independent transfers: present, drawing nothing.
#pragma once

#include "platform/win32.h"

// Returns FALSE for every raster operation and size, even when source and destination sizes match
// and no stretching is needed.
GDIAPI BOOL WINAPI StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                              int ySrc, int srcWidth, int srcHeight, DWORD rop);
GDIAPI int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc,
                                int srcWidth, int srcHeight, const void* bits,
                                const BITMAPINFO* info, UINT usage, DWORD rop);
// Returns 0, which in GDI terms means no scan lines were set.
GDIAPI int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc,
                                    int ySrc, UINT startScan, UINT scanLines, const void* bits,
                                    const BITMAPINFO* info, UINT usage);
