// The shim's table of GDI32.DLL exports, generated from the module
// definition: one checked target per exported name, null-terminated, and
// the pairs of names that are one entry point (alias, name), ending in nulls.
#pragma once

#include <cstdint>

#include "tools/peloader/checked_stdcall.h"

extern CheckedStdcallTarget* const kShimTargets[];
extern const uint32_t kShimTargetCount;
extern const char* const kShimAliases[][2];
