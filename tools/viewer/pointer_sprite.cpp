/*
 * Keeps the arrow as rows of text and paints it pixel by pixel into a caller's image, with
 * PointerPixel turning each character into a code.
 */
#include "tools/viewer/pointer_sprite.h"

namespace {

// '#' edge, 'o' body, '.' transparent.
const char* const kArrow[kPointerHeight] = {
    "#..........",
    "##.........",
    "#o#........",
    "#oo#.......",
    "#ooo#......",
    "#oooo#.....",
    "#ooooo#....",
    "#oooooo#...",
    "#ooooooo#..",
    "#oooooooo#.",
    "#ooooo#####",
    "#oo#oo#....",
    "#o#.#oo#...",
    "##..#oo#...",
    "#....#oo#..",
    ".....####..",
};

}  // namespace

// Coordinates outside the sprite count as transparent.
uint8_t PointerPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kPointerWidth || y >= kPointerHeight) return 0;
  const char c = kArrow[y][x];
  return c == '#' ? 1 : c == 'o' ? 2
                                 : 0;
}

void DrawPointer(uint32_t* image, int width, int height, int x, int y) {
  for (int row = 0; row < kPointerHeight; ++row) {
    for (int column = 0; column < kPointerWidth; ++column) {
      const uint8_t pixel = PointerPixel(column, row);
      const int px = x + column;
      const int py = y + row;
      // Clipping each pixel lets x and y be negative or past the edge.
      if (pixel == 0 || px < 0 || py < 0 || px >= width || py >= height) continue;
      // Rows are packed without padding: at width 160, px 10 and py 3 give index 490.
      image[py * width + px] = pixel == 1 ? kPointerEdge : kPointerBody;
    }
  }
}
