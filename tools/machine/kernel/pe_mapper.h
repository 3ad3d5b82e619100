// PE32 i386 images mapped by the host: sections at their addresses, base
// relocations applied when the image is not at its preferred base, imports
// bound by name through a resolver, exports found by name or ordinal.
// Malformed images are refused with a reason.
#pragma once

#include <cstdint>

#include "tools/machine/kernel/boot_files.h"

enum class Placement {
  kPreferredBase,  // mapped with paging at the address the image asks for
  kElsewhere,      // in identity-mapped memory, relocated
};

struct MappedImage {
  uint8_t* base;
  uint32_t size;
  uint32_t preferredBase;
  void* memory;  // the physical pages behind the image
  bool mappedAtPreferredBase;
  uint32_t entryRva;  // 0: no entry routine
  uint32_t exportRva;
  uint32_t exportSize;
};

// Returns the address of module!name, or null when there is none.
typedef void* (*ImportResolver)(const char* module, const char* name);

// Null on success, else the reason the image was refused (nothing stays
// mapped then).
const char* MapImage(const BootFile& file, Placement placement, MappedImage* image);
const char* BindImports(const MappedImage& image, ImportResolver resolve, const char** missing);
void UnmapImage(MappedImage* image);

// Null when there is no such export; a forwarded export counts as none.
void* FindExportByName(const MappedImage& image, const char* name);
void* FindExportByOrdinal(const MappedImage& image, uint32_t ordinal);

// Runs the entry routine (module, reason, 0) and returns its result; TRUE
// when the image has none.
uint32_t CallEntry(const MappedImage& image, uint32_t reason);
// The import descriptors' module names, one at a time: null after the last.
const char* ImportedModuleName(const MappedImage& image, uint32_t index);
