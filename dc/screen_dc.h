// The screen DC: one record describing the visible frame buffer of the
// current display mode, rebuilt when the mode or the display start changes.
#pragma once

#include "dc/device_context.h"

// The current screen DC after checking the mode and display start; null when
// it cannot be built. Never handed to callers.
DeviceContext* RefreshScreenDC();
