// Pixel-format and buffer-swap calls, passed on unchanged to an OpenGL32
// module that the process has already loaded.
#pragma once

#include "platform/win32.h"

GDIAPI int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI int WINAPI GetPixelFormat(HDC dc);
GDIAPI BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes,
                                      PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI BOOL WINAPI SwapBuffers(HDC dc);

// Second names of the same three entry points.
GDIAPI BOOL WINAPI GdiSetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI int WINAPI GdiDescribePixelFormat(HDC dc, int format, UINT bytes,
                                         PIXELFORMATDESCRIPTOR* descriptor);
GDIAPI BOOL WINAPI GdiSwapBuffers(HDC dc);
