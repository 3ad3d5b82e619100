/*
 * Builds a logical palette holding the colour cube followed by the hue ramp, and later recolours
 * the ramp's slots in place. Creation and animation both take their ramp colours from RampColour,
 * which walks the cube's edges through CubeColour, so a ramp colour equals a cube colour to the
 * bit.
 */
#include "examples/showcase/scene_palette.h"

#include <vector>

#include "examples/showcase/layout.h"
#include "exports/gdi32.h"

namespace {

constexpr int kCubeSide = 6;
constexpr int kCubeStep = 51;  // 255 / (kCubeSide - 1)
constexpr int kTop = kCubeSide - 1;
constexpr int kStepsPerEdge = kCubeSide - 1;

COLORREF CubeColour(int red, int green, int blue) {
  return RGB(red * kCubeStep, green * kCubeStep, blue * kCubeStep);
}

PALETTEENTRY EntryOf(COLORREF colour, BYTE flags) {
  return PALETTEENTRY{GetRValue(colour), GetGValue(colour), GetBValue(colour), flags};
}

}  // namespace

static_assert(kRampEntries == 6 * kStepsPerEdge, "the ramp walks the six edges of the hue circle");

COLORREF RampColour(int i, int shift) {
  // With i = 7 and shift = 0, k is 7: edge 1, up 2, down 3, giving RGB(153, 255, 0).
  const int k = (i + shift) % kRampEntries;
  const int up = k % kStepsPerEdge;
  const int down = kTop - up;
  switch (k / kStepsPerEdge) {
    case 0: return CubeColour(kTop, up, 0);     // red to yellow
    case 1: return CubeColour(down, kTop, 0);   // to green
    case 2: return CubeColour(0, kTop, up);     // to cyan
    case 3: return CubeColour(0, down, kTop);   // to blue
    case 4: return CubeColour(up, 0, kTop);     // to magenta
    default: return CubeColour(kTop, 0, down);  // back towards red
  }
}

HPALETTE CreateScenePalette() {
  // LOGPALETTE already contains one entry, hence the minus one.
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + (kCubeEntries + kRampEntries - 1) * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = kCubeEntries + kRampEntries;
  for (int i = 0; i < kCubeEntries; ++i) {
    // Red varies slowest: slot 47 is 36 + 6 + 5, so red 1, green 1, blue 5.
    logical->palPalEntry[i] =
        EntryOf(CubeColour(i / (kCubeSide * kCubeSide), (i / kCubeSide) % kCubeSide, i % kCubeSide), 0);
  }
  for (int i = 0; i < kRampEntries; ++i) {
    logical->palPalEntry[kRampFirstSlot + i] = EntryOf(RampColour(i, 0), PC_RESERVED);
  }
  return CreatePalette(logical);
}

BOOL AnimateRamp(HPALETTE palette) {
  PALETTEENTRY shifted[kRampEntries];
  // The shift counts from the original ramp, so a second call sets the same colours again.
  for (int i = 0; i < kRampEntries; ++i) shifted[i] = EntryOf(RampColour(i, kRampEntries / 2), PC_RESERVED);
  return AnimatePalette(palette, kRampFirstSlot, kRampEntries, shifted);
}
