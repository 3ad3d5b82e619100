// The operations that work on any object handle.
#pragma once

#include "platform/win32.h"

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

GDIAPI DWORD WINAPI GetObjectType(HGDIOBJ handle);
GDIAPI BOOL WINAPI DeleteObject(HGDIOBJ handle);
GDIAPI BOOL WINAPI UnrealizeObject(HGDIOBJ handle);
