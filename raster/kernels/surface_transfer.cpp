#include "raster/kernels/surface_transfer.h"

#include "palette/search/nearest_map.h"
#include "platform/kernel32.h"
#include "raster/kernels/blit_kernels.h"
#include "raster/formats/pixel_formats.h"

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

// Indexed sources store lookup[index]: the mono pixels for 1-bit sources,
// the source table's entries in the destination format otherwise. Indexes beyond
// the source table name black. An 8-bit index copied to 8 bits is stored
// unchanged.
void PrepareLookup(uint32_t* lookup, PixelFormat dstFormat, PixelFormat srcFormat, const Surface& src,
                   const MonoPixels& mono, const BlitContext& context) {
  if (srcFormat == kFormat1) {
    lookup[0] = mono.clear;
    lookup[1] = mono.set;
    return;
  }
  const uint32_t size = srcFormat == kFormat4 ? 16u : 256u;
  const uint32_t entries = src.colourTable != nullptr ? TableEntries(src) : 0u;
  const uint8_t* table = static_cast<const uint8_t*>(src.colourTable);
  const uint32_t known = entries < size ? entries : size;
  // A palette's slots hold red first; a bitmap's entries are RGBQUADs.
  if (src.tableIsPalette) {
    for (uint32_t i = 0; i < known; ++i) lookup[i] = ColorRefToRgbQuad(LoadU32(table + 4 * i));
  } else {
    for (uint32_t i = 0; i < known; ++i) lookup[i] = LoadU32(table + 4 * i);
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
const uint32_t* DirectLookup(PixelFormat dstFormat, PixelFormat srcFormat, const Surface& src) {
  if (dstFormat != kFormat24 && dstFormat != kFormat32) return nullptr;
  if (srcFormat != kFormat4 && srcFormat != kFormat8) return nullptr;
  if (src.colourTable == nullptr || src.tableIsPalette) return nullptr;
  if ((reinterpret_cast<uintptr_t>(src.colourTable) & 3u) != 0) return nullptr;
  const uint32_t size = srcFormat == kFormat4 ? 16u : 256u;
  if (src.colourTableEntries < size) return nullptr;
  return static_cast<const uint32_t*>(src.colourTable);
}

bool NeedsLookup(PixelFormat dstFormat, PixelFormat srcFormat) {
  return srcFormat == kFormat1 || srcFormat == kFormat4 || (srcFormat == kFormat8 && dstFormat != kFormat8);
}

// One side of the transfer in Int: the surface, and walk step k reaches
// device row firstRow + k * rowStep.
template <typename Int>
struct BlitSide {
  const Surface* surface;
  Int column;
  Int firstRow;
  Int rowStep;
};

template <typename Int>
BlitSide<Int> MakeSide(const Surface& surface, DevicePointIn<Int> start, Int height) {
  const bool bottomUp = surface.bottomUp;
  return BlitSide<Int>{&surface, start.x, bottomUp ? start.y + height - 1 : start.y,
                       bottomUp ? -1 : 1};
}

// The walk steps k, from `first` up to (not including) `last`, whose rows
// lie on this side's surface.
template <typename Int>
inline __attribute__((always_inline)) void KeepStepsOnSurface(const BlitSide<Int>& side, Int* first, Int* last) {
  const RECT& bound = side.surface->bound;
  Int low, high;
  if (side.rowStep > 0) {
    low = bound.top - side.firstRow;
    high = bound.bottom - side.firstRow;
  } else {
    low = side.firstRow - bound.bottom + 1;
    high = side.firstRow - bound.top + 1;
  }
  if (low > *first) *first = low;
  if (high < *last) *last = high;
}

// The address, as a number, of a pixel that may lie outside the surface.
int64_t PixelPosition(const Surface& s, int64_t row, int64_t column) {
  return static_cast<int64_t>(reinterpret_cast<uintptr_t>(s.origin)) +
         PixelOffset<int64_t>(s.pitch, s.bitsPerPixel, column, row);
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

// Whether a rectangle of columns x rows at `start`, not empty, lies wholly
// on the surface. The sums fit Int: a narrow point plus a narrow size in 32
// bits, anything in 64.
template <typename Int>
inline bool WholeOnSurface(const Surface& surface, DevicePointIn<Int> start, Int columns, Int rows) {
  const RECT& bound = surface.bound;
  return columns > 0 && rows > 0 && start.x >= bound.left && start.y >= bound.top &&
         start.x + columns <= bound.right && start.y + rows <= bound.bottom;
}

// Clips a transfer of columns x rows to both surfaces, computed in Int;
// false when nothing is left. A copy within one surface (sameMemory)
// behaves as if the source were read whole before anything is written: the
// walk then starts at the end that moves away from the destination.
template <typename Int>
inline __attribute__((always_inline)) bool ClipWalk(const BlitSide<Int>& to, const BlitSide<Int>& from, Int columns, Int rows,
                                                    bool sameMemory, BlitWalk* walk) {
  const RECT& toBound = to.surface->bound;
  const RECT& fromBound = from.surface->bound;
  const Int first = Max3<Int>(0, toBound.left - to.column, fromBound.left - from.column);
  const Int last = Min3<Int>(columns, toBound.right - to.column, fromBound.right - from.column);
  if (first >= last) return false;
  Int firstStep = 0;
  Int lastStep = rows;
  KeepStepsOnSurface(to, &firstStep, &lastStep);
  KeepStepsOnSurface(from, &firstStep, &lastStep);
  if (firstStep >= lastStep) return false;
  Int k = firstStep;
  Int step = 1;
  if (sameMemory) {
    const bool forwardInMemory = PixelPosition(*to.surface, to.firstRow, to.column + first) >
                                 PixelPosition(*from.surface, from.firstRow, from.column + first);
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
                                             const Surface& dst, const Surface& src,
                                             const MonoPixels& mono) {
  BlitContext context{nullptr, dst.colourTable, 0, false};
  if (dstFormat == kFormat8 && dst.colourTable != nullptr) {
    context.dstEntries = TableEntries(dst);
    context.dstRedFirst = dst.tableIsPalette;
  }
  uint32_t lookup[256];
  if (NeedsLookup(dstFormat, srcFormat)) {
    context.lookup = DirectLookup(dstFormat, srcFormat, src);
    if (context.lookup == nullptr) {
      PrepareLookup(lookup, dstFormat, srcFormat, src, mono, context);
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
  const Surface* dst;
  const Surface* src;
  const MonoPixels* mono;
  PixelFormat dstFormat;
  PixelFormat srcFormat;
  BlitKernel kernel;
  bool sameMemory;
};

inline __attribute__((always_inline)) BlitRows RowsOfWalk(const Surface& dst, const Surface& src,
                                                          const BlitWalk& walk) {
  return BlitRows{WholeBytePixelAddress(dst, walk.dstColumn, walk.dstRow),
                  PixelAddress(src, walk.srcColumn, walk.srcRow),
                  SurfaceColumnBit(src, walk.srcColumn),
                  walk.columns,
                  walk.rows,
                  static_cast<intptr_t>(walk.dstStep) * static_cast<intptr_t>(dst.pitch),
                  static_cast<intptr_t>(walk.srcStep) * static_cast<intptr_t>(src.pitch)};
}

inline __attribute__((always_inline)) void RunWalk(const BlitCall& call, const BlitWalk& walk) {
  const Surface& dst = *call.dst;
  const Surface& src = *call.src;
  const BlitRows block = RowsOfWalk(dst, src, walk);
  if (NeedsLookup(call.dstFormat, call.srcFormat) || (call.dstFormat == kFormat8 && call.srcFormat != kFormat8)) {
    TableTransfer(call.kernel, block, call.dstFormat, call.srcFormat, dst, src, *call.mono);
  } else if (call.sameMemory) {
    CopyWithinSurface(call.kernel, block, walk.columns * dst.pixelBytes);
  } else {
    call.kernel(block, BlitContext{nullptr, nullptr, 0, false});
  }
}

// The forms of a transfer and its kernel; false when the destination cannot
// be drawn on or the source has no kernel.
inline bool StartCall(const Surface& dst, const Surface& src, const MonoPixels& mono, BlitCall* call) {
  const PixelFormat dstFormat = dst.format;
  const PixelFormat srcFormat = src.format;
  // One unsigned test each: 8 bits and up for the destination, any format for
  // the source.
  static_assert(kFormat1 < kFormat8 && kFormat4 < kFormat8 && kFormat32 == kFormatCount - 1, "format order");
  if (dstFormat - kFormat8 >= kFormatCount - kFormat8 || srcFormat >= kFormatCount) return false;
  *call = BlitCall{&dst, &src, &mono, dstFormat, srcFormat, BlitKernelFor(dstFormat, srcFormat),
                   dstFormat == srcFormat && SurfacesShareMemory(dst, src)};
  return true;
}

// Every pixel of the rectangle that lies on both surfaces is copied, rows
// and columns alike. A copy within one surface behaves as if the source
// were read whole before anything is written.
//
// A rectangle that lies wholly on both of two surfaces that share no memory
// is walked as it stands, the walk ClipWalk would find, without clipping.
template <typename Int>
inline __attribute__((always_inline)) BlitWalk WholeWalk(const BlitSide<Int>& to, const BlitSide<Int>& from,
                                                         Int columns, Int rows) {
  return BlitWalk{static_cast<int32_t>(to.column), static_cast<int32_t>(to.firstRow),
                  static_cast<int32_t>(to.rowStep), static_cast<int32_t>(from.column),
                  static_cast<int32_t>(from.firstRow), static_cast<int32_t>(from.rowStep),
                  static_cast<uint32_t>(columns), static_cast<uint32_t>(rows)};
}

template <typename Int>
inline __attribute__((always_inline)) void Transfer(const BlitCall& call, DevicePointIn<Int> to,
                                                    DevicePointIn<Int> from, Int columns, Int rows) {
  const BlitSide<Int> toSide = MakeSide<Int>(*call.dst, to, rows);
  const BlitSide<Int> fromSide = MakeSide<Int>(*call.src, from, rows);
  BlitWalk walk;
  if (!call.sameMemory && WholeOnSurface(*call.dst, to, columns, rows) &&
      WholeOnSurface(*call.src, from, columns, rows)) {
    walk = WholeWalk<Int>(toSide, fromSide, columns, rows);
  } else if (!ClipWalk<Int>(toSide, fromSide, columns, rows, call.sameMemory, &walk)) {
    return;
  }
  RunWalk(call, walk);
}

// The common copy, tried before anything else is worked out: formats that
// copy through their kernel alone (8 bits to 8 bits, or direct colours to
// direct colours), surfaces that share no memory, and a rectangle wholly on
// both. False when the copy is not of this kind and nothing was done.
inline __attribute__((always_inline)) bool CopiedPlainWhole(const Surface& dst, DevicePointIn<int32_t> to,
                                                            int32_t columns, int32_t rows, const Surface& src,
                                                            DevicePointIn<int32_t> from) {
  const PixelFormat dstFormat = dst.format;
  const PixelFormat srcFormat = src.format;
  if (dstFormat - kFormat8 >= kFormatCount - kFormat8 || srcFormat - kFormat8 >= kFormatCount - kFormat8 ||
      (dstFormat == kFormat8) != (srcFormat == kFormat8) || SurfacesShareMemory(dst, src) ||
      !WholeOnSurface(dst, to, columns, rows) || !WholeOnSurface(src, from, columns, rows)) {
    return false;
  }
  const BlitWalk walk = WholeWalk<int32_t>(MakeSide<int32_t>(dst, to, rows), MakeSide<int32_t>(src, from, rows),
                                           columns, rows);
  BlitKernelFor(dstFormat, srcFormat)(RowsOfWalk(dst, src, walk), BlitContext{nullptr, nullptr, 0, false});
  return true;
}

// The transfer with its clip in 64 bits, for any input: rare, so made for
// size.
__attribute__((noinline, cold)) BOOL CopyIn64Bits(const Surface& dst, DevicePoint to, int64_t columns,
                                                  int64_t rows, const Surface& src, DevicePoint from,
                                                  const MonoPixels& mono) {
  BlitCall call;
  if (!StartCall(dst, src, mono, &call)) return FALSE;
  Transfer<int64_t>(call, to, from, columns, rows);
  return TRUE;
}

// The transfer with its clip in 32 bits, for narrow input of any kind: out
// of line, so that the common copy before it keeps its registers.
__attribute__((noinline)) BOOL CopyIn32Bits(const Surface& dst, DevicePointIn<int32_t> to, int32_t columns,
                                            int32_t rows, const Surface& src, DevicePointIn<int32_t> from,
                                            const MonoPixels& mono) {
  BlitCall call;
  if (!StartCall(dst, src, mono, &call)) return FALSE;
  Transfer<int32_t>(call, to, from, columns, rows);
  return TRUE;
}

// Whether a device point lies within 2^29 of zero.
bool NarrowPoint(DevicePoint p) {
  constexpr int64_t kLimit = int64_t{1} << 29;
  return static_cast<uint64_t>(p.x + kLimit) < 2 * kLimit && static_cast<uint64_t>(p.y + kLimit) < 2 * kLimit;
}

}  // namespace

// A negative size counts as larger than any surface: the source's whole
// width or height.
BOOL CopyBetweenNarrowSurfaces(const Surface& dst, DevicePointIn<int32_t> to, int width, int height,
                               const Surface& src, DevicePointIn<int32_t> from, const MonoPixels& mono) {
  const int32_t columns = width < 0 ? src.width : width;
  const int32_t rows = height < 0 ? src.height : height;
  if (!AllNarrow(columns, rows)) {
    return CopyIn64Bits(dst, DevicePoint{to.x, to.y}, columns, rows, src, DevicePoint{from.x, from.y}, mono);
  }
  if (CopiedPlainWhole(dst, to, columns, rows, src, from)) return TRUE;
  return CopyIn32Bits(dst, to, columns, rows, src, from, mono);
}

// Its callers copy whole rows at a time or reach the 64-bit inputs: made
// for size.
__attribute__((cold)) BOOL CopyBetweenSurfaces(const Surface& dst, DevicePoint to, int width, int height,
                                               const Surface& src, DevicePoint from, const MonoPixels& mono) {
  if (NarrowPoint(to) && NarrowPoint(from) && NarrowSurface(dst) && NarrowSurface(src)) {
    const DevicePointIn<int32_t> narrowTo{static_cast<int32_t>(to.x), static_cast<int32_t>(to.y)};
    const DevicePointIn<int32_t> narrowFrom{static_cast<int32_t>(from.x), static_cast<int32_t>(from.y)};
    return CopyBetweenNarrowSurfaces(dst, narrowTo, width, height, src, narrowFrom, mono);
  }
  return CopyIn64Bits(dst, to, width < 0 ? src.width : width, height < 0 ? src.height : height, src, from, mono);
}
