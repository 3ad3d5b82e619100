// The bitmap every new memory DC starts with: made by the first
// CreateCompatibleDC, shared by all memory DCs, and forgotten when it is
// deleted so that the next memory DC gets a fresh one.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"
#include "runtime/module_state.h"

extern MODULE_STATE HBITMAP defaultBitmap;

// The shared default bitmap, made compatible with `dc` when there is none;
// null when it cannot be made.
HBITMAP SharedDefaultBitmap(const DeviceContext* dc);

// At the last detach the bitmap's record goes with the private heap. Every
// memory DC descends from the screen DC, so the screen DC's cleanup, which
// is registered before any default bitmap exists, forgets it too.
inline void ForgetDefaultBitmap() { defaultBitmap = nullptr; }
