// The operations that make bitmaps: each is one heap block holding the
// record and its packed DIB.
#pragma once

#include "platform/win32.h"

GDIAPI HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitCount,
                                   const void* bits);
GDIAPI HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
GDIAPI HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                     const void* initBits, const BITMAPINFO* info, UINT use);
GDIAPI HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT use, void** bitsOut,
                                       HANDLE section, DWORD offset);
