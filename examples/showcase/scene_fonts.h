// The fonts of the showcase's text panel.
#pragma once

#include <string>

#include "examples/showcase/options.h"
#include "examples/showcase/scene.h"

// Loads three .FON fonts of Debian's angband-data and the further font the
// command line names. False, with the reason in `problem`, when a file
// cannot be loaded or a face matches none of the loaded fonts.
bool LoadSceneFonts(const Options& options, SceneFonts* fonts, std::string* problem);
