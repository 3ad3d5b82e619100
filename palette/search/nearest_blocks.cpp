#include "palette/search/nearest_blocks.h"

#include "raster/formats/chosen_forms.h"

// The answer for each colour of a cell, into the block in offset order
// (byte 2's level varying fastest), the lowest index on ties; answers
// whether all of them are the same.
bool BuildPlainBlock(const CellDistances& distances, const uint8_t* candidates, uint32_t count,
                     uint8_t* block) {
  bool single = true;
  uint8_t* out = block;
  for (uint32_t level0 = 0; level0 < kCellSize; ++level0) {
    for (uint32_t level1 = 0; level1 < kCellSize; ++level1) {
      uint32_t partial[256];
      for (uint32_t k = 0; k < count; ++k) {
        partial[k] = distances.along[0][k][level0] + distances.along[1][k][level1];
      }
      for (uint32_t level2 = 0; level2 < kCellSize; ++level2) {
        uint32_t best = 0xFFFFFFFFu;
        uint32_t index = candidates[0];
        for (uint32_t k = 0; k < count; ++k) {
          const uint32_t d = partial[k] + distances.along[2][k][level2];
          if (d < best) {
            best = d;
            index = candidates[k];
          }
        }
        *out++ = static_cast<uint8_t>(index);
        single = single && index == block[0];
      }
    }
  }
  return single;
}
