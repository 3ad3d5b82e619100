#include "dc/records/bitmap_object.h"
#include "dc/records/brush_object.h"
#include "dc/records/palette_object.h"
#include "exports/gdi32.h"
#include "platform/kernel32.h"

namespace {

constexpr int kBitmapSize = sizeof(BITMAP);
constexpr int kDibSectionSize = sizeof(DIBSECTION);
constexpr int kPaletteSize = sizeof(WORD);
constexpr int kBrushSize = sizeof(LOGBRUSH);

void DescribeBitmap(const BitmapObject* bitmap, BITMAP* out) {
  BITMAPINFOHEADER* header = bitmap->pDib;
  out->bmType = 0;
  out->bmWidth = header->biWidth;
  out->bmHeight = header->biHeight;
  out->bmWidthBytes = static_cast<LONG>(RoundUp(DibRowSize(*header), 2));
  out->bmPlanes = header->biPlanes;
  out->bmBitsPixel = header->biBitCount;
  out->bmBits = DibBits(header);
}

// The masks follow a 40-byte header, in a longer header or in the colour
// table. A header that declares fewer table entries than the three masks
// (biClrUsed 1 or 2) has no room for them, and they read as zeros.
bool HasMasks(const BITMAPINFOHEADER& header) {
  constexpr uint64_t kMasksEnd = sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD);
  return header.biCompression == BI_BITFIELDS &&
         header.biSize + 4ull * DibColourCount(header) >= kMasksEnd;
}

void DescribeDibSection(const BitmapObject* bitmap, DIBSECTION* out) {
  const BITMAPINFOHEADER* header = bitmap->pDib;
  RtlMoveMemory(&out->dsBmih, header, sizeof(BITMAPINFOHEADER));
  const DWORD* masks = reinterpret_cast<const DWORD*>(header + 1);
  const bool present = HasMasks(*header);
  for (int i = 0; i < 3; ++i) out->dsBitfields[i] = present ? masks[i] : 0;
  out->dshSection = nullptr;
}

int GetBitmapObject(const BitmapObject* bitmap, int size, LPVOID buffer) {
  if (size != kBitmapSize && size != kDibSectionSize) return 0;
  if (buffer == nullptr) return size;
  DescribeBitmap(bitmap, static_cast<BITMAP*>(buffer));
  if (size == kDibSectionSize) DescribeDibSection(bitmap, static_cast<DIBSECTION*>(buffer));
  return size;
}

// A buffer whose stated size cannot hold the answer is refused rather than
// overrun.
int GetPaletteObject(const PaletteObject* palette, int size, LPVOID buffer) {
  if (buffer == nullptr) return kPaletteSize;
  if (size < kPaletteSize) return 0;
  *static_cast<WORD*>(buffer) = static_cast<WORD>(palette->entryCount);
  return kPaletteSize;
}

// Only the field that belongs to the brush's style is written beside the
// style; the other stays as the caller had it.
int GetBrushObject(const BrushObject* brush, int size, LPVOID buffer) {
  if (buffer == nullptr) return kBrushSize;
  if (size < kBrushSize) return 0;
  LOGBRUSH* out = static_cast<LOGBRUSH*>(buffer);
  out->lbStyle = brush->style;
  if (brush->style == BS_SOLID) out->lbColor = brush->value;
  if (brush->style == BS_PATTERN) out->lbHatch = brush->value;
  return kBrushSize;
}

}  // namespace

GDIAPI int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer) {
  switch (LiveTag(object)) {
    case kTagBitmap: return GetBitmapObject(static_cast<const BitmapObject*>(object), size, buffer);
    case kTagPalette: return GetPaletteObject(static_cast<const PaletteObject*>(object), size, buffer);
    case kTagBrush: return GetBrushObject(static_cast<const BrushObject*>(object), size, buffer);
    default: return 0;
  }
}
