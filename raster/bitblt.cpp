// BitBlt: the transfer between two DCs' surfaces, at their viewport origins.
#include "dc/dc_surface.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "raster/kernels/surface_transfer.h"
#include "runtime/pointer_guard.h"

namespace {

// Any input, with the device points in 64 bits: rare, so made for size.
__attribute__((noinline, cold)) BOOL CopyBetweenAnyDcs(const DeviceContext* dst, int x, int y, int width,
                                                       int height, const DeviceContext* src, int xSrc,
                                                       int ySrc) {
  return CopyBetweenSurfaces(DcSurface(dst), ToDevice(dst, x, y), width, height, DcSurface(src),
                             ToDevice(src, xSrc, ySrc), DcMonoPixels(dst));
}

// In 32 bits when every input is narrow: a narrow logical point plus a
// narrow viewport origin lies within 2^29 of zero. Out of line, so that the
// common copy before it keeps its registers.
__attribute__((noinline)) BOOL CopyBetweenDcsAsAsked(const DeviceContext* dst, int x, int y, int width,
                                                     int height, const DeviceContext* src, int xSrc,
                                                     int ySrc) {
  if (!DcIsNarrow(dst) || !DcIsNarrow(src) || !AllNarrow(x, y, xSrc, ySrc)) {
    return CopyBetweenAnyDcs(dst, x, y, width, height, src, xSrc, ySrc);
  }
  return CopyBetweenNarrowSurfaces(DcSurface(dst), ToDeviceIn<int32_t>(dst, x, y), width, height,
                                   DcSurface(src), ToDeviceIn<int32_t>(src, xSrc, ySrc), DcMonoPixels(dst));
}

// Whether the columns (or rows) from logical `first` to first + countLess1
// lie within a kept span. The differences wrap round in 32 bits: a logical
// point whose device point would wrap lies more than 2^31 - 2^29 from a
// narrow bound, which spans at most 2^29, so it still falls outside.
inline bool WithinSpan(uint32_t spanFirst, uint32_t spanCount, uint32_t first, uint32_t countLess1) {
  const uint32_t offset = first - spanFirst;
  return offset < spanCount && countLess1 < spanCount - offset;
}

inline bool RectWithinSpan(const LogicalSpan& span, int x, int y, uint32_t columnsLess1, uint32_t rowsLess1) {
  return WithinSpan(span.left, span.width, static_cast<uint32_t>(x), columnsLess1) &&
         WithinSpan(span.top, span.height, static_cast<uint32_t>(y), rowsLess1);
}

// The first pixel of the walk of a rectangle on the surface whose top-left
// corner is logical (x, y) and which has rowsLess1 rows below its first.
inline uint8_t* WalkStart(const DrawingState& state, int x, int y, uint32_t rowsLess1) {
  return reinterpret_cast<uint8_t*>(state.logicalOrigin + static_cast<uint32_t>(y) * state.surface.pitch +
                                    static_cast<uint32_t>(x) * state.surface.pixelBytes +
                                    rowsLess1 * state.walkStartPitch);
}

// The common copy, made from the state both DCs keep: pixels that need no
// colour table (kernels of one CopyKind), a rectangle wholly on both
// surfaces, and surfaces that share no memory. False when the copy is not
// of this kind and nothing was done.
inline __attribute__((always_inline)) bool CopiedAsKept(const DrawingState& to, int x, int y, int width,
                                                        int height, const DrawingState& from, int xSrc,
                                                        int ySrc) {
  const uint32_t columnsLess1 = static_cast<uint32_t>(width) - 1;
  const uint32_t rowsLess1 = static_cast<uint32_t>(height) - 1;
  if (to.copyKind != from.copyKind || to.copyKind == kCopyNone ||
      !RectWithinSpan(to.boundSpan, x, y, columnsLess1, rowsLess1) ||
      !RectWithinSpan(from.boundSpan, xSrc, ySrc, columnsLess1, rowsLess1) ||
      SurfacesShareMemory(to.surface, from.surface)) {
    return false;
  }
  CopyRowsAsTheyStand(to.surface.format, from.surface.format,
                      BlitRows{WalkStart(to, x, y, rowsLess1), WalkStart(from, xSrc, ySrc, rowsLess1), 0,
                               columnsLess1 + 1, rowsLess1 + 1, to.walkAdvance, from.walkAdvance});
  return true;
}

inline BOOL CopyBetweenDcs(const DeviceContext* dst, int x, int y, int width, int height,
                           const DeviceContext* src, int xSrc, int ySrc) {
  if (CopiedAsKept(dst->drawing, x, y, width, height, src->drawing, xSrc, ySrc)) return TRUE;
  return CopyBetweenDcsAsAsked(dst, x, y, width, height, src, xSrc, ySrc);
}

}  // namespace

GDIAPI BOOL WINAPI BitBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle,
                          int xSrc, int ySrc, DWORD rop) {
  PointerGuard guard;
  const DeviceContext* dst = CheckedDc(dstHandle);
  const DeviceContext* src = CheckedDc(srcHandle);
  if (dst == nullptr || src == nullptr || rop != SRCCOPY) return FALSE;
  return CopyBetweenDcs(dst, x, y, width, height, src, xSrc, ySrc);
}

GDIAPI BOOL WINAPI MaskBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc,
                           int ySrc, HBITMAP, int, int, DWORD rop) {
  return BitBlt(dst, x, y, width, height, src, xSrc, ySrc, rop);
}
