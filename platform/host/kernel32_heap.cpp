// Heaps backed by malloc block by block, so that the sanitizers see every
// overflow of a block; each heap keeps the set of its live blocks.
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/host/host_control.h"
#include "platform/kernel32.h"

namespace {

// The live blocks of a heap and their sizes, in an open-addressed table
// probed linearly and kept at most half full, so that allocating and freeing
// a block never allocates a node of its own.
struct BlockSlot {
  void* block;  // null: the slot is free
  SIZE_T bytes;
};

struct BlockTable {
  std::vector<BlockSlot> slots;  // 2^(32 - shift) of them, or none
  uint32_t shift = 32;
  uint32_t count = 0;
};

// The top bits of the address times the golden ratio: blocks a few bytes
// apart land far apart.
uint32_t HomeSlot(const BlockTable& table, const void* block) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(block);
  const uint32_t mixed = static_cast<uint32_t>(address) ^ static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32);
  return (mixed * 0x9E3779B1u) >> table.shift;
}

// The slot holding `block`, or the free slot where it would go.
uint32_t SlotOf(const BlockTable& table, const void* block) {
  const uint32_t mask = static_cast<uint32_t>(table.slots.size() - 1);
  uint32_t index = HomeSlot(table, block);
  while (table.slots[index].block != nullptr && table.slots[index].block != block) index = (index + 1) & mask;
  return index;
}

const BlockSlot* FindBlock(const BlockTable& table, const void* block) {
  if (table.count == 0) return nullptr;
  const BlockSlot& slot = table.slots[SlotOf(table, block)];
  return slot.block != nullptr ? &slot : nullptr;
}

void InsertBlock(BlockTable& table, void* block, SIZE_T bytes) {
  if (2 * (table.count + 1) > table.slots.size()) {
    table.shift = table.slots.empty() ? 28 : table.shift - 1;
    std::vector<BlockSlot> old(size_t{1} << (32 - table.shift), BlockSlot{nullptr, 0});
    old.swap(table.slots);
    for (const BlockSlot& slot : old) {
      if (slot.block != nullptr) table.slots[SlotOf(table, slot.block)] = slot;
    }
  }
  table.slots[SlotOf(table, block)] = BlockSlot{block, bytes};
  ++table.count;
}

// Frees the slot and moves later blocks of its probe run back into the gap,
// so that no search stops early at it.
void RemoveBlock(BlockTable& table, const BlockSlot* found) {
  const uint32_t mask = static_cast<uint32_t>(table.slots.size() - 1);
  uint32_t gap = static_cast<uint32_t>(found - table.slots.data());
  for (uint32_t next = (gap + 1) & mask; table.slots[next].block != nullptr; next = (next + 1) & mask) {
    const uint32_t home = HomeSlot(table, table.slots[next].block);
    // The block may fill the gap when its home is not within (gap, next].
    if (((next - home) & mask) >= ((next - gap) & mask)) {
      table.slots[gap] = table.slots[next];
      gap = next;
    }
  }
  table.slots[gap] = BlockSlot{nullptr, 0};
  --table.count;
}

struct HostHeap {
  SIZE_T maximumSize;  // 0: grows without bound
  SIZE_T liveBytes;
  BlockTable blocks;
};

// The registry's lock, held for a few hundred instructions at a time: a
// waiter yields until it is free.
class HeapLock {
 public:
  void lock() {
    while (held_.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> held_{false};
};

// Never destroyed: the library's detach may run after static destructors.
struct HeapRegistry {
  HeapLock lock;
  HostHeap processHeap;
  std::unordered_set<HostHeap*> heaps;
  HostHeap* lastFound = nullptr;  // a live heap, the one found last
  HostHeapCounts counts{};
  bool failHeapCreate = false;
  uint32_t allocationsUntilFailure = 0;
};

HeapRegistry& Registry() {
  static HeapRegistry* registry = [] {
    auto* created = new HeapRegistry;
    created->processHeap.maximumSize = 0;
    created->processHeap.liveBytes = 0;
    created->heaps.insert(&created->processHeap);
    return created;
  }();
  return *registry;
}

HostHeap* FindHeap(HeapRegistry& registry, HANDLE heap) {
  auto* candidate = static_cast<HostHeap*>(heap);
  if (candidate != nullptr && candidate == registry.lastFound) return candidate;
  if (registry.heaps.count(candidate) == 0) return nullptr;
  registry.lastFound = candidate;
  return candidate;
}

bool InjectedAllocationFailure(HeapRegistry& registry) {
  if (registry.allocationsUntilFailure == 0) return false;
  return --registry.allocationsUntilFailure == 0;
}

void FreeAllBlocks(HostHeap* heap) {
  for (const BlockSlot& slot : heap->blocks.slots) {
    if (slot.block != nullptr) std::free(slot.block);
  }
  heap->blocks = BlockTable{};
  heap->liveBytes = 0;
}

}  // namespace

extern "C" {

HANDLE WINAPI HeapCreate(DWORD, SIZE_T, SIZE_T maximumSize) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  if (registry.failHeapCreate) return nullptr;
  auto* heap = new HostHeap;
  heap->maximumSize = maximumSize;
  heap->liveBytes = 0;
  registry.heaps.insert(heap);
  ++registry.counts.heapsCreated;
  HostTrace(HostCall::kHeapCreate, heap);
  return heap;
}

LPVOID WINAPI HeapAlloc(HANDLE handle, DWORD flags, SIZE_T bytes) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  HostHeap* heap = FindHeap(registry, handle);
  if (heap == nullptr) {
    ++registry.counts.rejectedCalls;
    return nullptr;
  }
  if (InjectedAllocationFailure(registry)) return nullptr;
  if (heap->maximumSize != 0 && bytes > heap->maximumSize - heap->liveBytes) return nullptr;
  void* block = std::malloc(bytes != 0 ? bytes : 1);
  if (block == nullptr) return nullptr;
  if ((flags & HEAP_ZERO_MEMORY) != 0) std::memset(block, 0, bytes);
  InsertBlock(heap->blocks, block, bytes);
  heap->liveBytes += bytes;
  ++registry.counts.allocations;
  HostTrace(HostCall::kHeapAlloc, block);
  return block;
}

BOOL WINAPI HeapFree(HANDLE handle, DWORD, LPVOID block) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  HostHeap* heap = FindHeap(registry, handle);
  if (heap == nullptr) {
    ++registry.counts.rejectedCalls;
    return FALSE;
  }
  if (block == nullptr) return TRUE;
  const BlockSlot* found = FindBlock(heap->blocks, block);
  if (found == nullptr) {
    ++registry.counts.rejectedCalls;
    return FALSE;
  }
  heap->liveBytes -= found->bytes;
  RemoveBlock(heap->blocks, found);
  HostTrace(HostCall::kHeapFree, block);
  std::free(block);
  ++registry.counts.frees;
  return TRUE;
}

BOOL WINAPI HeapDestroy(HANDLE handle) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  ++registry.counts.heapDestroyCalls;
  HostHeap* heap = FindHeap(registry, handle);
  if (heap == nullptr || heap == &registry.processHeap) {
    ++registry.counts.rejectedCalls;
    return FALSE;
  }
  FreeAllBlocks(heap);
  HostTrace(HostCall::kHeapDestroy, heap);
  registry.heaps.erase(heap);
  if (registry.lastFound == heap) registry.lastFound = nullptr;
  delete heap;
  ++registry.counts.heapsDestroyed;
  return TRUE;
}

HANDLE WINAPI GetProcessHeap() { return &Registry().processHeap; }

}  // extern "C"

HostHeapCounts HostGetHeapCounts() {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  return registry.counts;
}

uint32_t HostLiveBlocks(HANDLE handle) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  HostHeap* heap = FindHeap(registry, handle);
  return heap != nullptr ? heap->blocks.count : 0;
}

uint32_t HostLiveHeaps() {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  return static_cast<uint32_t>(registry.heaps.size() - 1);
}

bool HostHeapExists(HANDLE heap) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  return FindHeap(registry, heap) != nullptr;
}

HANDLE HostHeapOfBlock(const void* block) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  for (HostHeap* heap : registry.heaps) {
    if (FindBlock(heap->blocks, block) != nullptr) return heap;
  }
  return nullptr;
}

HANDLE HostHeapOfAddress(const void* address) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  const auto* byte = static_cast<const uint8_t*>(address);
  for (HostHeap* heap : registry.heaps) {
    for (const BlockSlot& slot : heap->blocks.slots) {
      const auto* first = static_cast<const uint8_t*>(slot.block);
      if (first != nullptr && byte >= first && byte < first + slot.bytes) return heap;
    }
  }
  return nullptr;
}

void HostFailHeapCreate(bool fail) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  registry.failHeapCreate = fail;
}

void HostFailAllocationNumber(uint32_t n) {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  registry.allocationsUntilFailure = n;
}

void HostResetHeapControl() {
  HeapRegistry& registry = Registry();
  std::lock_guard<HeapLock> hold(registry.lock);
  registry.counts = HostHeapCounts{};
  registry.failHeapCreate = false;
  registry.allocationsUntilFailure = 0;
}
