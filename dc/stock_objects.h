// The predefined brushes, pens, fonts and palette handed out by
// GetStockObject. They live in the module's static storage and are never
// freed.
#pragma once

#include "platform/win32.h"

// True for the records GetStockObject hands out; DeleteObject leaves them.
bool IsStockObject(HGDIOBJ handle);

// Drops the built-in font data so that the next request rebuilds it at the
// new cell height.
void ReleaseStockFonts();
