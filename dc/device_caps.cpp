/*
 * Answers capability queries from the DC's own size and depth, or from fixed values chosen by
 * depth: palette answers at 8 bits per pixel or fewer, true-colour answers above. An invalid
 * handle or an index without an answer yields 0.
 */
#include "dc/device_context.h"
#include "exports/gdi32.h"

namespace {

// What the raster device does: 0xC2B9, and 0xC3B9 with the palette.
constexpr int kRasterCapsTrueColour = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_GDI20_STATE |
                                      RC_DI_BITMAP | RC_DIBTODEV | RC_OP_DX_OUTPUT | RC_DEVBITS;
constexpr int kRasterCapsPalette = kRasterCapsTrueColour | RC_PALETTE;

int PaletteCap(int index) {
  switch (index) {
    case NUMCOLORS: return 20;
    case RASTERCAPS: return kRasterCapsPalette;
    case SIZEPALETTE: return 256;
    case NUMRESERVED: return 2;
    case COLORRES: return 24;
    default: return 0;
  }
}

int TrueColourCap(int index) {
  switch (index) {
    // Minus one is the documented answer for devices deeper than 8 bits per pixel.
    case NUMCOLORS: return -1;
    case RASTERCAPS: return kRasterCapsTrueColour;
    default: return 0;
  }
}

}  // namespace

GDIAPI int WINAPI GetDeviceCaps(HDC handle, int index) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return 0;
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return dc->width;
    case VERTRES: return dc->height;
    case BITSPIXEL: return static_cast<int>(dc->bitsPerPixel);
    case PLANES: return 1;
    // At 16 bits per pixel, SIZEPALETTE goes to TrueColourCap and yields 0.
    default: return dc->bitsPerPixel <= 8 ? PaletteCap(index) : TrueColourCap(index);
  }
}
