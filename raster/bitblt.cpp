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
// narrow viewport origin lies within 2^29 of zero.
BOOL CopyBetweenDcs(const DeviceContext* dst, int x, int y, int width, int height,
                    const DeviceContext* src, int xSrc, int ySrc) {
  if (!DcIsNarrow(dst) || !DcIsNarrow(src) || !AllNarrow(x, y, xSrc, ySrc)) {
    return CopyBetweenAnyDcs(dst, x, y, width, height, src, xSrc, ySrc);
  }
  return CopyBetweenNarrowSurfaces(DcSurface(dst), ToDeviceIn<int32_t>(dst, x, y), width, height,
                                   DcSurface(src), ToDeviceIn<int32_t>(src, xSrc, ySrc), DcMonoPixels(dst));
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
