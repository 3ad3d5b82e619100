/*
 * Makes display modes, display DCs, DIB sections and clip regions for tests through the exported
 * GDI calls, with gtest checks on the mode, DC and clip steps.
 */
#include "tests/support/display_dc.h"

#include <gtest/gtest.h>

#include <vector>

#include "exports/gdi32.h"

LfbMode TestMode(uint8_t bitsPerPixel, uint16_t width, uint16_t height, uint16_t pitch) {
  // Static, so the numbers run on from 0x4100 across all tests of a process and repeat only after
  // the 16 bits wrap.
  static uint16_t nextNumber = 0x4100;
  LfbMode mode = kLfbDefaultMode;
  mode.number = nextNumber++;
  mode.width = width;
  mode.height = height;
  mode.bitsPerPixel = bitsPerPixel;
  mode.bytesPerScanLine = pitch;
  return mode;
}

HDC NewDisplayDc(uint8_t bitsPerPixel, uint16_t width, uint16_t height) {
  EXPECT_TRUE(LfbSetMode(TestMode(bitsPerPixel, width, height)));
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_NE(dc, nullptr);
  return dc;
}

HBITMAP NewDibSection(int width, int height, uint16_t bitCount, void** bits, uint32_t colourCount) {
  // Sized for 256 entries at any depth; the vector's zeroes also cover the header fields not set
  // below.
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = bitCount;
  header->biCompression = BI_RGB;
  header->biClrUsed = colourCount;
  // Takes the bits pointer when the caller wants none.
  void* ignored = nullptr;
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                          bits != nullptr ? bits : &ignored, nullptr, 0);
}

void SelectClipRect(HDC dc, const RECT& clip) {
  HRGN region = CreateRectRgnIndirect(&clip);
  ASSERT_NE(region, nullptr);
  EXPECT_NE(SelectClipRgn(dc, region), ERROR);
  DeleteObject(region);
}
