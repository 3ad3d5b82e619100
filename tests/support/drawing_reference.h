// Slow reference drawings for line, triangle and glyph tests, written
// straight from the pixel rules with exact arithmetic, over a copy of a
// DC's surface bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

// What decides where a DC's drawing lands, read from its record.
struct DrawingFrame {
  POINT viewport;
  RECT clip;
  POINT origin;  // surface position of device (0, 0)
  int32_t width;
  int32_t height;
  uint32_t bitsPerPixel;
  uint32_t pitch;
};

DrawingFrame FrameOf(HDC dc);

// The bytes of a DC's surface, padding included: `height` rows of `pitch`.
struct SurfaceImage {
  DrawingFrame frame;
  std::vector<uint8_t> bytes;

  // Stores the value at device (x, y) when the pixel lies on the surface
  // and, if `clipped`, inside the clip rectangle.
  void Plot(int64_t x, int64_t y, uint32_t value, bool clipped = true);
  uint32_t At(int32_t surfaceX, int32_t surfaceY) const;
};

SurfaceImage CopySurface(HDC dc);
// Fills every byte of the DC's surface rows (padding included) from a seed.
void ScrambleSurface(HDC dc, uint32_t seed);
// Compares the DC's surface bytes with the image, naming the first
// differing pixel.
::testing::AssertionResult SurfaceMatches(HDC dc, const SurfaceImage& expected);

// Pixel i of a line from logical `from` to `to` is
// (x0 + i sx, y0 + sy floor(i ay / ax)) for an x-major line (ax >= ay), and
// the mirror of that for a y-major one, i = 0 .. max(ax, ay) - 1.
void ReferenceLine(SurfaceImage& image, POINT from, POINT to, uint32_t value);

// A pixel (x, y) of a row strictly below the top vertex and not below the
// bottom vertex is filled when Xmin(y) <= x < Xmax(y), the ends of the
// row's cross-section of the closed triangle (exact rationals).
void ReferenceTriangle(SurfaceImage& image, POINT a, POINT b, POINT c, uint32_t value);

// The union of the fan triangles, then the closed outline.
void ReferencePolygon(SurfaceImage& image, const std::vector<POINT>& points, uint32_t brush,
                      uint32_t pen, bool fill = true);

// The pixel value a DC stores for its brush, text and background.
uint32_t DcBrushPixel(HDC dc);
// The stored bytes of a value at the DC's depth, as LoadPixel gives them.
uint32_t StoredForm(uint32_t value, uint32_t bitsPerPixel);

// A string drawn from logical (x, y) as the top left of its first cell,
// straight from the font's character table and column bitmaps: every bit
// of every column of 8 pixels, set bits in the text pixel and clear bits in
// the background pixel unless `transparent`. Only the surface bound
// applies.
void ReferenceText(SurfaceImage& image, const uint8_t* font, int x, int y, const std::string& text,
                   uint32_t textPixel, uint32_t bkPixel, bool transparent);

// The DC's text and background pixels as they are stored.
uint32_t DcTextPixel(HDC dc);
uint32_t DcBkPixel(HDC dc);
