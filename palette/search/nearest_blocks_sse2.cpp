// The SSE2 form of a cell's block, whose bytes are the plain form's.
#include "palette/search/nearest_blocks.h"
#include "raster/formats/chosen_forms.h"
#include "runtime/wide_vectors.h"

// The 8 levels of byte 2 in the lanes of one register; a nearer candidate
// replaces a lane's best only when strictly nearer, so ties keep the lowest
// index. The block is then compared with its first answer.
WIDE bool BuildSse2Block(const CellDistances& distances, const uint8_t* candidates, uint32_t count,
                         uint8_t* block) {
  const VecS16x8 first = static_cast<int16_t>(candidates[0]) + VecS16x8{};
  uint8_t* out = block;
  for (uint32_t level0 = 0; level0 < kCellSize; ++level0) {
    for (uint32_t level1 = 0; level1 < kCellSize; ++level1, out += kCellSize) {
      VecS16x8 best = 0x7FFF + VecS16x8{};
      VecS16x8 index = first;
      for (uint32_t k = 0; k < count; ++k) {
        const auto partial =
            static_cast<int16_t>(distances.along[0][k][level0] + distances.along[1][k][level1]);
        const VecS16x8 along2 = reinterpret_cast<VecS16x8>(
            LoadUnaligned(reinterpret_cast<const uint8_t*>(distances.along[2][k])));
        const VecS16x8 d = partial + along2;
        const VecS16x8 nearer = d < best;
        best = (nearer & d) | (~nearer & best);
        index = (nearer & static_cast<int16_t>(candidates[k])) | (~nearer & index);
      }
      const Vec128 packed = reinterpret_cast<Vec128>(__builtin_ia32_packuswb128(index, index));
      const long long low = packed[0];
      __builtin_memcpy(out, &low, kCellSize);
    }
  }
  const VecU8x16 answer = block[0] + VecU8x16{};
  VecU8x16 differs = VecU8x16{};
  for (uint32_t at = 0; at < kNearestBlockBytes; at += 16) {
    differs |= reinterpret_cast<VecU8x16>(LoadUnaligned(block + at)) ^ answer;
  }
  const Vec128 any = reinterpret_cast<Vec128>(differs);
  return (any[0] | any[1]) == 0;
}
