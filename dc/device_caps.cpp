#include "dc/device_context.h"
#include "exports/gdi32.h"

namespace {

enum DeviceCapIndex {
  kTechnology = 2,
  kHorzRes = 8,
  kVertRes = 10,
  kBitsPixel = 12,
  kPlanes = 14,
  kNumColors = 24,
  kRasterCaps = 38,
  kSizePalette = 104,
  kNumReserved = 106,
  kColorRes = 108,
};

constexpr int kRasterDisplay = 1;
constexpr int kRasterCapsTrueColour = 0xC2B9;
constexpr int kRasterCapsPalette = 0xC3B9;

int PaletteCap(int index) {
  switch (index) {
    case kNumColors: return 20;
    case kRasterCaps: return kRasterCapsPalette;
    case kSizePalette: return 256;
    case kNumReserved: return 2;
    case kColorRes: return 24;
    default: return 0;
  }
}

int TrueColourCap(int index) {
  switch (index) {
    case kNumColors: return -1;
    case kRasterCaps: return kRasterCapsTrueColour;
    default: return 0;
  }
}

}  // namespace

GDIAPI int WINAPI GetDeviceCaps(HDC handle, int index) {
  const DeviceContext* dc = CheckedDc(handle);
  if (dc == nullptr) return 0;
  switch (index) {
    case kTechnology: return kRasterDisplay;
    case kHorzRes: return dc->width;
    case kVertRes: return dc->height;
    case kBitsPixel: return static_cast<int>(dc->bitsPerPixel);
    case kPlanes: return 1;
    default: return dc->bitsPerPixel <= 8 ? PaletteCap(index) : TrueColourCap(index);
  }
}
