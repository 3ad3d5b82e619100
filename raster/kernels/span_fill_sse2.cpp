// Wide solid fills: 16-byte stores, aligned in the middle of the run. Every
// fill value repeats with a period (1 to 4 bytes) that divides 48, so three
// vectors loaded from the pattern at the right phase cover any run.
#include "raster/formats/pixel_formats.h"
#include "raster/kernels/span_fill.h"
#include "runtime/wide_vectors.h"

namespace {

// Rows whose middle is stored with kStore: through the caches, or around
// them (StoreStreaming).
template <uint32_t kPixelBytes, void (*kStore)(uint8_t*, Vec128) = StoreAligned>
WIDE_INLINE void WideFillRow(uint8_t* row, uint32_t count,
                             const SpanPattern& pattern) {
  constexpr uint32_t kPeriod = kPixelBytes == 3 ? 3u : 4u;
  const uint32_t bytes = count * kPixelBytes;
  const uint8_t* p = pattern.bytes;
  // Short runs: two stores of a width that covers the run, the second
  // ending at its end, each loaded from the pattern at its phase.
  if (bytes < 16) {
    if (bytes >= 8) {
      StoreU64(row, LoadU64(p));
      StoreU64(row + bytes - 8, LoadU64(p + (bytes - 8) % kPeriod));
    } else if (bytes >= 4) {
      StoreU32(row, LoadU32(p));
      StoreU32(row + bytes - 4, LoadU32(p + (bytes - 4) % kPeriod));
    } else if (bytes >= 2) {
      StoreU16(row, LoadU16(p));
      StoreU16(row + bytes - 2, LoadU16(p + (bytes - 2) % kPeriod));
    } else if (bytes == 1) {
      row[0] = p[0];
    }
    return;
  }
  if (bytes < 64) {
    for (uint32_t at = 0; at + 16 <= bytes; at += 16) {
      StoreUnaligned(row + at, LoadUnaligned(p + at % kPeriod));
    }
    StoreUnaligned(row + bytes - 16, LoadUnaligned(p + (bytes - 16) % kPeriod));
    return;
  }
  StoreUnaligned(row, LoadUnaligned(p));
  const uint32_t head = (16u - (reinterpret_cast<uintptr_t>(row) & 15u)) & 15u;
  const uint32_t phase = head % kPeriod;
  const Vec128 a = LoadUnaligned(p + phase);
  const Vec128 b = LoadUnaligned(p + phase + 16);
  const Vec128 c = LoadUnaligned(p + phase + 32);
  uint8_t* d = row + head;
  uint8_t* const end = row + bytes;
  for (; d + 48 <= end; d += 48) {
    kStore(d, a);
    kStore(d + 16, b);
    kStore(d + 32, c);
  }
  const uint32_t tail = bytes - 48;
  const uint32_t tailPhase = tail % kPeriod;
  StoreUnaligned(row + tail, LoadUnaligned(p + tailPhase));
  StoreUnaligned(row + tail + 16, LoadUnaligned(p + tailPhase + 16));
  StoreUnaligned(row + tail + 32, LoadUnaligned(p + tailPhase + 32));
}

// A fill larger than the last-level cache would only push out what is
// there, so it is written around the cache.
template <uint32_t kPixelBytes>
WIDE void WideFill(uint8_t* row, uint32_t count, uint32_t rows, intptr_t pitch,
                   const SpanPattern& pattern) {
  // Rows under 16 bytes first: they need neither vectors nor the cache's size.
  if (count < 16 / kPixelBytes) {
    for (; rows != 0; --rows, row += pitch) WideFillRow<kPixelBytes>(row, count, pattern);
    return;
  }
  const uint64_t rowBytes = static_cast<uint64_t>(count) * kPixelBytes;
  if (!StoresAroundCache(rowBytes, rows)) {
    for (; rows != 0; --rows, row += pitch) WideFillRow<kPixelBytes>(row, count, pattern);
    return;
  }
  for (; rows != 0; --rows, row += pitch) WideFillRow<kPixelBytes, StoreStreaming>(row, count, pattern);
  StreamFence();
}

constexpr FillRow kSse2Fills[] = {{1, WideFill<1>}, {2, WideFill<2>}, {3, WideFill<3>}, {4, WideFill<4>}};

}  // namespace

FillRows Sse2FillRows() { return FillRows{kSse2Fills, sizeof kSse2Fills / sizeof kSse2Fills[0]}; }
