#include "raster/blit_kernels.h"

#include "raster/cpu_features.h"
#include "raster/pixel_formats.h"

namespace {

// Equal forms are block moves: 32-bit moves for the bulk, bytes for the rest.
void CopyBytes(uint8_t* d, const uint8_t* s, uint32_t bytes) {
  for (uint32_t words = bytes / 4; words != 0; --words) {
    StoreU32(d, LoadU32(s));
    d += 4;
    s += 4;
  }
  for (uint32_t rest = bytes & 3u; rest != 0; --rest) *d++ = *s++;
}

template <uint32_t kBytes>
void CopyRow(const BlitRow& row, const BlitContext&) {
  CopyBytes(row.dst, row.src, row.count * kBytes);
}

template <class Dst, class Src>
void LookupRow(const BlitRow& row, const BlitContext& context) {
  typename Src::Reader reader(row.src, row.srcBit);
  uint8_t* d = row.dst;
  for (uint32_t i = 0; i < row.count; ++i, d += Dst::kBytes) {
    Dst::Store(d, context.lookup[reader.Next()]);
  }
}

template <class Dst, class Src>
void ConvertRow(const BlitRow& row, const BlitContext&) {
  const uint8_t* s = row.src;
  uint8_t* d = row.dst;
  for (uint32_t i = 0; i < row.count; ++i, s += Src::kBytes, d += Dst::kBytes) {
    Dst::Store(d, Dst::FromColour(Src::ToColour(Src::Load(s))));
  }
}

// Direct colours to an 8-bit destination: the colours of a chunk of pixels
// are gathered, then mapped to the nearest entries of the destination table.
template <class Src>
void NearestIndexRow(const BlitRow& row, const BlitContext& context) {
  constexpr uint32_t kChunk = 256;
  uint32_t colours[kChunk];
  const uint8_t* s = row.src;
  uint8_t* d = row.dst;
  for (uint32_t left = row.count; left != 0;) {
    const uint32_t chunk = left < kChunk ? left : kChunk;
    for (uint32_t i = 0; i < chunk; ++i, s += Src::kBytes) colours[i] = Src::ToColour(Src::Load(s));
    MapColorsToIndexes(colours, chunk, d, context.dstTable, context.dstEntries, context.cache);
    d += chunk;
    left -= chunk;
  }
}

constexpr BlitKernel kPlainKernels[kFormCount][kFormCount] = {
    {},
    {},
    {LookupRow<Stored8, Indexed1>, LookupRow<Stored8, Indexed4>, CopyRow<1>,
     NearestIndexRow<Rgb555>, NearestIndexRow<Rgb565>, NearestIndexRow<Rgb888>,
     NearestIndexRow<Rgb8888>},
    {LookupRow<Stored16, Indexed1>, LookupRow<Stored16, Indexed4>, LookupRow<Stored16, Indexed8>,
     CopyRow<2>, ConvertRow<Rgb555, Rgb565>, ConvertRow<Rgb555, Rgb888>,
     ConvertRow<Rgb555, Rgb8888>},
    {LookupRow<Stored16, Indexed1>, LookupRow<Stored16, Indexed4>, LookupRow<Stored16, Indexed8>,
     ConvertRow<Rgb565, Rgb555>, CopyRow<2>, ConvertRow<Rgb565, Rgb888>,
     ConvertRow<Rgb565, Rgb8888>},
    {LookupRow<Stored24, Indexed1>, LookupRow<Stored24, Indexed4>, LookupRow<Stored24, Indexed8>,
     ConvertRow<Rgb888, Rgb555>, ConvertRow<Rgb888, Rgb565>, CopyRow<3>,
     ConvertRow<Rgb888, Rgb8888>},
    {LookupRow<Stored32, Indexed1>, LookupRow<Stored32, Indexed4>, LookupRow<Stored32, Indexed8>,
     ConvertRow<Rgb8888, Rgb555>, ConvertRow<Rgb8888, Rgb565>, ConvertRow<Rgb8888, Rgb888>,
     CopyRow<4>},
};

}  // namespace

PixelForm PixelFormOf(uint32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return kForm1;
    case 4: return kForm4;
    case 8: return kForm8;
    case 15: return kForm555;
    case 16: return kForm565;
    case 24: return kForm24;
    case 32: return kForm32;
    default: return kFormNone;
  }
}

BlitKernel PlainBlitKernel(PixelForm dst, PixelForm src) {
  // kFormNone equals kFormCount, so an unsupported depth is caught here as well.
  if (dst >= kFormCount || src >= kFormCount) return nullptr;
  return kPlainKernels[dst][src];
}

BlitKernel BlitKernelFor(PixelForm dst, PixelForm src) {
  if (HasSse2()) {
    if (BlitKernel wide = Sse2BlitKernel(dst, src)) return wide;
  }
  return PlainBlitKernel(dst, src);
}
