/*
 * Moves and converts blocks of scan lines between pixel formats with portable scalar code. Row
 * routines handle one line each, and EachRow turns a routine into a kernel that walks a whole
 * block. The table ties each destination and source pair to its kernel; one function hands out the
 * table and another searches it for a pair. The kernels keep no state between calls: lookup values
 * and the destination's colours arrive in the BlitContext.
 */
#include "raster/kernels/blit_kernels.h"

#include "palette/search/nearest_map.h"
#include "raster/formats/pixel_formats.h"

namespace {

// Equal formats are block moves: 32-bit moves for the bulk, bytes for the rest.
void CopyBytes(uint8_t* d, const uint8_t* s, uint32_t bytes) {
  // Seven bytes move as one word and three single bytes. Both pointers rise, so a destination
  // starting inside the source run would read bytes already overwritten.
  for (uint32_t words = bytes / 4; words != 0; --words) {
    StoreU32(d, LoadU32(s));
    d += 4;
    s += 4;
  }
  for (uint32_t rest = bytes & 3u; rest != 0; --rest) *d++ = *s++;
}

template <uint32_t kBytes>
void CopyRow(uint8_t* d, const uint8_t* s, uint32_t, uint32_t count, const BlitContext&) {
  CopyBytes(d, s, count * kBytes);
}

// The lookup already holds destination values, so Dst only sets the store width, and 5-5-5 and
// 5-6-5 share the Stored16 forms. Indexes are not range-checked: the lookup needs an entry for
// every index the row contains.
template <class Dst, class Src>
void LookupRow(uint8_t* d, const uint8_t* s, uint32_t bit, uint32_t count,
               const BlitContext& context) {
  typename Src::Reader reader(s, bit);
  for (uint32_t i = 0; i < count; ++i, d += Dst::kBytes) Dst::Store(d, context.lookup[reader.Next()]);
}

// Going through a common colour value means a format needs only its own two conversions, not one
// per partner.
template <class Dst, class Src>
void ConvertRow(uint8_t* d, const uint8_t* s, uint32_t, uint32_t count, const BlitContext&) {
  for (uint32_t i = 0; i < count; ++i, s += Src::kBytes, d += Dst::kBytes) {
    Dst::Store(d, Dst::FromColour(Src::ToColour(Src::Load(s))));
  }
}

// Direct colours to an 8-bit destination: each pixel's index read from the
// destination table's map; without a map, the colours of a chunk of pixels
// are gathered, then searched for in the table.
template <class Src>
void NearestIndexRow(uint8_t* d, const uint8_t* s, uint32_t, uint32_t count,
                     const BlitContext& context) {
  NearestLookup lookup;
  if (NearestLookupFor(context.dstTable, context.dstEntries, context.dstRedFirst, count, &lookup)) {
    for (uint32_t i = 0; i < count; ++i, s += Src::kBytes) d[i] = LookedUpIndex(lookup, Src::ToColour(Src::Load(s)));
    return;
  }
  constexpr uint32_t kChunk = 256;
  uint32_t colours[kChunk];
  for (uint32_t left = count; left != 0;) {
    // A row of 600 pixels goes as 256, 256 and 88, which bounds the stack buffer whatever the
    // width.
    const uint32_t chunk = left < kChunk ? left : kChunk;
    for (uint32_t i = 0; i < chunk; ++i, s += Src::kBytes) colours[i] = Src::ToColour(Src::Load(s));
    MapColoursToTableIndexes(colours, chunk, d, context.dstTable, context.dstEntries,
                             context.dstRedFirst);
    // The gathering loop has already advanced s, so only d and the remainder move here.
    d += chunk;
    left -= chunk;
  }
}

// 24-bit pixels to 32 bits four at a time: three words in, four out, the
// fourth byte zero.
void Unpack24To32Row(uint8_t* d, const uint8_t* s, uint32_t, uint32_t n, const BlitContext&) {
  for (; n >= 4; n -= 4, s += 12, d += 16) {
    // With source bytes 01 to 0C, w0 is 04030201, w1 08070605 and w2 0C0B0A09, giving pixels
    // 030201, 060504, 090807 and 0C0B0A. Exactly twelve bytes are read, so the step stays inside
    // the row.
    const uint32_t w0 = LoadU32(s), w1 = LoadU32(s + 4), w2 = LoadU32(s + 8);
    StoreU32(d, w0 & 0xFFFFFFu);
    StoreU32(d + 4, (w0 >> 24) | ((w1 & 0xFFFFu) << 8));
    StoreU32(d + 8, (w1 >> 16) | ((w2 & 0xFFu) << 16));
    StoreU32(d + 12, w2 >> 8);
  }
  for (; n != 0; --n, s += 3, d += 4) StoreU32(d, Stored24::Load(s));
}

// 32-bit pixels to 24 bits four at a time: four words in, three out.
void Pack32To24Row(uint8_t* d, const uint8_t* s, uint32_t, uint32_t n, const BlitContext&) {
  for (; n >= 4; n -= 4, s += 16, d += 12) {
    const uint32_t p0 = LoadU32(s), p1 = LoadU32(s + 4), p2 = LoadU32(s + 8), p3 = LoadU32(s + 12);
    // Each source's top byte is dropped, by a mask or by the shift. If p1 is 00665544, its 44 ends
    // this word and its 6655 begins the next.
    StoreU32(d, (p0 & 0xFFFFFFu) | (p1 << 24));
    StoreU32(d + 4, ((p1 >> 8) & 0xFFFFu) | (p2 << 16));
    StoreU32(d + 8, ((p2 >> 16) & 0xFFu) | (p3 << 8));
  }
  for (; n != 0; --n, s += 4, d += 3) Stored24::Store(d, LoadU32(s));
}

template <uint32_t kBytes>
void Copy(const BlitRows& rows, const BlitContext& context) {
  EachRow<CopyRow<kBytes>>(rows, context);
}

template <class Dst, class Src>
void Lookup(const BlitRows& rows, const BlitContext& context) {
  EachRow<LookupRow<Dst, Src>>(rows, context);
}

template <class Dst, class Src>
void Convert(const BlitRows& rows, const BlitContext& context) {
  EachRow<ConvertRow<Dst, Src>>(rows, context);
}

template <class Src>
void NearestIndex(const BlitRows& rows, const BlitContext& context) {
  EachRow<NearestIndexRow<Src>>(rows, context);
}

// Five destinations by seven sources, one row per pair. Equal 8-bit formats copy indexes
// unchanged, without consulting the lookup.
constexpr KernelRow kPlainRows[] = {
    {kFormat8, kFormat1, Lookup<Stored8, Indexed1>},
    {kFormat8, kFormat4, Lookup<Stored8, Indexed4>},
    {kFormat8, kFormat8, Copy<1>},
    {kFormat8, kFormat555, NearestIndex<Rgb555>},
    {kFormat8, kFormat565, NearestIndex<Rgb565>},
    {kFormat8, kFormat24, NearestIndex<Rgb888>},
    {kFormat8, kFormat32, NearestIndex<Rgb8888>},
    {kFormat555, kFormat1, Lookup<Stored16, Indexed1>},
    {kFormat555, kFormat4, Lookup<Stored16, Indexed4>},
    {kFormat555, kFormat8, Lookup<Stored16, Indexed8>},
    {kFormat555, kFormat555, Copy<2>},
    {kFormat555, kFormat565, Convert<Rgb555, Rgb565>},
    {kFormat555, kFormat24, Convert<Rgb555, Rgb888>},
    {kFormat555, kFormat32, Convert<Rgb555, Rgb8888>},
    {kFormat565, kFormat1, Lookup<Stored16, Indexed1>},
    {kFormat565, kFormat4, Lookup<Stored16, Indexed4>},
    {kFormat565, kFormat8, Lookup<Stored16, Indexed8>},
    {kFormat565, kFormat555, Convert<Rgb565, Rgb555>},
    {kFormat565, kFormat565, Copy<2>},
    {kFormat565, kFormat24, Convert<Rgb565, Rgb888>},
    {kFormat565, kFormat32, Convert<Rgb565, Rgb8888>},
    {kFormat24, kFormat1, Lookup<Stored24, Indexed1>},
    {kFormat24, kFormat4, Lookup<Stored24, Indexed4>},
    {kFormat24, kFormat8, Lookup<Stored24, Indexed8>},
    {kFormat24, kFormat555, Convert<Rgb888, Rgb555>},
    {kFormat24, kFormat565, Convert<Rgb888, Rgb565>},
    {kFormat24, kFormat24, Copy<3>},
    {kFormat24, kFormat32, EachRow<Pack32To24Row>},
    {kFormat32, kFormat1, Lookup<Stored32, Indexed1>},
    {kFormat32, kFormat4, Lookup<Stored32, Indexed4>},
    {kFormat32, kFormat8, Lookup<Stored32, Indexed8>},
    {kFormat32, kFormat555, Convert<Rgb8888, Rgb555>},
    {kFormat32, kFormat565, Convert<Rgb8888, Rgb565>},
    {kFormat32, kFormat24, EachRow<Unpack24To32Row>},
    {kFormat32, kFormat32, Copy<4>},
};

}  // namespace

KernelRows PlainKernelRows() { return KernelRows{kPlainRows, sizeof kPlainRows / sizeof kPlainRows[0]}; }

// NearestRowLookup calls the result without a null test, so the 8-bit destination must keep a row
// for each source it passes.
BlitKernel PlainBlitKernel(PixelFormat dst, PixelFormat src) {
  for (const KernelRow& row : kPlainRows) {
    if (row.dst == dst && row.src == src) return row.kernel;
  }
  return nullptr;
}
