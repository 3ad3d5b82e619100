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

// Draws every panel; `palette` is the realized palette in a palette mode,
// null otherwise. Returns the name of the first call that failed, or null
// when all of the scene is drawn.
const char* DrawScene(HDC dc, const SceneFonts& fonts, HPALETTE palette);
