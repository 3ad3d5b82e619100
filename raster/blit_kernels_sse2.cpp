// SSE2 forms of the kernels that pay for it. Each writes the same bytes as
// its plain form.
#include "raster/blit_kernels.h"
#include "raster/pixel_formats.h"
#include "raster/wide_vectors.h"

namespace {

WIDE inline __attribute__((always_inline)) void WideCopyBytes(uint8_t* d, const uint8_t* s,
                                                          uint32_t bytes) {
  if (bytes < 16) {
    for (; bytes >= 4; bytes -= 4, d += 4, s += 4) StoreU32(d, LoadU32(s));
    for (; bytes != 0; --bytes) *d++ = *s++;
    return;
  }
  // The first and last 16 bytes are moved unaligned; the middle with aligned
  // stores. Bytes moved twice receive the same value both times.
  const Vec128 first = LoadUnaligned(s);
  const Vec128 last = LoadUnaligned(s + bytes - 16);
  StoreUnaligned(d, first);
  const uint32_t head = (16u - (reinterpret_cast<uintptr_t>(d) & 15u)) & 15u;
  uint8_t* end = d + bytes - 16;
  d += head;
  s += head;
  for (; d + 64 <= end; d += 64, s += 64) {
    const Vec128 a = LoadUnaligned(s);
    const Vec128 b = LoadUnaligned(s + 16);
    const Vec128 c = LoadUnaligned(s + 32);
    const Vec128 e = LoadUnaligned(s + 48);
    StoreAligned(d, a);
    StoreAligned(d + 16, b);
    StoreAligned(d + 32, c);
    StoreAligned(d + 48, e);
  }
  for (; d < end; d += 16, s += 16) StoreAligned(d, LoadUnaligned(s));
  StoreUnaligned(end, last);
}

template <uint32_t kBytes>
WIDE void WideCopy(const BlitRows& rows, const BlitContext&) {
  uint8_t* dst = rows.dst;
  const uint8_t* src = rows.src;
  for (uint32_t left = rows.rows; left != 0; --left) {
    WideCopyBytes(dst, src, rows.count * kBytes);
    if (left > 1) {
      dst += rows.dstAdvance;
      src += rows.srcAdvance;
    }
  }
}

}  // namespace

BlitKernel Sse2BlitKernel(PixelForm dst, PixelForm src) {
  if (dst == src) {
    switch (dst) {
      case kForm8: return WideCopy<1>;
      case kForm555:
      case kForm565: return WideCopy<2>;
      case kForm24: return WideCopy<3>;
      case kForm32: return WideCopy<4>;
      default: return nullptr;
    }
  }
  return nullptr;
}
