// The mouse pointer the viewer draws while the simulated mouse driver
// shows it: an arrow with its hot spot at the top-left corner.
#pragma once

#include <cstdint>

constexpr int kPointerWidth = 11;
constexpr int kPointerHeight = 16;

// Per pixel: 0 leaves the screen, 1 is the pointer's black edge, 2 its
// white body.
uint8_t PointerPixel(int x, int y);

constexpr uint32_t kPointerEdge = 0x000000u;  // 0xRRGGBB
constexpr uint32_t kPointerBody = 0xFFFFFFu;

// Draws the pointer into an image of 0xRRGGBB pixels with its hot spot
// at (x, y); parts outside the image are left out.
void DrawPointer(uint32_t* image, int width, int height, int x, int y);
