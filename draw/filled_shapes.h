// Filled polygons and rectangles: the interior as a fan of triangles from
// the first point in the brush's pixel, then the closed outline in the pen's
// colour. The curved shapes and the flood fill are accepted and draw nothing.
#pragma once

#include "platform/win32.h"

GDIAPI BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
GDIAPI BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
GDIAPI BOOL WINAPI FloodFill(HDC dc, int x, int y, COLORREF color);
GDIAPI BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
GDIAPI BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart,
                       int xEnd, int yEnd);
GDIAPI BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xRadial1,
                       int yRadial1, int xRadial2, int yRadial2);

// The union of the triangles (points[0], points[i], points[i + 1]), filled
// with the brush pixel; nothing for fewer than three points or while the
// brush has no solid pixel (a pattern brush).
void FillPolygonFan(HDC dc, const POINT* points, int count);
