/*
 * Describes a bitmap's packed DIB as a surface, and hands that surface to the pattern fill as its
 * source.
 */
#include "dc/dc_surface.h"

#include "raster/kernels/pattern_fill.h"

Surface BitmapSurface(const BitmapObject* bitmap) {
  BITMAPINFOHEADER* header = bitmap->pDib;
  const int32_t width = header->biWidth;
  const int32_t height = static_cast<int32_t>(DibRows(*header));
  const uint32_t pitch = DibRowStride(*header);
  const uint32_t depth = header->biBitCount;
  uint8_t* table = DibColourTable(header);
  const uint32_t entries = DibColourCount(*header);
  // The bits follow the colour table directly: 256 entries of 4 bytes put them 1024 bytes past its
  // start.
  uint8_t* bits = table + 4u * entries;
  // Origin and first byte coincide, so the bound starts at (0, 0). The entry count is fixed here,
  // with no live count to follow as a palette has.
  return Surface{bits,
                 bits,
                 SurfaceEnd(bits, pitch, height),
                 pitch,
                 depth,
                 PixelFormatOf(depth),
                 width,
                 height,
                 header->biHeight >= 0,
                 false,
                 static_cast<uint8_t>(BytesPerPixel(depth)),
                 table,
                 entries,
                 nullptr,
                 RECT{0, 0, width, height}};
}

bool StartDcPatternFill(PatternFill* fill, const DeviceContext* dc, HBITMAP pattern, int64_t left,
                        int64_t top, int64_t width, int64_t height) {
  // The brush holds its bitmap, whose handle may be dead already.
  const BitmapObject* bitmap = HeldBitmap(pattern);
  // This test must come first, since BitmapSurface reads the header through the record unchecked.
  if (bitmap == nullptr) return false;
  return StartPatternFill(fill, DcSurface(dc), DcMonoPixels(dc), BitmapSurface(bitmap), left, top, width,
                          height);
}
