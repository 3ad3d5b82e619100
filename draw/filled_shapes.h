// Filled polygons and rectangles: the interior as a fan of triangles from
// the first point in the brush's pixel, then the closed outline in the pen's
// colour. The curved shapes and the flood fill are accepted and draw nothing.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"

// The union of the triangles (points[0], points[i], points[i + 1]), filled
// with the brush pixel, or with a pattern brush tiled from the corner of the
// points' bounding box; nothing for fewer than three points.
void FillPolygonFan(const DeviceContext* dc, const POINT* points, int count);
