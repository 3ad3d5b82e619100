#include "raster/bitblt.h"

#include "dc/colour_conversion.h"
#include "exports/gdi32.h"
#include "palette/nearest_map.h"
#include "platform/kernel32.h"
#include "raster/blit_kernels.h"
#include "raster/pixel_formats.h"
#include "runtime/pointer_guard.h"

namespace {

int64_t Max3(int64_t a, int64_t b, int64_t c) {
  const int64_t ab = a > b ? a : b;
  return ab > c ? ab : c;
}

int64_t Min3(int64_t a, int64_t b, int64_t c) {
  const int64_t ab = a < b ? a : b;
  return ab < c ? ab : c;
}

// Indexed sources store lookup[index]: the destination's background and
// text pixels for 1-bit sources (a set bit is the background), the source
// table's entries in destination form otherwise. Indexes beyond the source
// table name black. An 8-bit index copied to 8 bits is stored unchanged.
void PrepareLookup(uint32_t* lookup, PixelForm dstForm, PixelForm srcForm,
                   const DeviceContext* dst, const DeviceContext* src,
                   const BlitContext& context) {
  if (srcForm == kForm1) {
    lookup[0] = dst->textPixel;
    lookup[1] = dst->bkPixel;
    return;
  }
  const uint32_t size = srcForm == kForm4 ? 16u : 256u;
  const uint32_t entries = src->pColorTable != nullptr ? DcColourTableEntries(src) : 0u;
  const uint8_t* table = static_cast<const uint8_t*>(src->pColorTable);
  const bool redFirst = DcColourTableIsPalette(src);
  const uint32_t known = entries < size ? entries : size;
  for (uint32_t i = 0; i < known; ++i) {
    const uint32_t colour = LoadU32(table + 4 * i);
    lookup[i] = redFirst ? ColorRefToRgbQuad(colour) : colour;
  }
  for (uint32_t i = known; i < size; ++i) lookup[i] = 0;
  switch (dstForm) {
    case kForm555:
      for (uint32_t i = 0; i < size; ++i) lookup[i] = PackRgb555(lookup[i]);
      break;
    case kForm565:
      for (uint32_t i = 0; i < size; ++i) lookup[i] = PackRgb565(lookup[i]);
      break;
    case kForm8:
      for (uint32_t i = 0; i < size; ++i) {
        lookup[i] = NearestTableIndex(lookup[i], context.dstTable, context.dstEntries,
                                      context.dstRedFirst);
      }
      break;
    default:
      break;
  }
}

// A bitmap's own full table already holds the 24- and 32-bit pixels of its
// indexes: the kernels read it in place. Null when the lookup must be built.
const uint32_t* DirectLookup(PixelForm dstForm, PixelForm srcForm, const DeviceContext* src) {
  if (dstForm != kForm24 && dstForm != kForm32) return nullptr;
  if (srcForm != kForm4 && srcForm != kForm8) return nullptr;
  if (src->pColorTable == nullptr || DcColourTableIsPalette(src)) return nullptr;
  if ((reinterpret_cast<uintptr_t>(src->pColorTable) & 3u) != 0) return nullptr;
  const uint32_t size = srcForm == kForm4 ? 16u : 256u;
  if (DcColourTableEntries(src) < size) return nullptr;
  return static_cast<const uint32_t*>(src->pColorTable);
}

bool NeedsLookup(PixelForm dstForm, PixelForm srcForm) {
  return srcForm == kForm1 || srcForm == kForm4 || (srcForm == kForm8 && dstForm != kForm8);
}

bool SurfacesShareMemory(const DeviceContext* a, const DeviceContext* b) {
  const uintptr_t aStart = reinterpret_cast<uintptr_t>(a->pSurface);
  const uintptr_t bStart = reinterpret_cast<uintptr_t>(b->pSurface);
  const uintptr_t aEnd = aStart + static_cast<uintptr_t>(a->pitch) * static_cast<uint32_t>(a->height);
  const uintptr_t bEnd = bStart + static_cast<uintptr_t>(b->pitch) * static_cast<uint32_t>(b->height);
  return aStart < bEnd && bStart < aEnd;
}

// One side of the transfer: walk step k reaches device row
// firstRow + k * rowStep.
struct BlitSide {
  const DeviceContext* dc;
  RECT bound;
  int64_t column;
  int64_t firstRow;
  int64_t rowStep;
};

BlitSide MakeSide(const DeviceContext* dc, int x, int y, int64_t height) {
  const DevicePoint start = ToDevice(dc, x, y);
  const bool bottomUp = DcIsBottomUp(dc);
  return BlitSide{dc, SurfaceBound(dc), start.x, bottomUp ? start.y + height - 1 : start.y,
                  bottomUp ? -1 : 1};
}

// The walk steps k, from `first` up to (not including) `last`, whose rows
// lie on this side's surface.
void NarrowSteps(const BlitSide& side, int64_t* first, int64_t* last) {
  int64_t low, high;
  if (side.rowStep > 0) {
    low = side.bound.top - side.firstRow;
    high = side.bound.bottom - side.firstRow;
  } else {
    low = side.firstRow - side.bound.bottom + 1;
    high = side.firstRow - side.bound.top + 1;
  }
  if (low > *first) *first = low;
  if (high < *last) *last = high;
}

// The address, as a number, of a pixel that may lie outside the surface.
int64_t PixelPosition(const BlitSide& side, int64_t row, int64_t column) {
  return static_cast<int64_t>(reinterpret_cast<uintptr_t>(side.dc->pOrigin)) +
         PixelOffset<int64_t>(side.dc, column, row);
}

// The first byte of a pixel inside the surface, and the bit at which the
// pixel starts within it.
uint8_t* RowStart(const BlitSide& side, int64_t row, int64_t column, uint32_t* bit) {
  *bit = ColumnBit(side.dc->bitsPerPixel, column);
  return PixelAddress(side.dc, static_cast<int32_t>(column), static_cast<int32_t>(row));
}

}  // namespace

BOOL CopyBetweenSurfaces(const DeviceContext* dst, int x, int y, int width, int height,
                         const DeviceContext* src, int xSrc, int ySrc) {
  const PixelForm dstForm = PixelFormOf(dst->bitsPerPixel);
  const PixelForm srcForm = PixelFormOf(src->bitsPerPixel);
  if (dstForm == kFormNone || dstForm == kForm1 || dstForm == kForm4) return FALSE;
  if (srcForm == kFormNone) return FALSE;
  const BlitKernel kernel = BlitKernelFor(dstForm, srcForm);

  // A negative size counts as larger than any surface: the source's whole
  // width or height. Every pixel of the rectangle that lies on both
  // surfaces is copied, rows and columns alike.
  const int64_t columns = width < 0 ? src->width : width;
  const int64_t rows = height < 0 ? src->height : height;
  const BlitSide to = MakeSide(dst, x, y, rows);
  const BlitSide from = MakeSide(src, xSrc, ySrc, rows);
  const int64_t first = Max3(0, to.bound.left - to.column, from.bound.left - from.column);
  const int64_t last = Min3(columns, to.bound.right - to.column, from.bound.right - from.column);
  if (first >= last) return TRUE;
  int64_t firstStep = 0;
  int64_t lastStep = rows;
  NarrowSteps(to, &firstStep, &lastStep);
  NarrowSteps(from, &firstStep, &lastStep);
  if (firstStep >= lastStep) return TRUE;

  // A selected palette's entries hold red first: searched as they stand, a
  // direct-colour pixel would find the entry with red and blue exchanged.
  BlitContext context{nullptr, dst->pColorTable, 0, false};
  if (dstForm == kForm8 && dst->pColorTable != nullptr) {
    context.dstEntries = DcColourTableEntries(dst);
    context.dstRedFirst = DcColourTableIsPalette(dst);
  }
  uint32_t lookup[256];
  if (NeedsLookup(dstForm, srcForm)) {
    context.lookup = DirectLookup(dstForm, srcForm, src);
    if (context.lookup == nullptr) {
      PrepareLookup(lookup, dstForm, srcForm, dst, src, context);
      context.lookup = lookup;
    }
  }

  // A copy within one surface behaves as if the source were read whole
  // before anything is written: rows are walked away from the destination
  // and overlapping rows are moved as memory moves.
  const uint32_t rowBytes = static_cast<uint32_t>(last - first) * BytesPerPixel(dst->bitsPerPixel);
  const bool sameMemory = dstForm == srcForm && SurfacesShareMemory(dst, src);
  int64_t k = firstStep;
  if (sameMemory) {
    const bool forwardInMemory = PixelPosition(to, to.firstRow, to.column + first) >
                                 PixelPosition(from, from.firstRow, from.column + first);
    if (forwardInMemory == (to.rowStep > 0)) k = lastStep - 1;
  }
  const intptr_t step = k == firstStep ? 1 : -1;
  uint32_t dstBit;
  BlitRows block{RowStart(to, to.firstRow + k * to.rowStep, to.column + first, &dstBit),
                 nullptr,
                 0,
                 static_cast<uint32_t>(last - first),
                 static_cast<uint32_t>(lastStep - firstStep),
                 static_cast<intptr_t>(step * to.rowStep) * static_cast<intptr_t>(dst->pitch),
                 static_cast<intptr_t>(step * from.rowStep) * static_cast<intptr_t>(src->pitch)};
  block.src = RowStart(from, from.firstRow + k * from.rowStep, from.column + first, &block.srcBit);
  if (!sameMemory) {
    kernel(block, context);
    return TRUE;
  }
  BlitRows row = block;
  row.rows = 1;
  for (uint32_t left = block.rows; left != 0; --left) {
    if (row.dst < row.src + rowBytes && row.src < row.dst + rowBytes) {
      RtlMoveMemory(row.dst, row.src, rowBytes);
    } else {
      kernel(row, context);
    }
    if (left > 1) {
      row.dst += block.dstAdvance;
      row.src += block.srcAdvance;
    }
  }
  return TRUE;
}

GDIAPI BOOL WINAPI BitBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle,
                          int xSrc, int ySrc, DWORD rop) {
  PointerGuard guard;
  const DeviceContext* dst = CheckedDc(dstHandle);
  const DeviceContext* src = CheckedDc(srcHandle);
  if (dst == nullptr || src == nullptr || rop != SRCCOPY) return FALSE;
  return CopyBetweenSurfaces(dst, x, y, width, height, src, xSrc, ySrc);
}

GDIAPI BOOL WINAPI MaskBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                           int ySrc, HBITMAP, int, int, DWORD rop) {
  return BitBlt(dst, x, y, width, height, src, xSrc, ySrc, rop);
}
