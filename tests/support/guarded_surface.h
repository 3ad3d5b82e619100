// Memory DCs for raster tests: a DIB section selected into a memory DC gives
// the surface's description, and the DC is then pointed at a buffer the test
// owns, fenced by guard bytes on both sides.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

constexpr uint32_t kSurfaceGuardBytes = 64;
constexpr uint8_t kSurfaceGuardByte = 0x5A;

class GuardedSurface {
 public:
  // A negative height is top-down. colourCount sets biClrUsed (0: the full
  // table for the depth).
  GuardedSurface(int width, int height, uint16_t bitCount, uint32_t colourCount = 0);
  ~GuardedSurface();
  GuardedSurface(const GuardedSurface&) = delete;
  GuardedSurface& operator=(const GuardedSurface&) = delete;

  HDC dc() const { return dc_; }
  uint8_t* bits() { return memory_.data() + kSurfaceGuardBytes; }
  uint32_t pitch() const { return pitch_; }
  uint32_t rows() const { return rows_; }
  // The whole buffer, guard bytes included.
  std::vector<uint8_t>& memory() { return memory_; }
  bool GuardsIntact() const;
  // The bitmap's colour table (entries in RGBQUAD order) and its length.
  uint32_t* colourTable() const { return table_; }
  uint32_t colourCount() const { return colourCount_; }
  // Fills the pixels, padding included, and the colour table with values
  // drawn from the seed.
  void Randomize(uint32_t seed);

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ kept_ = nullptr;
  uint32_t pitch_ = 0;
  uint32_t rows_ = 0;
  uint32_t* table_ = nullptr;
  uint32_t colourCount_ = 0;
  std::vector<uint8_t> memory_;
};

// A pattern brush of the surface's pixels: its bits, held in the test's own
// buffer, are copied into the bitmap's own first.
HBRUSH PatternBrushOf(GuardedSurface& pattern);

// A small deterministic generator, so that failing cases can be replayed.
struct TestRandom {
  uint32_t state;
  explicit TestRandom(uint32_t seed) : state(seed * 2654435761u + 1u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // A value in lo .. hi, both included.
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};
