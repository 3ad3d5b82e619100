// Filling one triangle with a device pixel value or a pattern brush's
// tiling: every pixel (x, y) of a row y below the top vertex's row and down
// to the bottom vertex's row with XL(y) <= x < XR(y), XL and XR being the
// exact x of the left and right boundaries. The left boundary and the bottom row belong to the triangle,
// the right boundary and the top row do not, so triangles sharing an edge
// neither overlap nor leave a gap.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"
#include "raster/kernels/pattern_fill.h"
#include "raster/kernels/span_fill.h"

// Fills the triangle of logical vertices with a prepared fill, within
// `drawable`, which is DrawableRect(dc).
void FillTriangleWith(const DeviceContext* dc, const RECT& drawable, const SpanFiller& filler,
                      POINT a, POINT b, POINT c);

// The same with a pattern brush's tiling.
void FillPatternTriangle(const DeviceContext* dc, const RECT& drawable, PatternFill* fill, POINT a,
                         POINT b, POINT c);
