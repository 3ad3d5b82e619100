/*
 * Keeps the DC's current position and draws lines from it in the pen's colour. LineTo and
 * DrawPolyline both go through LineSegment, which draws to a point and then makes it the current
 * position, so consecutive segments join. DrawPolyline borrows that position for its walk and
 * restores it at the end.
 */
#include "draw/lines.h"

#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "dc/pen_object.h"
#include "draw/line_stepping.h"
#include "exports/gdi32.h"
#include "runtime/pointer_guard.h"

GDIAPI BOOL WINAPI MoveToEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContext* dc = CheckedDc(hdc);
  if (dc == nullptr) return FALSE;
  // The old position has to be handed out before the next line overwrites it.
  if (old != nullptr) *old = dc->curPos;
  dc->curPos = POINT{x, y};
  return TRUE;
}

GDIAPI BOOL WINAPI GetCurrentPositionEx(HDC hdc, POINT* position) {
  const DeviceContext* dc = CheckedDc(hdc);
  if (dc == nullptr) return FALSE;
  *position = dc->curPos;
  return TRUE;
}

namespace {

// One segment from the current position, hiding the pointer for itself as
// LineTo does.
void LineSegment(DeviceContext* dc, const RECT& drawable, POINT end, uint32_t pixel) {
  PointerGuard guard;
  DrawLineSteps(dc, drawable, dc->curPos, end, pixel);
  dc->curPos = end;
}

}  // namespace

GDIAPI BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = CheckedDc(hdc);
  if (dc == nullptr) return FALSE;
  LineSegment(dc, DrawableRect(dc), POINT{x, y}, ColourToPixel(dc, AsPen(dc->hPen)->color));
  return TRUE;
}

// The pen and the drawable area cannot change between the segments of one
// call, so both are taken once.
BOOL DrawPolyline(HDC hdc, const POINT* points, int count, bool close) {
  DeviceContext* dc = CheckedDc(hdc);
  if (dc == nullptr || count <= 0) return FALSE;
  POINT saved;
  MoveToEx(hdc, points[0].x, points[0].y, &saved);
  if (count > 1 || close) {
    const uint32_t pixel = ColourToPixel(dc, AsPen(dc->hPen)->color);
    const RECT drawable = DrawableRect(dc);
    for (int i = 1; i < count; ++i) LineSegment(dc, drawable, points[i], pixel);
    // A segment leaves out its end pixel, which the next segment draws as its start. An open line
    // therefore lacks its last point, while the closing segment ends on the point where the first
    // began.
    if (close) LineSegment(dc, drawable, points[0], pixel);
  }
  return MoveToEx(hdc, saved.x, saved.y, nullptr);
}

GDIAPI BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
  return DrawPolyline(dc, points, count, false);
}

GDIAPI BOOL WINAPI PolyPolyline(HDC, const POINT*, const DWORD*, DWORD) { return FALSE; }
