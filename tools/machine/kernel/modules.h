// The modules the host has loaded: mapped from boot files on first use,
// counted per LoadLibraryA, attached after the modules they import from and
// detached before them. KERNEL32.DLL is the host's own and never mapped.
#pragma once

#include <cstdint>

#include "tools/machine/kernel/pe_mapper.h"

// Where the next images go.
void SetPlacement(Placement placement);

struct ModuleReport {
  uint32_t loaded;             // modules mapped now
  uint32_t mappedAtPreferred;  // of all mappings so far
  uint32_t mappedElsewhere;
};
ModuleReport GetModuleReport();
// The mapping of a loaded module, for the host's report; null if none.
const MappedImage* ModuleImage(const char* name);
