#include "dc/dc_surface.h"

#include "raster/pattern_fill.h"

bool StartDcPatternFill(PatternFill* fill, const DeviceContext* dc, HBITMAP pattern, int64_t left,
                        int64_t top, int64_t width, int64_t height) {
  const BitmapObject* bitmap = CheckedBitmap(pattern);
  if (bitmap == nullptr) return false;
  return StartPatternFill(fill, DcSurface(dc), DcMonoPixels(dc), BitmapSurface(bitmap), left, top, width,
                          height);
}
