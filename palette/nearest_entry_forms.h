// The nearest-entry search over a table of 4-byte entries: the plain loop,
// which is the reference, and an SSE2 form that gives the same answers. The
// module chooses between them once, by CPUID (NearestColourTableIndex).
#pragma once

#include <cstdint>
#include <emmintrin.h>

#include "dc/palette_object.h"

namespace nearest_entry {

inline uint32_t AbsDiff(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

inline uint32_t Distance(const uint8_t* entry, uint32_t colour) {
  return AbsDiff(entry[0], colour & 0xFFu) + AbsDiff(entry[1], (colour >> 8) & 0xFFu) +
         AbsDiff(entry[2], (colour >> 16) & 0xFFu);
}

inline uint32_t ClampEntries(uint32_t entries) {
  return entries < kPaletteSlots ? entries : kPaletteSlots;
}

// Four entries per step. psadbw sums the absolute differences of each 8-byte
// half, so two masks split every half into its two entries: the even one and
// the odd one. Each lane's key is distance << 8 | index; the smallest key is
// the nearest entry with ties going to the lowest index.
inline __attribute__((target("sse2"), force_align_arg_pointer)) uint32_t NearestSse2(
    uint32_t colour, const void* table, uint32_t entries) {
  const auto* bytes = static_cast<const uint8_t*>(table);
  entries = ClampEntries(entries);
  const __m128i evenMask = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
  const __m128i oddMask = _mm_set_epi32(0x00FFFFFF, 0, 0x00FFFFFF, 0);
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour & 0x00FFFFFFu));
  const __m128i wantedEven = _mm_and_si128(wanted, evenMask);
  const __m128i wantedOdd = _mm_and_si128(wanted, oddMask);
  const __m128i zero = _mm_setzero_si128();
  const __m128i step = _mm_set1_epi32(4);
  __m128i index = _mm_set_epi32(3, 2, 1, 0);
  __m128i best = _mm_set1_epi32(0x7FFFFFFF);
  uint32_t i = 0;
  bool exact = false;
  for (; i + 4 <= entries; i += 4) {
    const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 4 * i));
    const __m128i even = _mm_sad_epu8(_mm_and_si128(e, evenMask), wantedEven);
    const __m128i odd = _mm_sad_epu8(_mm_and_si128(e, oddMask), wantedOdd);
    const __m128i distance = _mm_or_si128(even, _mm_slli_epi64(odd, 32));
    const __m128i key = _mm_or_si128(_mm_slli_epi32(distance, 8), index);
    const __m128i less = _mm_cmplt_epi32(key, best);
    best = _mm_or_si128(_mm_and_si128(less, key), _mm_andnot_si128(less, best));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(distance, zero)) != 0) {
      exact = true;
      break;
    }
    index = _mm_add_epi32(index, step);
  }
  uint32_t lanes[4];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), best);
  uint32_t bestKey = lanes[0];
  for (uint32_t k = 1; k < 4; ++k) bestKey = lanes[k] < bestKey ? lanes[k] : bestKey;
  for (; !exact && i < entries; ++i) {
    const uint32_t d = Distance(bytes + 4 * i, colour);
    const uint32_t key = (d << 8) | i;
    if (key < bestKey) bestKey = key;
    exact = d == 0;
  }
  return entries == 0 ? 0u : bestKey & 0xFFu;
}

}  // namespace nearest_entry

inline uint32_t NearestColourTableIndexPlain(uint32_t colour, const void* table, uint32_t entries) {
  const auto* bytes = static_cast<const uint8_t*>(table);
  entries = nearest_entry::ClampEntries(entries);
  uint32_t best = 0xFFFFFFFFu;
  uint32_t result = 0;
  for (uint32_t i = 0; i < entries; ++i) {
    const uint32_t d = nearest_entry::Distance(bytes + 4 * i, colour);
    if (d < best) {
      best = d;
      result = i;
      if (d == 0) break;
    }
  }
  return result;
}

