// The showcase scene, drawn through the exported interface alone.
#pragma once

#include <vector>

#include "platform/win32.h"

struct SceneFont {
  HFONT handle;
  const char* sample;
  COLORREF colour;
  bool opaque;
};

struct SceneFonts {
  std::vector<SceneFont> fonts;
};

// Colour i of the palette ramp after `shift` steps of animation.
COLORREF RampColour(int i, int shift);

// Draws every panel; `palette` is the realized palette in a palette mode,
// null otherwise.
void DrawScene(HDC dc, const SceneFonts& fonts, HPALETTE palette);
