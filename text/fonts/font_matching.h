// The matching rule that picks a loaded raster font for a face name and a
// height.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The font data of the chosen font, or null when none qualifies. Only the
// height and the face name take part.
const uint8_t* MatchFont(const LOGFONTA* logFont);
