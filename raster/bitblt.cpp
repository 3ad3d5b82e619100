#include "raster/bitblt.h"

#include "dc/colour_conversion.h"
#include "exports/gdi32.h"
#include "palette/nearest_map.h"
#include "platform/kernel32.h"
#include "raster/blit_kernels.h"
#include "raster/pixel_formats.h"
#include "runtime/pointer_guard.h"

namespace {

template <typename Int>
Int Max3(Int a, Int b, Int c) {
  const Int ab = a > b ? a : b;
  return ab > c ? ab : c;
}

template <typename Int>
Int Min3(Int a, Int b, Int c) {
  const Int ab = a < b ? a : b;
  return ab < c ? ab : c;
}

// Indexed sources store lookup[index]: the destination's background and
// text pixels for 1-bit sources (a set bit is the background), the source
// table's entries in the destination format otherwise. Indexes beyond the source
// table name black. An 8-bit index copied to 8 bits is stored unchanged.
void PrepareLookup(uint32_t* lookup, PixelFormat dstFormat, PixelFormat srcFormat,
                   const DeviceContext* dst, const DeviceContext* src,
                   const BlitContext& context) {
  if (srcFormat == kFormat1) {
    lookup[0] = dst->textPixel;
    lookup[1] = dst->bkPixel;
    return;
  }
  const uint32_t size = srcFormat == kFormat4 ? 16u : 256u;
  const uint32_t entries = src->pColorTable != nullptr ? DcColourTableEntries(src) : 0u;
  const uint8_t* table = static_cast<const uint8_t*>(src->pColorTable);
  const bool redFirst = DcColourTableIsPalette(src);
  const uint32_t known = entries < size ? entries : size;
  for (uint32_t i = 0; i < known; ++i) {
    const uint32_t colour = LoadU32(table + 4 * i);
    lookup[i] = redFirst ? ColorRefToRgbQuad(colour) : colour;
  }
  for (uint32_t i = known; i < size; ++i) lookup[i] = 0;
  switch (dstFormat) {
    case kFormat555:
      for (uint32_t i = 0; i < size; ++i) lookup[i] = PackRgb555(lookup[i]);
      break;
    case kFormat565:
      for (uint32_t i = 0; i < size; ++i) lookup[i] = PackRgb565(lookup[i]);
      break;
    case kFormat8: {
      uint8_t indexes[256];
      MapColoursToTableIndexes(lookup, size, indexes, context.dstTable, context.dstEntries,
                               context.dstRedFirst);
      for (uint32_t i = 0; i < size; ++i) lookup[i] = indexes[i];
      break;
    }
    default:
      break;
  }
}

// A bitmap's own full table already holds the 24- and 32-bit pixels of its
// indexes: the kernels read it in place. Null when the lookup must be built.
const uint32_t* DirectLookup(PixelFormat dstFormat, PixelFormat srcFormat, const DeviceContext* src) {
  if (dstFormat != kFormat24 && dstFormat != kFormat32) return nullptr;
  if (srcFormat != kFormat4 && srcFormat != kFormat8) return nullptr;
  if (src->pColorTable == nullptr || DcColourTableIsPalette(src)) return nullptr;
  if ((reinterpret_cast<uintptr_t>(src->pColorTable) & 3u) != 0) return nullptr;
  const uint32_t size = srcFormat == kFormat4 ? 16u : 256u;
  if (DcColourTableEntries(src) < size) return nullptr;
  return static_cast<const uint32_t*>(src->pColorTable);
}

bool NeedsLookup(PixelFormat dstFormat, PixelFormat srcFormat) {
  return srcFormat == kFormat1 || srcFormat == kFormat4 || (srcFormat == kFormat8 && dstFormat != kFormat8);
}

bool SurfacesShareMemory(const DeviceContext* a, const DeviceContext* b) {
  const uintptr_t aStart = reinterpret_cast<uintptr_t>(a->pSurface);
  const uintptr_t bStart = reinterpret_cast<uintptr_t>(b->pSurface);
  const uintptr_t aEnd = aStart + static_cast<uintptr_t>(a->pitch) * static_cast<uint32_t>(a->height);
  const uintptr_t bEnd = bStart + static_cast<uintptr_t>(b->pitch) * static_cast<uint32_t>(b->height);
  return aStart < bEnd && bStart < aEnd;
}

// One side of the transfer as asked: the DC, its surface bound, and the
// logical point of the rectangle's first pixel.
struct BlitRequest {
  const DeviceContext* dc;
  RECT bound;
  int32_t x;
  int32_t y;
};

// One side of the transfer in Int: walk step k reaches device row
// firstRow + k * rowStep.
template <typename Int>
struct BlitSide {
  const DeviceContext* dc;
  RECT bound;
  Int column;
  Int firstRow;
  Int rowStep;
};

template <typename Int>
BlitSide<Int> MakeSide(const BlitRequest& request, Int height) {
  const DevicePointIn<Int> start = ToDeviceIn<Int>(request.dc, request.x, request.y);
  const bool bottomUp = DcIsBottomUp(request.dc);
  return BlitSide<Int>{request.dc, request.bound, start.x,
                       bottomUp ? start.y + height - 1 : start.y, bottomUp ? -1 : 1};
}

// The walk steps k, from `first` up to (not including) `last`, whose rows
// lie on this side's surface.
template <typename Int>
void KeepStepsOnSurface(const BlitSide<Int>& side, Int* first, Int* last) {
  Int low, high;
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
int64_t PixelPosition(const DeviceContext* dc, int64_t row, int64_t column) {
  return static_cast<int64_t>(reinterpret_cast<uintptr_t>(dc->pOrigin)) +
         PixelOffset<int64_t>(dc, column, row);
}

// The part of a transfer that lies on both surfaces, as the walk meets it:
// `rows` rows of `columns` pixels from device pixel (dstColumn, dstRow) of
// the destination and (srcColumn, srcRow) of the source, each next row
// dstStep and srcStep device rows on (one up or one down). Every pixel named
// lies on its surface, so every number fits 32 bits.
struct BlitWalk {
  int32_t dstColumn;
  int32_t dstRow;
  int32_t dstStep;
  int32_t srcColumn;
  int32_t srcRow;
  int32_t srcStep;
  uint32_t columns;
  uint32_t rows;
};

// Clips a transfer of columns x rows to both surfaces, computed in Int;
// false when nothing is left. A copy within one surface (sameMemory)
// behaves as if the source were read whole before anything is written: the
// walk then starts at the end that moves away from the destination.
template <typename Int>
bool ClipWalk(const BlitRequest& dst, const BlitRequest& src, Int columns, Int rows, bool sameMemory,
              BlitWalk* walk) {
  const BlitSide<Int> to = MakeSide<Int>(dst, rows);
  const BlitSide<Int> from = MakeSide<Int>(src, rows);
  const Int first = Max3<Int>(0, to.bound.left - to.column, from.bound.left - from.column);
  const Int last = Min3<Int>(columns, to.bound.right - to.column, from.bound.right - from.column);
  if (first >= last) return false;
  Int firstStep = 0;
  Int lastStep = rows;
  KeepStepsOnSurface(to, &firstStep, &lastStep);
  KeepStepsOnSurface(from, &firstStep, &lastStep);
  if (firstStep >= lastStep) return false;
  Int k = firstStep;
  Int step = 1;
  if (sameMemory) {
    const bool forwardInMemory = PixelPosition(dst.dc, to.firstRow, to.column + first) >
                                 PixelPosition(src.dc, from.firstRow, from.column + first);
    if (forwardInMemory == (to.rowStep > 0)) {
      k = lastStep - 1;
      step = -1;
    }
  }
  *walk = BlitWalk{static_cast<int32_t>(to.column + first),
                   static_cast<int32_t>(to.firstRow + k * to.rowStep),
                   static_cast<int32_t>(step * to.rowStep),
                   static_cast<int32_t>(from.column + first),
                   static_cast<int32_t>(from.firstRow + k * from.rowStep),
                   static_cast<int32_t>(step * from.rowStep),
                   static_cast<uint32_t>(last - first),
                   static_cast<uint32_t>(lastStep - firstStep)};
  return true;
}

// A transfer that converts through a colour table: an indexed source's
// lookup, or the destination's table for direct colours to 8 bits. A
// selected palette's entries hold red first: searched as they stand, a
// direct-colour pixel would find the entry with red and blue exchanged.
__attribute__((noinline)) void TableTransfer(BlitKernel kernel, const BlitRows& block,
                                             PixelFormat dstFormat, PixelFormat srcFormat,
                                             const DeviceContext* dst, const DeviceContext* src) {
  BlitContext context{nullptr, dst->pColorTable, 0, false};
  if (dstFormat == kFormat8 && dst->pColorTable != nullptr) {
    context.dstEntries = DcColourTableEntries(dst);
    context.dstRedFirst = DcColourTableIsPalette(dst);
  }
  uint32_t lookup[256];
  if (NeedsLookup(dstFormat, srcFormat)) {
    context.lookup = DirectLookup(dstFormat, srcFormat, src);
    if (context.lookup == nullptr) {
      PrepareLookup(lookup, dstFormat, srcFormat, dst, src, context);
      context.lookup = lookup;
    }
  }
  kernel(block, context);
}

// A copy within one surface: rows that overlap are moved as memory moves.
__attribute__((noinline)) void CopyWithinSurface(BlitKernel kernel, const BlitRows& block,
                                                 uint32_t rowBytes) {
  const BlitContext context{nullptr, nullptr, 0, false};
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
}

// A transfer as asked, with its kernel.
struct BlitCall {
  const DeviceContext* dst;
  int32_t x;
  int32_t y;
  const DeviceContext* src;
  int32_t xSrc;
  int32_t ySrc;
  int32_t columns;
  int32_t rows;
  PixelFormat dstFormat;
  PixelFormat srcFormat;
  BlitKernel kernel;
  bool sameMemory;
};

inline __attribute__((always_inline)) void RunWalk(const BlitCall& call, const BlitWalk& walk) {
  const DeviceContext* dst = call.dst;
  const DeviceContext* src = call.src;
  const BlitRows block{PixelAddress(dst, walk.dstColumn, walk.dstRow),
                       PixelAddress(src, walk.srcColumn, walk.srcRow),
                       ColumnBit(src->bitsPerPixel, walk.srcColumn),
                       walk.columns,
                       walk.rows,
                       static_cast<intptr_t>(walk.dstStep) * static_cast<intptr_t>(dst->pitch),
                       static_cast<intptr_t>(walk.srcStep) * static_cast<intptr_t>(src->pitch)};
  if (NeedsLookup(call.dstFormat, call.srcFormat) || (call.dstFormat == kFormat8 && call.srcFormat != kFormat8)) {
    TableTransfer(call.kernel, block, call.dstFormat, call.srcFormat, dst, src);
  } else if (call.sameMemory) {
    CopyWithinSurface(call.kernel, block, walk.columns * BytesPerPixel(dst->bitsPerPixel));
  } else {
    call.kernel(block, BlitContext{nullptr, nullptr, 0, false});
  }
}

// The clip in 64 bits, for any input.
__attribute__((noinline)) void RunWide(BlitCall call) {
  BlitWalk walk;
  if (ClipWalk<int64_t>(BlitRequest{call.dst, SurfaceBound(call.dst), call.x, call.y},
                        BlitRequest{call.src, SurfaceBound(call.src), call.xSrc, call.ySrc},
                        call.columns, call.rows, call.sameMemory, &walk)) {
    RunWalk(call, walk);
  }
}

// When both DC origins are at their surfaces' first pixels and every input
// is narrow, no sum or difference the clip makes leaves the 32-bit range, so
// the clip in 32 bits gives the 64-bit answer.
bool Fits32(const BlitCall& call) {
  const DeviceContext* dst = call.dst;
  const DeviceContext* src = call.src;
  return dst->pOrigin == dst->pSurface && src->pOrigin == src->pSurface &&
         AllNarrow(call.x, call.y, dst->viewportOrg.x, dst->viewportOrg.y, dst->width, dst->height,
                   call.xSrc, call.ySrc, src->viewportOrg.x, src->viewportOrg.y, src->width,
                   src->height, call.columns, call.rows);
}

}  // namespace

BOOL CopyBetweenSurfaces(const DeviceContext* dst, int x, int y, int width, int height,
                         const DeviceContext* src, int xSrc, int ySrc) {
  const PixelFormat dstFormat = PixelFormatOf(dst->bitsPerPixel);
  const PixelFormat srcFormat = PixelFormatOf(src->bitsPerPixel);
  if (dstFormat == kFormatNone || dstFormat == kFormat1 || dstFormat == kFormat4) return FALSE;
  if (srcFormat == kFormatNone) return FALSE;

  // A negative size counts as larger than any surface: the source's whole
  // width or height. Every pixel of the rectangle that lies on both
  // surfaces is copied, rows and columns alike. A copy within one surface
  // behaves as if the source were read whole before anything is written.
  const BlitCall call{dst, x, y, src, xSrc, ySrc,
                      width < 0 ? src->width : width, height < 0 ? src->height : height,
                      dstFormat, srcFormat, BlitKernelFor(dstFormat, srcFormat),
                      dstFormat == srcFormat && SurfacesShareMemory(dst, src)};
  if (!Fits32(call)) {
    RunWide(call);
    return TRUE;
  }
  BlitWalk walk;
  if (ClipWalk<int32_t>(BlitRequest{dst, RECT{0, 0, dst->width, dst->height}, x, y},
                        BlitRequest{src, RECT{0, 0, src->width, src->height}, xSrc, ySrc},
                        call.columns, call.rows, call.sameMemory, &walk)) {
    RunWalk(call, walk);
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
