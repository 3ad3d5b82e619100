// A consistent copy of the simulated screen as the display shows it.
#pragma once

#include <cstdint>
#include <vector>

struct ScreenSnapshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, rows from the top
  bool pointerShown = false;     // a mouse is present and its driver shows the pointer
};

// The visible part of the frame buffer, from the display start on; palette
// modes go through the hardware palette, 15- and 16-bit pixels widen their
// fields by repeating their top bits.
void TakeScreenSnapshot(ScreenSnapshot* snapshot);
