// The DC origin within the surface, the viewport and window origins and
// extents, and the refused transforms.
#pragma once

#include "platform/win32.h"

// Declares the calls that read and change how a DC's logical coordinates map to positions on its
// surface. The viewport and window setters and offsets take an `old` pointer for the previous
// value. SetDCOrgEx has no such parameter, so a caller that wants to put the DC origin back later
// has to read it with GetDCOrgEx before setting it.
GDIAPI BOOL WINAPI SetDCOrgEx(HDC dc, int x, int y);
GDIAPI void WINAPI _SetDCBitPtr(HDC dc, void* bits);
GDIAPI BOOL WINAPI GetDCOrgEx(HDC dc, POINT* origin);

GDIAPI BOOL WINAPI GetViewportOrgEx(HDC dc, POINT* origin);
GDIAPI BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
GDIAPI BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
GDIAPI BOOL WINAPI GetViewportExtEx(HDC dc, SIZE* extent);
GDIAPI BOOL WINAPI SetViewportExtEx(HDC dc, int cx, int cy, SIZE* old);

GDIAPI BOOL WINAPI GetWindowOrgEx(HDC dc, POINT* origin);
GDIAPI BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
GDIAPI BOOL WINAPI OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old);
GDIAPI BOOL WINAPI GetWindowExtEx(HDC dc, SIZE* extent);
GDIAPI BOOL WINAPI SetWindowExtEx(HDC dc, int cx, int cy, SIZE* old);

GDIAPI BOOL WINAPI GetWorldTransform(HDC dc, XFORM* transform);
GDIAPI BOOL WINAPI SetWorldTransform(HDC dc, const XFORM* transform);
GDIAPI BOOL WINAPI ModifyWorldTransform(HDC dc, const XFORM* transform, DWORD mode);
GDIAPI BOOL WINAPI DPtoLP(HDC dc, POINT* points, int count);
