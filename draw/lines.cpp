#include "draw/lines.h"

#include "dc/color_conversion.h"
#include "dc/device_context.h"
#include "dc/pen.h"
#include "draw/line_stepping.h"
#include "runtime/pointer_guard.h"

GDIAPI BOOL WINAPI MoveToEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContext* dc = AsDc(hdc);
  if (old != nullptr) *old = dc->curPos;
  dc->curPos = POINT{x, y};
  return TRUE;
}

GDIAPI BOOL WINAPI GetCurrentPositionEx(HDC hdc, POINT* position) {
  *position = AsDc(hdc)->curPos;
  return TRUE;
}

GDIAPI BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  PointerGuard guard;
  DeviceContext* dc = AsDc(hdc);
  const uint32_t pixel = ColorToPixel(dc, AsPen(dc->hPen)->color);
  const POINT end{x, y};
  DrawLineSteps(dc, dc->curPos, end, pixel);
  dc->curPos = end;
  return TRUE;
}

BOOL DrawPolyline(HDC dc, const POINT* points, int count, bool close) {
  if (count <= 0) return FALSE;
  POINT saved;
  MoveToEx(dc, points[0].x, points[0].y, &saved);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  if (close) LineTo(dc, points[0].x, points[0].y);
  return MoveToEx(dc, saved.x, saved.y, nullptr);
}

GDIAPI BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
  return DrawPolyline(dc, points, count, false);
}

GDIAPI BOOL WINAPI PolyPolyline(HDC, const POINT*, const DWORD*, DWORD) { return FALSE; }
