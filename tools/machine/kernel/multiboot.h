// What a multiboot loader hands the host: memory sizes, the command line
// and the boot modules.
#pragma once

#include <cstdint>

constexpr uint32_t kMultibootLoaderMagic = 0x2BADB002;
constexpr uint32_t kMultibootHasMemory = 1u << 0;
constexpr uint32_t kMultibootHasCommandLine = 1u << 2;
constexpr uint32_t kMultibootHasModules = 1u << 3;

struct MultibootInfo {
  uint32_t flags;
  uint32_t memoryLowerKiB;
  uint32_t memoryUpperKiB;  // from 1 MiB on
  uint32_t bootDevice;
  uint32_t commandLine;
  uint32_t moduleCount;
  uint32_t modules;
};

struct MultibootModule {
  uint32_t start;
  uint32_t end;
  uint32_t string;
  uint32_t reserved;
};
