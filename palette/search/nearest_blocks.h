// The blocks of a nearest-entry map's cells: the answer for each of a cell's
// 512 colours among the candidates that can be nearest inside it.
#pragma once

#include <cstdint>

// Cells span 8 levels of each byte.
constexpr uint32_t kCellSize = 8;
constexpr uint32_t kNearestBlockBytes = kCellSize * kCellSize * kCellSize;

// Each candidate's distance along each byte (0-2) to the cell's 8 levels of
// that byte: a distance is the sum of the three.
struct CellDistances {
  uint16_t along[3][256][kCellSize];
};
