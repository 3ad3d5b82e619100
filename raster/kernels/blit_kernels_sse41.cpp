// SSE4.1 forms of the kernels where its instructions pay over SSE2's (SSSE3's
// byte multiply-add and shuffle, SSE4.1's lane extraction). Each writes the
// same bytes as its plain form.
#include <smmintrin.h>

#include "palette/search/nearest_map.h"
#include "raster/kernels/blit_kernels.h"
#include "raster/formats/pixel_formats.h"
#include "runtime/wide_vectors.h"

namespace {

static_assert(sizeof(void*) == 4, "lanes hold addresses");

// Four colours in 32-bit lanes; four 24-bit pixels are shuffled out of the
// 16 bytes at s, the fourth byte of each lane zero.
template <class Src>
SSE41_INLINE __m128i FourColours(const uint8_t* s) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  if (Src::kBytes == 4) return bytes;
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  return _mm_shuffle_epi8(bytes, spread);
}

// The addresses of four colours' cell entries (NearestCell added to the
// map's table) and their offsets in their blocks (NearestCellOffset), each
// in two multiply-adds: bytes to words, words to the lane. Byte 0's and byte
// 1's fields meet in the low word, byte 2's is the high one.
SSE41_INLINE __m128i CellEntries(__m128i c, __m128i cells) {
  const __m128i fields = _mm_and_si128(_mm_srli_epi32(c, 3), _mm_set1_epi32(0x001F1F1F));
  const __m128i words = _mm_maddubs_epi16(fields, _mm_set1_epi32(0x00012001));     // 1, 32, 1, 0
  return _mm_add_epi32(_mm_madd_epi16(words, _mm_set1_epi32(0x10000004)), cells);  // 4, 4096
}

SSE41_INLINE __m128i CellOffsets(__m128i c) {
  const __m128i fields = _mm_and_si128(c, _mm_set1_epi32(0x00070707));
  const __m128i words = _mm_maddubs_epi16(fields, _mm_set1_epi32(0x00010840));  // 64, 8, 1, 0
  return _mm_madd_epi16(words, _mm_set1_epi32(0x00010001));
}

SSE41_INLINE void FourAnswers(uint8_t* d, __m128i entries, __m128i offsets, const NearestLookup& lookup) {
  d[0] = NearestAnswerAt(lookup, static_cast<uint32_t>(_mm_cvtsi128_si32(entries)),
                         static_cast<uint32_t>(_mm_cvtsi128_si32(offsets)));
  d[1] = NearestAnswerAt(lookup, static_cast<uint32_t>(_mm_extract_epi32(entries, 1)),
                         static_cast<uint32_t>(_mm_extract_epi32(offsets, 1)));
  d[2] = NearestAnswerAt(lookup, static_cast<uint32_t>(_mm_extract_epi32(entries, 2)),
                         static_cast<uint32_t>(_mm_extract_epi32(offsets, 2)));
  d[3] = NearestAnswerAt(lookup, static_cast<uint32_t>(_mm_extract_epi32(entries, 3)),
                         static_cast<uint32_t>(_mm_extract_epi32(offsets, 3)));
}

// Eight pixels' answers: their cell entries and offsets first, then each
// one's two loads.
template <class Src>
SSE41_INLINE void EightAnswers(uint8_t* d, const uint8_t* s, __m128i cells, const NearestLookup& lookup) {
  const __m128i first = FourColours<Src>(s);
  const __m128i second = FourColours<Src>(s + 4 * Src::kBytes);
  const __m128i entries[2] = {CellEntries(first, cells), CellEntries(second, cells)};
  const __m128i offsets[2] = {CellOffsets(first), CellOffsets(second)};
  FourAnswers(d, entries[0], offsets[0], lookup);
  FourAnswers(d + 4, entries[1], offsets[1], lookup);
}

// Direct colours to an 8-bit destination through its table's map, sixteen
// pixels a step, so that the step's own work is shared by more of them; the
// rest of a row singly.
template <class Src>
SSE41 void Sse41NearestIndexRow(uint8_t* d, const uint8_t* s, uint32_t bit, uint32_t n,
                                const BlitContext& context) {
  NearestLookup lookup;
  if (!NearestRowLookup(d, s, bit, n, Src::kBytes == 3 ? kFormat24 : kFormat32, context, &lookup)) return;
  const __m128i cells = _mm_set1_epi32(static_cast<int>(reinterpret_cast<uintptr_t>(lookup.cells)));
  // Four 24-bit pixels are read as 16 bytes, so a row's last two go singly.
  const uint32_t tail = Src::kBytes == 3 ? 2u : 0u;
  for (; n >= 16 + tail; n -= 16, s += 16 * Src::kBytes, d += 16) {
    EightAnswers<Src>(d, s, cells, lookup);
    EightAnswers<Src>(d + 8, s + 8 * Src::kBytes, cells, lookup);
  }
  for (; n != 0; --n, s += Src::kBytes, ++d) *d = LookedUpIndex(lookup, Src::ToColour(Src::Load(s)));
}

constexpr KernelRow kSse41Rows[] = {
    {kFormat8, kFormat24, EachRow<Sse41NearestIndexRow<Rgb888>>},
    {kFormat8, kFormat32, EachRow<Sse41NearestIndexRow<Rgb8888>>},
};

}  // namespace

KernelRows Sse41KernelRows() { return KernelRows{kSse41Rows, sizeof kSse41Rows / sizeof kSse41Rows[0]}; }
