#include "tools/machine/kernel/paging.h"

#include "tools/machine/kernel/memory_ranges.h"

namespace {

constexpr uint32_t kPresentWritable = 0x3;
constexpr uint32_t kEntriesPerTable = 1024;

alignas(kPageSize) uint32_t pageDirectory[kEntriesPerTable];

void FlushPage(uint32_t address) { __asm__ volatile("invlpg (%0)"
                                                    :
                                                    : "r"(address)
                                                    : "memory"); }

// The page table entry for a virtual address; the table is made when
// `create` asks for it. Null when there is none.
uint32_t* EntryFor(uint32_t address, bool create) {
  uint32_t& directoryEntry = pageDirectory[address >> 22];
  if ((directoryEntry & 1u) == 0) {
    if (!create) return nullptr;
    auto* table = static_cast<uint32_t*>(AllocateRange(kPageSize, kPageSize));
    if (table == nullptr) return nullptr;
    for (uint32_t i = 0; i < kEntriesPerTable; ++i) table[i] = 0;
    directoryEntry = reinterpret_cast<uint32_t>(table) | kPresentWritable;
  }
  auto* table = reinterpret_cast<uint32_t*>(directoryEntry & ~(kPageSize - 1));
  return &table[(address >> 12) & (kEntriesPerTable - 1)];
}

uint32_t PageCount(uint32_t bytes) { return (bytes + kPageSize - 1) / kPageSize; }

}  // namespace

void EnablePaging(uint32_t identityEnd) {
  MapDeviceMemory(0, identityEnd);
  __asm__ volatile(
      "mov %0, %%cr3\n\t"
      "mov %%cr0, %%eax\n\t"
      "or $0x80000000, %%eax\n\t"
      "mov %%eax, %%cr0"
      :
      : "r"(pageDirectory)
      : "eax", "memory");
}

bool MapPages(uint32_t virtualStart, uint32_t physicalStart, uint32_t bytes) {
  const uint32_t pages = PageCount(bytes);
  for (uint32_t i = 0; i < pages; ++i) {
    const uint32_t* entry = EntryFor(virtualStart + i * kPageSize, false);
    if (entry != nullptr && (*entry & 1u) != 0) return false;
  }
  for (uint32_t i = 0; i < pages; ++i) {
    uint32_t* entry = EntryFor(virtualStart + i * kPageSize, true);
    if (entry == nullptr) {
      UnmapPages(virtualStart, i * kPageSize);
      return false;
    }
    *entry = (physicalStart + i * kPageSize) | kPresentWritable;
    FlushPage(virtualStart + i * kPageSize);
  }
  return true;
}

void UnmapPages(uint32_t virtualStart, uint32_t bytes) {
  const uint32_t pages = PageCount(bytes);
  for (uint32_t i = 0; i < pages; ++i) {
    uint32_t* entry = EntryFor(virtualStart + i * kPageSize, false);
    if (entry == nullptr) continue;
    *entry = 0;
    FlushPage(virtualStart + i * kPageSize);
  }
}

bool MapDeviceMemory(uint32_t physicalStart, uint32_t bytes) {
  const uint32_t first = physicalStart & ~(kPageSize - 1);
  const uint32_t pages = PageCount(bytes + (physicalStart - first));
  for (uint32_t i = 0; i < pages; ++i) {
    const uint32_t address = first + i * kPageSize;
    uint32_t* entry = EntryFor(address, true);
    if (entry == nullptr) return false;
    if ((*entry & 1u) == 0) {
      *entry = address | kPresentWritable;
      FlushPage(address);
    }
  }
  return true;
}
