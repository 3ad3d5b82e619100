// The boot modules as files, named by the last part of the path they were
// given with: GDI32.DLL, the application module, LFBDRV.DLL, font files.
#pragma once

#include <cstdint>

#include "tools/machine/kernel/multiboot.h"

struct BootFile {
  const char* name;
  const uint8_t* data;
  uint32_t size;
};

void RegisterBootFiles(const MultibootInfo* info);
// The file whose name equals the last part of `path`, ignoring case; null
// when there is none.
const BootFile* FindBootFile(const char* path);
// The first address above the modules, their names and the information
// record, from which memory is free.
uint32_t EndOfBootData(const MultibootInfo* info);
uint32_t BootFileCount();
const BootFile* BootFileAt(uint32_t index);
