// SSE2 forms of the kernels that pay for it. Each writes the same bytes as
// its plain form.
#include "palette/search/nearest_map.h"
#include "raster/kernels/blit_kernels.h"
#include "raster/formats/pixel_formats.h"
#include "runtime/wide_vectors.h"

namespace {

// Moves of one row of `bytes` bytes, one per range of row sizes. A row
// never overlaps its source.
WIDE_INLINE void MoveByte(uint8_t* d, const uint8_t* s, uint32_t) { *d = *s; }

// Rows of one to two words: the first word and the last, which overlap
// unless the row is two words exactly. Bytes moved twice receive the same
// value both times.
template <typename Word>
WIDE_INLINE void MoveTwoWords(uint8_t* d, const uint8_t* s, uint32_t bytes) {
  Word head, tail;
  __builtin_memcpy(&head, s, sizeof(Word));
  __builtin_memcpy(&tail, s + bytes - sizeof(Word), sizeof(Word));
  __builtin_memcpy(d, &head, sizeof(Word));
  __builtin_memcpy(d + bytes - sizeof(Word), &tail, sizeof(Word));
}

// Rows under 16 bytes.
WIDE_INLINE void MoveShort(uint8_t* d, const uint8_t* s, uint32_t bytes) {
  if (bytes >= 8) return MoveTwoWords<uint64_t>(d, s, bytes);
  if (bytes >= 4) return MoveTwoWords<uint32_t>(d, s, bytes);
  if (bytes >= 2) return MoveTwoWords<uint16_t>(d, s, bytes);
  if (bytes == 1) MoveByte(d, s, bytes);
}

// Over 32 bytes, on rows that lie a multiple of 4 KiB apart: the first 16
// bytes unaligned, then 16-byte stores aligned on the destination, then
// what is left of the last 16-byte block in smaller moves, so that no store
// but the first crosses a cache line. There every row's lines fall in the
// same sets of the first-level cache and its loads alias the last row's
// stores, and this move, in this walk, measured faster than the pieces
// below (a frame 1024 pixels wide at 32 bits).
WIDE_INLINE void MoveAliasedRow(uint8_t* d, const uint8_t* s, uint32_t bytes) {
  const uint32_t head = (16u - (reinterpret_cast<uintptr_t>(d) & 15u)) & 15u;
  uint8_t* const end = d + bytes;
  StoreUnaligned(d, LoadUnaligned(s));
  d += head;
  s += head;
  for (; d + 64 <= end; d += 64, s += 64) {
    const Vec128 a = LoadUnaligned(s), b = LoadUnaligned(s + 16);
    const Vec128 c = LoadUnaligned(s + 32), e = LoadUnaligned(s + 48);
    StoreAligned(d, a);
    StoreAligned(d + 16, b);
    StoreAligned(d + 32, c);
    StoreAligned(d + 48, e);
  }
  for (; d + 16 <= end; d += 16, s += 16) StoreAligned(d, LoadUnaligned(s));
  MoveShort(d, s, static_cast<uint32_t>(end - d));
}

// Rows over 32 bytes are reached through the destination alone: the
// source of a byte lies `offset` bytes from it (an address difference,
// wrapping round), which spares a register on i386.
WIDE_INLINE const uint8_t* SourceOf(const uint8_t* d, uintptr_t offset) {
  return reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(d) + offset);
}

// One piece of Word's size, and the step past it.
template <typename Word>
WIDE_INLINE void MovePiece(uint8_t*& d, uintptr_t offset) {
  Word w;
  __builtin_memcpy(&w, SourceOf(d, offset), sizeof(Word));
  __builtin_memcpy(d, &w, sizeof(Word));
  d += sizeof(Word);
}

// The pieces of 1, 2, 4 and 8 bytes whose sizes add up to `bytes` (under
// 16), smallest first or largest first: each lands aligned on its own size
// when the first lands aligned on 16 bytes or ends there. Rows whose every
// address and size is a whole number of words (kWords) have no pieces
// under a word.
template <bool kSmallestFirst, bool kWords>
WIDE_INLINE void MovePieces(uint8_t*& d, uintptr_t offset, uint32_t bytes) {
  if (kSmallestFirst) {
    if (!kWords && (bytes & 1u)) MovePiece<uint8_t>(d, offset);
    if (!kWords && (bytes & 2u)) MovePiece<uint16_t>(d, offset);
    if (bytes & 4u) MovePiece<uint32_t>(d, offset);
    if (bytes & 8u) MovePiece<uint64_t>(d, offset);
  } else {
    if (bytes & 8u) MovePiece<uint64_t>(d, offset);
    if (bytes & 4u) MovePiece<uint32_t>(d, offset);
    if (!kWords && (bytes & 2u)) MovePiece<uint16_t>(d, offset);
    if (!kWords && (bytes & 1u)) MovePiece<uint8_t>(d, offset);
  }
}

// Over 32 bytes: pieces up to the first 16-byte boundary of the
// destination, 16-byte stores aligned there, four a step, then two, one
// and pieces for the rest. No store crosses a cache line and none writes a
// byte twice, and a row of cached lines takes few instructions besides its
// moves.
template <void (*kStore)(uint8_t*, Vec128), bool kWords>
WIDE_INLINE void MoveLong(uint8_t* d, uintptr_t offset, uint32_t bytes) {
  const uint32_t head = (0u - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(d))) & 15u;
  MovePieces<true, kWords>(d, offset, head);
  uint32_t left = bytes - head;
  for (; left >= 64; left -= 64, d += 64) {
    const Vec128 a = LoadUnaligned(SourceOf(d, offset)), b = LoadUnaligned(SourceOf(d + 16, offset));
    const Vec128 c = LoadUnaligned(SourceOf(d + 32, offset)), e = LoadUnaligned(SourceOf(d + 48, offset));
    kStore(d, a);
    kStore(d + 16, b);
    kStore(d + 32, c);
    kStore(d + 48, e);
  }
  if (left & 32u) {
    const Vec128 a = LoadUnaligned(SourceOf(d, offset)), b = LoadUnaligned(SourceOf(d + 16, offset));
    kStore(d, a);
    kStore(d + 16, b);
    d += 32;
  }
  if (left & 16u) {
    kStore(d, LoadUnaligned(SourceOf(d, offset)));
    d += 16;
  }
  MovePieces<false, kWords>(d, offset, left & 15u);
}

// Long rows go to the processor's string move, which on current processors
// moves whole cache lines; rows never overlap here.
WIDE_INLINE void MoveString(uint8_t* d, uintptr_t offset, uint32_t bytes) {
  const uint8_t* s = SourceOf(d, offset);
  __asm__ volatile("rep movsb"
                   : "+D"(d), "+S"(s), "+c"(bytes)
                   :
                   : "memory");
}

// Every row of a block with one row move, inlined into the walk.
template <void (*kMove)(uint8_t*, const uint8_t*, uint32_t)>
WIDE_INLINE void MoveRows(const BlitRows& rows, uint32_t bytes) {
  uint8_t* d = rows.dst;
  const uint8_t* s = rows.src;
  for (uint32_t left = rows.rows; left != 0; --left) {
    kMove(d, s, bytes);
    if (left > 1) {
      d += rows.dstAdvance;
      s += rows.srcAdvance;
    }
  }
}

// Every row of a block over 32 bytes with one row move, out of line so
// that a block of short rows pays for none of this. The walk keeps its row
// address and the source's offset from it in registers: an address kept in
// memory would make each row wait for the last one's store of it.
template <void (*kMove)(uint8_t*, uintptr_t, uint32_t)>
WIDE __attribute__((noinline)) void MoveLongRowsWith(const BlitRows& rows, uint32_t bytes) {
  uint8_t* d = rows.dst;
  uintptr_t offset = reinterpret_cast<uintptr_t>(rows.src) - reinterpret_cast<uintptr_t>(d);
  const uintptr_t offsetStep = static_cast<uintptr_t>(rows.srcAdvance - rows.dstAdvance);
  for (uint32_t left = rows.rows; left != 0; --left) {
    kMove(d, offset, bytes);
    if (left > 1) {
      d += rows.dstAdvance;
      offset += offsetStep;
    }
  }
}

// Rows over 32 bytes. A copy whose destination exceeds the last-level
// cache would only push out what is there, so it is written around the
// cache. Rows a multiple of 4 KiB apart move as MoveAliasedRow says; the
// others in pieces, without the tests for pieces under a word where every
// address and the size are whole words, as on 32-bit surfaces.
WIDE __attribute__((noinline)) void MoveLongRows(const BlitRows& rows, uint32_t bytes) {
  if (StoresAroundCache(bytes, rows.rows)) {
    MoveLongRowsWith<MoveLong<StoreStreaming, false>>(rows, bytes);
    StreamFence();
    return;
  }
  if (bytes >= 2048) return MoveLongRowsWith<MoveString>(rows, bytes);
  if (((rows.dstAdvance | rows.srcAdvance) & 4095) == 0) return MoveRows<MoveAliasedRow>(rows, bytes);
  const uintptr_t words = reinterpret_cast<uintptr_t>(rows.dst) | reinterpret_cast<uintptr_t>(rows.src) |
                          static_cast<uintptr_t>(rows.dstAdvance) | static_cast<uintptr_t>(rows.srcAdvance) |
                          bytes;
  if ((words & 3u) == 0) return MoveLongRowsWith<MoveLong<StoreAligned, true>>(rows, bytes);
  MoveLongRowsWith<MoveLong<StoreAligned, false>>(rows, bytes);
}

// Equal formats: the row size picks the row move once per block.
template <uint32_t kBytes>
WIDE void WideCopy(const BlitRows& rows, const BlitContext&) {
  const uint32_t bytes = rows.count * kBytes;
  if (bytes > 32) return MoveLongRows(rows, bytes);
  if (bytes >= 16) return MoveRows<MoveTwoWords<Vec128>>(rows, bytes);
  if (bytes >= 8) return MoveRows<MoveTwoWords<uint64_t>>(rows, bytes);
  if (bytes >= 4) return MoveRows<MoveTwoWords<uint32_t>>(rows, bytes);
  if (bytes >= 2) return MoveRows<MoveTwoWords<uint16_t>>(rows, bytes);
  if (bytes == 1) MoveRows<MoveByte>(rows, bytes);
}

// Lanes k to k + 3 of a and b, interleaved: ak bk ak+1 bk+1 ...
template <int k>
WIDE inline VecU16x8 Interleave(VecU16x8 a, VecU16x8 b) {
#if defined(__clang__)
  return __builtin_shufflevector(a, b, k, k + 8, k + 1, k + 9, k + 2, k + 10, k + 3, k + 11);
#else
  return __builtin_shuffle(a, b, VecU16x8{k, k + 8, k + 1, k + 9, k + 2, k + 10, k + 3, k + 11});
#endif
}

WIDE inline VecU16x8 InterleaveLow(VecU16x8 a, VecU16x8 b) { return Interleave<0>(a, b); }

WIDE inline VecU16x8 InterleaveHigh(VecU16x8 a, VecU16x8 b) { return Interleave<4>(a, b); }

// 5-6-5 or 5-5-5 words to 32-bit colours, eight at a time; each field is
// expanded with its half step as ExpandRgb565 and ExpandRgb555 do.
template <bool kSixBitGreen>
WIDE void WideExpandTo32Row(uint8_t* d, const uint8_t* s, uint32_t,
                            uint32_t n, const BlitContext&) {
  for (; n >= 8; n -= 8, s += 16, d += 32) {
    const VecU16x8 p = reinterpret_cast<VecU16x8>(LoadUnaligned(s));
    VecU16x8 red, green, blue;
    if (kSixBitGreen) {
      red = ((p >> 8) & 0xF8) + 4;
      green = ((p >> 3) & 0xFC) + 2;
    } else {
      red = ((p >> 7) & 0xF8) + 4;
      green = ((p >> 2) & 0xF8) + 4;
    }
    blue = ((p << 3) & 0xF8) + 4;
    const VecU16x8 low = blue | (green << 8);
    const VecU16x8 first = InterleaveLow(low, red);
    const VecU16x8 second = InterleaveHigh(low, red);
    StoreUnaligned(d, reinterpret_cast<Vec128>(first));
    StoreUnaligned(d + 16, reinterpret_cast<Vec128>(second));
  }
  for (; n != 0; --n, s += 2, d += 4) {
    const uint32_t p = LoadU16(s);
    StoreU32(d, kSixBitGreen ? ExpandRgb565(p) : ExpandRgb555(p));
  }
}

// 5-6-5 or 5-5-5 words to 24-bit pixels: eight colours expanded as above,
// then laid three bytes apart with 32-bit stores.
template <bool kSixBitGreen>
WIDE void WideExpandTo24Row(uint8_t* d, const uint8_t* s, uint32_t,
                            uint32_t n, const BlitContext&) {
  for (; n >= 8; n -= 8, s += 16, d += 24) {
    const VecU16x8 p = reinterpret_cast<VecU16x8>(LoadUnaligned(s));
    VecU16x8 red, green;
    if (kSixBitGreen) {
      red = ((p >> 8) & 0xF8) + 4;
      green = ((p >> 3) & 0xFC) + 2;
    } else {
      red = ((p >> 7) & 0xF8) + 4;
      green = ((p >> 2) & 0xF8) + 4;
    }
    const VecU16x8 blue = ((p << 3) & 0xF8) + 4;
    const VecU16x8 low = blue | (green << 8);
    const VecU32x4 first = reinterpret_cast<VecU32x4>(
        InterleaveLow(low, red));
    const VecU32x4 second = reinterpret_cast<VecU32x4>(
        InterleaveHigh(low, red));
    StoreU32(d, first[0] | (first[1] << 24));
    StoreU32(d + 4, (first[1] >> 8) | (first[2] << 16));
    StoreU32(d + 8, (first[2] >> 16) | (first[3] << 8));
    StoreU32(d + 12, second[0] | (second[1] << 24));
    StoreU32(d + 16, (second[1] >> 8) | (second[2] << 16));
    StoreU32(d + 20, (second[2] >> 16) | (second[3] << 8));
  }
  for (; n != 0; --n, s += 2, d += 3) {
    const uint32_t p = LoadU16(s);
    Stored24::Store(d, kSixBitGreen ? ExpandRgb565(p) : ExpandRgb555(p));
  }
}

// Eight 32-bit colours to 5-6-5 or 5-5-5 words, as PackRgb565 and
// PackRgb555 do. Green is kept where it lies (bits 10-15 or 11-15); one
// multiply-add moves the top five bits of blue (low half of each lane) and of
// red (high half) to just below and just above it, and one shift brings the
// three fields down to bit 0. The words are then packed with the signed
// pack, moved into its range and back.
template <bool kSixBitGreen>
WIDE_INLINE Vec128 PackEight(VecU32x4 a, VecU32x4 b) {
  constexpr uint32_t kGreen = kSixBitGreen ? 0xFC00u : 0xF800u;
  constexpr int kShift = kSixBitGreen ? 5 : 6;
  const VecS16x8 scale = kSixBitGreen ? VecS16x8{4, 8192, 4, 8192, 4, 8192, 4, 8192}
                                      : VecS16x8{8, 8192, 8, 8192, 8, 8192, 8, 8192};
  const VecU32x4 redBlueA = reinterpret_cast<VecU32x4>(
      __builtin_ia32_pmaddwd128(reinterpret_cast<VecS16x8>(a & 0x00F800F8u), scale));
  const VecU32x4 redBlueB = reinterpret_cast<VecU32x4>(
      __builtin_ia32_pmaddwd128(reinterpret_cast<VecS16x8>(b & 0x00F800F8u), scale));
  const VecS32x4 pa = reinterpret_cast<VecS32x4>((redBlueA | (a & kGreen)) >> kShift);
  const VecS32x4 pb = reinterpret_cast<VecS32x4>((redBlueB | (b & kGreen)) >> kShift);
  const VecS32x4 bias = {0x8000, 0x8000, 0x8000, 0x8000};
  return reinterpret_cast<Vec128>(
      reinterpret_cast<VecU16x8>(__builtin_ia32_packssdw128(pa - bias, pb - bias)) ^ 0x8000);
}

template <bool kSixBitGreen>
WIDE_INLINE Vec128 PackEightAt(const uint8_t* first, const uint8_t* second) {
  return PackEight<kSixBitGreen>(reinterpret_cast<VecU32x4>(LoadUnaligned(first)),
                                 reinterpret_cast<VecU32x4>(LoadUnaligned(second)));
}

// Rows of eight pixels and more end with the last eight, which may overlap
// the ones before; rows of four to seven are the first four and the last
// four packed together. Words written twice receive the same value. With
// kReadAhead the source is asked for a kilobyte ahead of the pixels packed.
template <bool kSixBitGreen, bool kReadAhead>
WIDE void WidePackFrom32Row(uint8_t* d, const uint8_t* s, uint32_t,
                            uint32_t n, const BlitContext&) {
  if (n < 4) {
    for (; n != 0; --n, s += 4, d += 2) {
      const uint32_t c = LoadU32(s);
      StoreU16(d, kSixBitGreen ? PackRgb565(c) : PackRgb555(c));
    }
    return;
  }
  if (n < 8) {
    const VecU64x2 words = reinterpret_cast<VecU64x2>(
        PackEightAt<kSixBitGreen>(s, s + 4 * (n - 4)));
    StoreU64(d, words[0]);
    StoreU64(d + 2 * (n - 4), words[1]);
    return;
  }
  const uint8_t* lastSource = s + 4 * (n - 8);
  uint8_t* lastWords = d + 2 * (n - 8);
  for (; n >= 8; n -= 8, s += 32, d += 16) {
    if (kReadAhead) __builtin_prefetch(s + 1024, 0, 0);
    StoreUnaligned(d, PackEightAt<kSixBitGreen>(s, s + 16));
  }
  if (n != 0) {
    StoreUnaligned(lastWords, PackEightAt<kSixBitGreen>(lastSource, lastSource + 16));
  }
}

// A conversion whose source and destination together exceed the last-level
// cache streams from memory, where asking for the source ahead keeps the
// loads from waiting; a smaller one would only pay for the requests.
template <bool kSixBitGreen>
WIDE void WidePackFrom32(const BlitRows& rows, const BlitContext& context) {
  if (StoresAroundCache(static_cast<uint64_t>(rows.count) * 6u, rows.rows)) {
    EachRow<WidePackFrom32Row<kSixBitGreen, true>>(rows, context);
  } else {
    EachRow<WidePackFrom32Row<kSixBitGreen, false>>(rows, context);
  }
}

// 8-bit indexes through the lookup, four indexes read at once.
template <class Dst>
WIDE void WideLookup8Row(uint8_t* d, const uint8_t* s, uint32_t,
                         uint32_t n, const BlitContext& context) {
  const uint32_t* lookup = context.lookup;
  for (; n >= 4; n -= 4, s += 4, d += 4 * Dst::kBytes) {
    const uint32_t four = LoadU32(s);
    const uint32_t a = lookup[four & 0xFFu], b = lookup[(four >> 8) & 0xFFu];
    const uint32_t c = lookup[(four >> 16) & 0xFFu], e = lookup[four >> 24];
    if (Dst::kBytes == 2) {
      StoreU32(d, (a & 0xFFFFu) | (b << 16));
      StoreU32(d + 4, (c & 0xFFFFu) | (e << 16));
    } else {
      Dst::Store(d, a);
      Dst::Store(d + Dst::kBytes, b);
      Dst::Store(d + 2 * Dst::kBytes, c);
      Dst::Store(d + 3 * Dst::kBytes, e);
    }
  }
  for (; n != 0; --n, ++s, d += Dst::kBytes) Dst::Store(d, lookup[*s]);
}

// 8-bit indexes to 32-bit pixels, eight a step: four indexes read at once,
// and their four pixels stored at once.
WIDE_INLINE VecU32x4 FourLookedUp(const uint32_t* lookup, uint32_t four) {
  return VecU32x4{lookup[four & 0xFFu], lookup[(four >> 8) & 0xFFu], lookup[(four >> 16) & 0xFFu],
                  lookup[four >> 24]};
}

WIDE void WideLookup8To32Row(uint8_t* d, const uint8_t* s, uint32_t, uint32_t n, const BlitContext& context) {
  const uint32_t* lookup = context.lookup;
  for (; n >= 8; n -= 8, s += 8, d += 32) {
    StoreUnaligned(d, reinterpret_cast<Vec128>(FourLookedUp(lookup, LoadU32(s))));
    StoreUnaligned(d + 16, reinterpret_cast<Vec128>(FourLookedUp(lookup, LoadU32(s + 4))));
  }
  for (; n != 0; --n, ++s, d += 4) StoreU32(d, lookup[*s]);
}

// 1-bit pixels to 32 bits, a source byte (eight pixels) at a time: each bit
// becomes a lane mask that picks the background or the text pixel.
WIDE void WideMonoTo32Row(uint8_t* d, const uint8_t* s, uint32_t bit,
                          uint32_t n, const BlitContext& context) {
  const VecU32x4 zero = context.lookup[0] + VecU32x4{};
  const VecU32x4 one = context.lookup[1] + VecU32x4{};
  const VecU32x4 highBits = {0x80, 0x40, 0x20, 0x10};
  const VecU32x4 lowBits = {0x08, 0x04, 0x02, 0x01};
  for (; bit != 0 && n != 0; --n, d += 4) {
    StoreU32(d, context.lookup[(*s >> (7 - bit)) & 1u]);
    if (++bit == 8) {
      bit = 0;
      ++s;
    }
  }
  for (; n >= 8; n -= 8, ++s, d += 32) {
    const VecU32x4 byte = *s + VecU32x4{};
    const VecU32x4 high = reinterpret_cast<VecU32x4>((byte & highBits) != 0);
    const VecU32x4 low = reinterpret_cast<VecU32x4>((byte & lowBits) != 0);
    StoreUnaligned(d, reinterpret_cast<Vec128>((one & high) | (zero & ~high)));
    StoreUnaligned(d + 16, reinterpret_cast<Vec128>((one & low) | (zero & ~low)));
  }
  for (uint32_t b = 0; n != 0; --n, ++b, d += 4) StoreU32(d, context.lookup[(*s >> (7 - b)) & 1u]);
}

// 1-bit pixels to 8 bits, two source bytes (sixteen pixels) at a time.
WIDE void WideMonoTo8Row(uint8_t* d, const uint8_t* s, uint32_t bit,
                         uint32_t n, const BlitContext& context) {
  const uint8_t zeroByte = static_cast<uint8_t>(context.lookup[0]);
  const uint8_t oneByte = static_cast<uint8_t>(context.lookup[1]);
  const VecU8x16 zero = zeroByte + VecU8x16{};
  const VecU8x16 one = oneByte + VecU8x16{};
  const VecU8x16 bits = {0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1, 0x80, 0x40, 0x20, 0x10, 8, 4, 2, 1};
  for (; bit != 0 && n != 0; --n, ++d) {
    *d = ((*s >> (7 - bit)) & 1u) ? oneByte : zeroByte;
    if (++bit == 8) {
      bit = 0;
      ++s;
    }
  }
  for (; n >= 16; n -= 16, s += 2, d += 16) {
    const VecU8x16 pair = {s[0], s[0], s[0], s[0], s[0], s[0], s[0], s[0],
                           s[1], s[1], s[1], s[1], s[1], s[1], s[1], s[1]};
    const VecU8x16 set = reinterpret_cast<VecU8x16>((pair & bits) != 0);
    StoreUnaligned(d, reinterpret_cast<Vec128>((one & set) | (zero & ~set)));
  }
  for (uint32_t b = 0; n != 0; --n, ++d) {
    *d = ((*s >> (7 - b)) & 1u) ? oneByte : zeroByte;
    if (++b == 8) {
      b = 0;
      ++s;
    }
  }
}

// Four 24-bit pixels from the 14 bytes at s as four 32-bit lanes, the fourth
// byte of each lane zero: two pixels in each 64-bit half, the second shifted
// up a byte.
WIDE inline VecU32x4 Spread24(const uint8_t* s) {
  const VecU64x2 halves = {LoadU64(s), LoadU64(s + 6)};
  return reinterpret_cast<VecU32x4>((halves & 0xFFFFFFu) | ((halves << 8) & 0x00FFFFFF00000000u));
}

// The addresses of the cell entries of four colours (NearestCell added to
// the map's table; a pointer is 32 bits) and their offsets in their blocks
// (NearestCellOffset). The multiply-add takes byte 0's field from the low
// half of each lane and byte 2's from the high half; byte 1's is shifted
// into place.
static_assert(sizeof(void*) == 4, "lanes hold addresses");

WIDE inline VecU32x4 CellAddresses(VecU32x4 c, VecU32x4 cells) {
  const VecS16x8 outer = reinterpret_cast<VecS16x8>(reinterpret_cast<VecU16x8>(c & 0x00F800F8u) >> 3);
  const VecS16x8 weights = {4, 4096, 4, 4096, 4, 4096, 4, 4096};
  return (reinterpret_cast<VecU32x4>(__builtin_ia32_pmaddwd128(outer, weights)) |
          ((c & 0xF800u) >> 4)) +
         cells;
}

WIDE inline VecU32x4 CellOffsets(VecU32x4 c) {
  const VecS16x8 outer = reinterpret_cast<VecS16x8>(c & 0x00070007u);
  const VecS16x8 weights = {64, 1, 64, 1, 64, 1, 64, 1};
  return reinterpret_cast<VecU32x4>(__builtin_ia32_pmaddwd128(outer, weights)) | ((c & 0x0700u) >> 5);
}

template <class Src>
WIDE inline VecU32x4 FourColours(const uint8_t* s) {
  return Src::kBytes == 3 ? Spread24(s) : reinterpret_cast<VecU32x4>(LoadUnaligned(s));
}

// Four pixels' answers from their cell entries' addresses and offsets.
WIDE_INLINE void FourAnswers(uint8_t* d, VecU32x4 entries, VecU32x4 offsets, const NearestLookup& lookup) {
  d[0] = NearestAnswerAt(lookup, entries[0], offsets[0]);
  d[1] = NearestAnswerAt(lookup, entries[1], offsets[1]);
  d[2] = NearestAnswerAt(lookup, entries[2], offsets[2]);
  d[3] = NearestAnswerAt(lookup, entries[3], offsets[3]);
}

// Direct colours to an 8-bit destination through its table's map, eight
// pixels a step (their entries and offsets first, then each one's two
// loads), the rest of a row singly.
template <class Src>
WIDE void WideNearestIndexRow(uint8_t* d, const uint8_t* s, uint32_t bit, uint32_t n,
                              const BlitContext& context) {
  NearestLookup lookup;
  if (!NearestRowLookup(d, s, bit, n, Src::kBytes == 3 ? kFormat24 : kFormat32, context, &lookup)) return;
  const VecU32x4 cells = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lookup.cells)) + VecU32x4{};
  // Four 24-bit pixels are read as 14 bytes, so a row's last one goes singly.
  const uint32_t tail = Src::kBytes == 3 ? 1u : 0u;
  for (; n >= 8 + tail; n -= 8, s += 8 * Src::kBytes, d += 8) {
    const VecU32x4 first = FourColours<Src>(s);
    const VecU32x4 second = FourColours<Src>(s + 4 * Src::kBytes);
    const VecU32x4 entries[2] = {CellAddresses(first, cells), CellAddresses(second, cells)};
    const VecU32x4 offsets[2] = {CellOffsets(first), CellOffsets(second)};
    FourAnswers(d, entries[0], offsets[0], lookup);
    FourAnswers(d + 4, entries[1], offsets[1], lookup);
  }
  for (; n != 0; --n, s += Src::kBytes, ++d) *d = LookedUpIndex(lookup, Src::ToColour(Src::Load(s)));
}

constexpr KernelRow kSse2Rows[] = {
    {kFormat8, kFormat1, EachRow<WideMonoTo8Row>},
    {kFormat8, kFormat8, WideCopy<1>},
    {kFormat8, kFormat24, EachRow<WideNearestIndexRow<Rgb888>>},
    {kFormat8, kFormat32, EachRow<WideNearestIndexRow<Rgb8888>>},
    {kFormat555, kFormat8, EachRow<WideLookup8Row<Stored16>>},
    {kFormat555, kFormat555, WideCopy<2>},
    {kFormat555, kFormat32, WidePackFrom32<false>},
    {kFormat565, kFormat8, EachRow<WideLookup8Row<Stored16>>},
    {kFormat565, kFormat565, WideCopy<2>},
    {kFormat565, kFormat32, WidePackFrom32<true>},
    {kFormat24, kFormat8, EachRow<WideLookup8Row<Stored24>>},
    {kFormat24, kFormat555, EachRow<WideExpandTo24Row<false>>},
    {kFormat24, kFormat565, EachRow<WideExpandTo24Row<true>>},
    {kFormat24, kFormat24, WideCopy<3>},
    {kFormat32, kFormat1, EachRow<WideMonoTo32Row>},
    {kFormat32, kFormat8, EachRow<WideLookup8To32Row>},
    {kFormat32, kFormat555, EachRow<WideExpandTo32Row<false>>},
    {kFormat32, kFormat565, EachRow<WideExpandTo32Row<true>>},
    {kFormat32, kFormat32, WideCopy<4>},
};

}  // namespace

KernelRows Sse2KernelRows() { return KernelRows{kSse2Rows, sizeof kSse2Rows / sizeof kSse2Rows[0]}; }
