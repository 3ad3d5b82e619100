/*
 * Draws straight lines with the pen's colour and keeps the DC's current position, in logical
 * coordinates. LineTo and DrawPolyline both go through LineSegment, which draws from the current
 * position and then moves it to the segment's end. DrawPolyline borrows the position for its
 * segments and puts the caller's back.
 */
#include "draw/lines.h"

#include "dc/colour_conversion.h"
#include "dc/device_context.h"
#include "dc/records/pen_object.h"
#include "draw/line_stepping.h"
#include "exports/gdi32.h"
#include "runtime/pointer_guard.h"

GDIAPI BOOL WINAPI MoveToEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContext* dc = CheckedDc(hdc);
  if (dc == nullptr) return FALSE;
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
  // The end pixel was left out, so the next segment begins with it and joints are not written
  // twice. The position moves even when clipping hid the whole segment.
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
BOOL DrawPolyline(DeviceContext* dc, const POINT* points, int count, bool close) {
  // Checked before points[0] is read.
  if (count <= 0) return FALSE;
  const POINT saved = dc->curPos;
  dc->curPos = points[0];
  // A single closed point passes this test, but its segment has zero length and writes no pixel.
  if (count > 1 || close) {
    const uint32_t pixel = ColourToPixel(dc, AsPen(dc->hPen)->color);
    const RECT drawable = DrawableRect(dc);
    for (int i = 1; i < count; ++i) LineSegment(dc, drawable, points[i], pixel);
    // Runs from the last point back to the first, and so writes the last point's pixel, which an
    // open polyline leaves out.
    if (close) LineSegment(dc, drawable, points[0], pixel);
  }
  dc->curPos = saved;
  return TRUE;
}

GDIAPI BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = CheckedDc(hdc);
  return dc != nullptr && DrawPolyline(dc, points, count, false);
}

// Answers FALSE for any input and draws nothing.
GDIAPI BOOL WINAPI PolyPolyline(HDC, const POINT*, const DWORD*, DWORD) { return FALSE; }
