// Soundness of a font resource read from a file.
#pragma once

#include <cstdint>

// True when the header, the character table, the default character and
// every glyph bitmap lie inside the resource's length bytes, in the
// version 2 layout.
bool IsUsableFontResource(const uint8_t* resource, uint32_t length);
