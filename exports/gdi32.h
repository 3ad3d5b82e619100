// The interface of the module is the public header: the core defines every
// export against these declarations, so the two cannot drift apart.
#pragma once

#include "include/flatgdi/gdi32.h"
#include "platform/win32.h"
