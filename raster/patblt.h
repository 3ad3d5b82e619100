// Rectangle fills with the selected brush.
#pragma once

#include "exports/gdi32.h"
#include "platform/win32.h"

constexpr DWORD kPatCopy = 0x00F00021u;  // PATCOPY
