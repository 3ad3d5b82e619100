// One screen of the showcase: the scene drawn on the simulated display at
// one depth, left there to be saved.
#pragma once

#include <string>

#include "examples/showcase/scene.h"

// False, with what failed in `problem`: the display-mode library missing,
// no such mode, or a call of the scene (most often for want of memory).
bool DrawScreen(int bitsPerPixel, const SceneFonts& fonts, std::string* problem);
