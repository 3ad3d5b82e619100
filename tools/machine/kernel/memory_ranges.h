// The machine's free memory above the host and its boot modules, handed out
// as address ranges: first fit, any power-of-two alignment, neighbours
// merged again when freed. Everything the host allocates comes from here.
#pragma once

#include <cstdint>

void AddFreeMemory(uint32_t start, uint32_t end);
// Null when no free range can hold the bytes at that alignment.
void* AllocateRange(uint32_t bytes, uint32_t alignment);
void FreeRange(void* start, uint32_t bytes);
uint32_t FreeMemoryBytes();
