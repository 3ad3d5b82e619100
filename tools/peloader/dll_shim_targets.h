// The checked stubs of the GDI32 exports, generated from the module
// definition: one checked target per exported name, null-terminated; the
// pairs of names that are one entry point (alias, name), ending in nulls;
// and every name with the stub that forwards it to its target, ending in
// nulls. The libgdi32.so stand-in exports the stubs by name; flatgdi-run
// binds a Win32 module to them.
#pragma once

#include <cstdint>

#include "tools/peloader/checked_stdcall.h"

extern CheckedStdcallTarget* const kShimTargets[];
extern const uint32_t kShimTargetCount;
extern const char* const kShimAliases[][2];

struct ShimEntry {
  const char* name;
  void* stub;
  CheckedStdcallTarget* target;
};
extern const ShimEntry kShimEntries[];
