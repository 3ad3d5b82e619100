// Paging with 4 KiB pages: the machine's memory identity-mapped, and images
// mapped at the addresses they ask for.
#pragma once

#include <cstdint>

constexpr uint32_t kPageSize = 4096;

// Identity-maps [0, end) and turns paging on.
void EnablePaging(uint32_t identityEnd);
// Maps bytes (whole pages) at virtualStart to the physical pages from
// physicalStart on. False, mapping nothing, when a page there is already
// mapped or a page table cannot be had.
bool MapPages(uint32_t virtualStart, uint32_t physicalStart, uint32_t bytes);
void UnmapPages(uint32_t virtualStart, uint32_t bytes);
// Identity-maps device memory (a frame buffer), leaving pages that are
// mapped already as they are. False when a page table cannot be had.
bool MapDeviceMemory(uint32_t physicalStart, uint32_t bytes);
