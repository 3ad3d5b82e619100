// A stack of whole-record copies of a DC, numbered 1 (oldest) to the depth.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"

// Frees the saved copies from `newest` along the chain, up to but not
// including `stop` (null frees the whole chain).
void FreeSavedStates(DeviceContext* newest, const DeviceContext* stop);
