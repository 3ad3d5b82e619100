#include "tools/machine/kernel/memory_ranges.h"

namespace {

struct Range {
  uint32_t start;
  uint32_t end;
};

// Sorted by address, never touching: a range freed next to another joins it.
constexpr uint32_t kMaxRanges = 8192;
Range ranges[kMaxRanges];
uint32_t rangeCount = 0;

void RemoveAt(uint32_t i) {
  for (uint32_t k = i; k + 1 < rangeCount; ++k) ranges[k] = ranges[k + 1];
  --rangeCount;
}

bool InsertAt(uint32_t i, Range range) {
  if (rangeCount == kMaxRanges) return false;
  for (uint32_t k = rangeCount; k > i; --k) ranges[k] = ranges[k - 1];
  ranges[i] = range;
  ++rangeCount;
  return true;
}

}  // namespace

void AddFreeMemory(uint32_t start, uint32_t end) {
  start = (start + 15u) & ~15u;
  end &= ~15u;
  if (start < end) FreeRange(reinterpret_cast<void*>(start), end - start);
}

void* AllocateRange(uint32_t bytes, uint32_t alignment) {
  if (bytes == 0) bytes = 1;
  bytes = (bytes + 15u) & ~15u;
  for (uint32_t i = 0; i < rangeCount; ++i) {
    const Range r = ranges[i];
    const uint32_t start = (r.start + alignment - 1) & ~(alignment - 1);
    if (start < r.start || start > r.end || r.end - start < bytes) continue;
    const uint32_t end = start + bytes;
    if (start == r.start && end == r.end) {
      RemoveAt(i);
    } else if (start == r.start) {
      ranges[i].start = end;
    } else if (end == r.end) {
      ranges[i].end = start;
    } else {
      if (!InsertAt(i + 1, Range{end, r.end})) return nullptr;
      ranges[i].end = start;
    }
    return reinterpret_cast<void*>(start);
  }
  return nullptr;
}

void FreeRange(void* pointer, uint32_t bytes) {
  const uint32_t start = reinterpret_cast<uint32_t>(pointer);
  const uint32_t end = start + ((bytes + 15u) & ~15u);
  uint32_t i = 0;
  while (i < rangeCount && ranges[i].start < start) ++i;
  const bool joinsBefore = i > 0 && ranges[i - 1].end == start;
  const bool joinsAfter = i < rangeCount && ranges[i].start == end;
  if (joinsBefore && joinsAfter) {
    ranges[i - 1].end = ranges[i].end;
    RemoveAt(i);
  } else if (joinsBefore) {
    ranges[i - 1].end = end;
  } else if (joinsAfter) {
    ranges[i].start = start;
  } else {
    InsertAt(i, Range{start, end});
  }
}

uint32_t FreeMemoryBytes() {
  uint32_t total = 0;
  for (uint32_t i = 0; i < rangeCount; ++i) total += ranges[i].end - ranges[i].start;
  return total;
}
