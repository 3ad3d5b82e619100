// Moving a bitmap's bits, in its own format and storage order, to and from a
// caller's buffer.
#pragma once

#include "platform/win32.h"

GDIAPI int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT first, UINT rows, LPVOID buffer,
                            BITMAPINFO* info, UINT use);
GDIAPI int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT first, UINT rows, const void* buffer,
                            const BITMAPINFO* info, UINT use);
GDIAPI LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID buffer);
GDIAPI LONG WINAPI SetBitmapBits(HBITMAP bitmap, DWORD size, const void* buffer);
