// The DC's attributes: modes, colours and text alignment.
#pragma once

#include "dc/device_context.h"
#include "platform/win32.h"

// Stores a background or text colour with its device pixel value; answers
// the previous colour.
COLORREF ExchangeBkColour(DeviceContext* dc, COLORREF colour);
COLORREF ExchangeTextColour(DeviceContext* dc, COLORREF colour);
