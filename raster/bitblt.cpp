// BitBlt: the transfer between two DCs' surfaces, at their viewport origins.
#include "dc/dc_surface.h"
#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "raster/surface_transfer.h"
#include "runtime/pointer_guard.h"

namespace {

// In 32 bits when every input is narrow: a narrow logical point plus a
// narrow viewport origin lies within 2^29 of zero.
BOOL CopyBetweenDcs(const DeviceContext* dst, int x, int y, int width, int height,
                    const DeviceContext* src, int xSrc, int ySrc) {
  const Surface& to = DcSurface(dst);
  const Surface& from = DcSurface(src);
  const MonoPixels mono = DcMonoPixels(dst);
  if (DcIsNarrow(dst) && DcIsNarrow(src) && AllNarrow(x, y, xSrc, ySrc)) {
    return CopyBetweenNarrowSurfaces(to, ToDeviceIn<int32_t>(dst, x, y), width, height, from,
                                     ToDeviceIn<int32_t>(src, xSrc, ySrc), mono);
  }
  return CopyBetweenSurfaces(to, ToDevice(dst, x, y), width, height, from, ToDevice(src, xSrc, ySrc),
                             mono);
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
