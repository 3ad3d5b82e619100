// The bitmap every new memory DC starts with: made by the first
// CreateCompatibleDC, shared by all memory DCs, and forgotten when it is
// deleted so that the next memory DC gets a fresh one.
#pragma once

#include "exports/gdi32.h"
#include "platform/win32.h"

extern HBITMAP defaultBitmap;
