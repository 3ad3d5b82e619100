// The SSE2 form of the nearest-entry search, four entries a step; its answers
// are the plain loop's.
#include "palette/search/nearest_entry_forms.h"
#include "raster/formats/chosen_forms.h"
#include "runtime/wide_vectors.h"

namespace {

// The sum of absolute byte differences within each 8-byte half (psadbw).
WIDE inline VecS64x2 HalfSums(VecS32x4 a, VecS32x4 b) {
  return reinterpret_cast<VecS64x2>(__builtin_ia32_psadbw128(reinterpret_cast<VecS8x16>(a),
                                                             reinterpret_cast<VecS8x16>(b)));
}

}  // namespace

// Four entries per step. The half sums add the absolute differences of each
// 8-byte half, so two masks split every half into its two entries: the even
// one and the odd one. Each lane's key is distance << 8 | index; the smallest
// key is the nearest entry with ties going to the lowest index.
WIDE uint32_t Sse2NearestSearch(uint32_t colour, const void* table, uint32_t entries) {
  using nearest_entry::ClampEntries;
  using nearest_entry::Distance;
  const auto* bytes = static_cast<const uint8_t*>(table);
  entries = ClampEntries(entries);
  const VecS32x4 evenMask = {0x00FFFFFF, 0, 0x00FFFFFF, 0};
  const VecS32x4 oddMask = {0, 0x00FFFFFF, 0, 0x00FFFFFF};
  const VecS32x4 wanted = static_cast<int32_t>(colour & 0x00FFFFFFu) + VecS32x4{};
  const VecS32x4 wantedEven = wanted & evenMask;
  const VecS32x4 wantedOdd = wanted & oddMask;
  VecS32x4 index = {0, 1, 2, 3};
  VecS32x4 best = 0x7FFFFFFF + VecS32x4{};
  uint32_t i = 0;
  bool exact = false;
  for (; i + 4 <= entries; i += 4) {
    const VecS32x4 e = reinterpret_cast<VecS32x4>(LoadUnaligned(bytes + 4 * i));
    const VecS64x2 even = HalfSums(e & evenMask, wantedEven);
    const VecS64x2 odd = HalfSums(e & oddMask, wantedOdd);
    const VecS32x4 distance = reinterpret_cast<VecS32x4>(even | (odd << 32));
    const VecS32x4 key = (distance << 8) | index;
    const VecS32x4 less = key < best;
    best = (less & key) | (~less & best);
    const VecS32x4 zero = distance == 0;
    if (__builtin_ia32_pmovmskb128(reinterpret_cast<VecS8x16>(zero)) != 0) {
      exact = true;
      break;
    }
    index += 4;
  }
  uint32_t bestKey = static_cast<uint32_t>(best[0]);
  for (uint32_t k = 1; k < 4; ++k) {
    const uint32_t lane = static_cast<uint32_t>(best[k]);
    bestKey = lane < bestKey ? lane : bestKey;
  }
  for (; !exact && i < entries; ++i) {
    const uint32_t d = Distance(bytes + 4 * i, colour);
    const uint32_t key = (d << 8) | i;
    if (key < bestKey) bestKey = key;
    exact = d == 0;
  }
  return entries == 0 ? 0u : bestKey & 0xFFu;
}
