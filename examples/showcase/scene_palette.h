// The 8-bit palette of the showcase: a 6 x 6 x 6 colour cube, then a ramp
// whose slots are animated. Every ramp colour is also a cube colour, and
// the nearest-colour search settles ties on the lower slot, so no colour
// but a PALETTEINDEX of the ramp ever lands on an animated slot: animating
// the ramp changes the ramp alone.
#pragma once

#include "platform/win32.h"

// Colour i of the ramp after `shift` steps of animation: a walk once round
// the hue circle on the surface of the cube.
COLORREF RampColour(int i, int shift);

HPALETTE CreateScenePalette();
// Turns the ramp half-way round the hue circle.
BOOL AnimateRamp(HPALETTE palette);
