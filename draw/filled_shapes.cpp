/*
 * Draws polygons and rectangles in two passes, first the inside and then the closed outline
 * through DrawPolyline. The inside is a fan of triangles around the first point, filled with the
 * cached brush pixel or, when there is none, with the brush's pattern. Curved shapes and flood
 * fill only check the DC handle.
 */
#include "draw/filled_shapes.h"

#include "dc/records/brush_object.h"
#include "dc/dc_surface.h"
#include "dc/device_context.h"
#include "draw/lines.h"
#include "draw/triangle_fill.h"
#include "exports/gdi32.h"
#include "raster/kernels/span_fill.h"
#include "runtime/pointer_guard.h"

namespace {

// A pattern brush tiles the inside as PatBlt tiles the shape's bounding box
// from its top-left corner; the clip rectangle applies.
void FillFanWithPattern(const DeviceContext* dc, const RECT& drawable, const POINT* points, int count,
                        HBITMAP pattern) {
  // Starting from the first point needs a count of at least 1, which FillPolygonFan's check
  // ensures.
  DevicePoint low = ToDevice(dc, points[0].x, points[0].y);
  DevicePoint high = low;
  for (int i = 1; i < count; ++i) {
    const DevicePoint p = ToDevice(dc, points[i].x, points[i].y);
    if (p.x < low.x) low.x = p.x;
    if (p.y < low.y) low.y = p.y;
    if (p.x > high.x) high.x = p.x;
    if (p.y > high.y) high.y = p.y;
  }
  PatternFill fill;
  // Both edges of the box hold points, hence the + 1: x from 10 to 20 makes 11 columns. If the
  // fill cannot start, the inside stays undrawn.
  if (!StartDcPatternFill(&fill, dc, pattern, low.x, low.y, high.x - low.x + 1, high.y - low.y + 1)) {
    return;
  }
  for (int i = 1; i + 1 < count; ++i) {
    FillPatternTriangle(dc, drawable, &fill, points[i], points[i + 1], points[0]);
  }
}

}  // namespace

void FillPolygonFan(const DeviceContext* dc, const POINT* points, int count) {
  if (count < 3) return;
  // Lives until the function returns, so it covers both ways of filling.
  PointerGuard guard;
  const RECT drawable = DrawableRect(dc);
  // Without a pixel only a pattern brush fills; any other style leaves the inside untouched.
  if (dc->brushPixel == kNoBrushPixel) {
    const BrushObject* brush = HeldBrush(dc->hBrush);
    if (brush != nullptr && brush->style == BS_PATTERN) {
      FillFanWithPattern(dc, drawable, points, count, PatternBitmap(brush));
    }
    return;
  }
  const SpanFiller filler = PrepareSpanFill(dc->bitsPerPixel, dc->brushPixel);
  // Five points give i = 1, 2 and 3: three triangles that share points[0].
  for (int i = 1; i + 1 < count; ++i) {
    FillTriangleWith(dc, drawable, filler, points[i], points[i + 1], points[0]);
  }
}

namespace {

BOOL DrawPolygon(DeviceContext* dc, const POINT* points, int count) {
  // The fill goes first so that the outline ends up on top. With one or two points only the
  // outline call has an effect, and a count of 0 or less makes it answer FALSE.
  FillPolygonFan(dc, points, count);
  return DrawPolyline(dc, points, count, true);
}

}  // namespace

GDIAPI BOOL WINAPI Polygon(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = CheckedDc(hdc);
  return dc != nullptr && DrawPolygon(dc, points, count);
}

GDIAPI BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = CheckedDc(hdc);
  // The corners run round the shape, so the fan splits it along the diagonal from left, top to
  // right, bottom.
  const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  return dc != nullptr && DrawPolygon(dc, corners, 4);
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
