// The surface bound in device coordinates, without the 64-bit division of
// the general rule in the common case: a DC origin at the surface's first
// byte.
#pragma once

#include "dc/device_context.h"

inline RECT QuickSurfaceBound(const DeviceContext* dc) {
  if (dc->pOrigin == dc->pSurface) return RECT{0, 0, dc->width, dc->height};
  return SurfaceBound(dc);
}

inline RECT QuickDrawableRect(const DeviceContext* dc) {
  return IntersectRects(dc->clipRect, QuickSurfaceBound(dc));
}
