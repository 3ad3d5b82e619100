#include "draw/filled_shapes.h"

#include "dc/device_context.h"
#include "draw/lines.h"
#include "draw/triangle_fill.h"
#include "exports/gdi32.h"
#include "raster/span_fill.h"
#include "runtime/pointer_guard.h"

void FillPolygonFan(HDC hdc, const POINT* points, int count) {
  const DeviceContext* dc = CheckedDc(hdc);
  if (dc == nullptr || count < 3) return;
  PointerGuard guard;
  // A pattern brush has no single pixel value; its interior stays as it is
  // rather than taking the marker value as a colour.
  if (dc->brushPixel == kNoBrushPixel) return;
  const SpanFiller filler = PrepareSpanFill(dc->bitsPerPixel, dc->brushPixel);
  const RECT drawable = DrawableRect(dc);
  for (int i = 1; i + 1 < count; ++i) {
    FillTriangleWith(dc, drawable, filler, points[i], points[i + 1], points[0]);
  }
}

GDIAPI BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
  FillPolygonFan(dc, points, count);
  return DrawPolyline(dc, points, count, true);
}

GDIAPI BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
  const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  return Polygon(dc, corners, 4);
}

namespace {

// The shapes that are accepted but not drawn still hide and show the
// pointer as a drawing would, and still refuse a handle that is not a DC.
BOOL NothingDrawn(HDC dc) {
  PointerGuard guard;
  return CheckedDc(dc) != nullptr;
}

}  // namespace

GDIAPI BOOL WINAPI FloodFill(HDC dc, int, int, COLORREF) { return NothingDrawn(dc); }

GDIAPI BOOL WINAPI Ellipse(HDC dc, int, int, int, int) { return NothingDrawn(dc); }

GDIAPI BOOL WINAPI Arc(HDC dc, int, int, int, int, int, int, int, int) { return NothingDrawn(dc); }

GDIAPI BOOL WINAPI Pie(HDC dc, int, int, int, int, int, int, int, int) { return NothingDrawn(dc); }
