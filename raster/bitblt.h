// Block transfers between DC surfaces, converting between pixel formats.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"

constexpr DWORD kSrcCopy = 0x00CC0020u;  // SRCCOPY

GDIAPI BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                          int ySrc, DWORD rop);
GDIAPI BOOL WINAPI MaskBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                           int ySrc, HBITMAP mask, int xMask, int yMask, DWORD rop);
