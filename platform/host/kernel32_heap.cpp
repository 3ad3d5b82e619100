// Heaps backed by malloc block by block, so that the sanitizers see every
// overflow of a block; each heap keeps the set of its live blocks.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/host/host_control.h"
#include "platform/kernel32.h"

namespace {

struct HostHeap {
  SIZE_T maximumSize;  // 0: grows without bound
  SIZE_T liveBytes;
  std::unordered_map<void*, SIZE_T> blocks;
};

// Never destroyed: the library's detach may run after static destructors.
struct HeapRegistry {
  std::mutex lock;
  HostHeap processHeap;
  std::unordered_set<HostHeap*> heaps;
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
  return registry.heaps.count(candidate) != 0 ? candidate : nullptr;
}

bool InjectedAllocationFailure(HeapRegistry& registry) {
  if (registry.allocationsUntilFailure == 0) return false;
  return --registry.allocationsUntilFailure == 0;
}

void FreeAllBlocks(HostHeap* heap) {
  for (auto& block : heap->blocks) std::free(block.first);
  heap->blocks.clear();
  heap->liveBytes = 0;
}

}  // namespace

extern "C" {

HANDLE WINAPI HeapCreate(DWORD, SIZE_T, SIZE_T maximumSize) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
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
  std::lock_guard<std::mutex> hold(registry.lock);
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
  heap->blocks.emplace(block, bytes);
  heap->liveBytes += bytes;
  ++registry.counts.allocations;
  HostTrace(HostCall::kHeapAlloc, block);
  return block;
}

BOOL WINAPI HeapFree(HANDLE handle, DWORD, LPVOID block) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  HostHeap* heap = FindHeap(registry, handle);
  if (heap == nullptr) {
    ++registry.counts.rejectedCalls;
    return FALSE;
  }
  if (block == nullptr) return TRUE;
  auto found = heap->blocks.find(block);
  if (found == heap->blocks.end()) {
    ++registry.counts.rejectedCalls;
    return FALSE;
  }
  heap->liveBytes -= found->second;
  heap->blocks.erase(found);
  HostTrace(HostCall::kHeapFree, block);
  std::free(block);
  ++registry.counts.frees;
  return TRUE;
}

BOOL WINAPI HeapDestroy(HANDLE handle) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  ++registry.counts.heapDestroyCalls;
  HostHeap* heap = FindHeap(registry, handle);
  if (heap == nullptr || heap == &registry.processHeap) {
    ++registry.counts.rejectedCalls;
    return FALSE;
  }
  FreeAllBlocks(heap);
  HostTrace(HostCall::kHeapDestroy, heap);
  registry.heaps.erase(heap);
  delete heap;
  ++registry.counts.heapsDestroyed;
  return TRUE;
}

HANDLE WINAPI GetProcessHeap() { return &Registry().processHeap; }

}  // extern "C"

HostHeapCounts HostGetHeapCounts() {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  return registry.counts;
}

uint32_t HostLiveBlocks(HANDLE handle) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  HostHeap* heap = FindHeap(registry, handle);
  return heap != nullptr ? static_cast<uint32_t>(heap->blocks.size()) : 0;
}

uint32_t HostLiveHeaps() {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  return static_cast<uint32_t>(registry.heaps.size() - 1);
}

bool HostHeapExists(HANDLE heap) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  return FindHeap(registry, heap) != nullptr;
}

HANDLE HostHeapOfBlock(const void* block) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  for (HostHeap* heap : registry.heaps) {
    if (heap->blocks.count(const_cast<void*>(block)) != 0) return heap;
  }
  return nullptr;
}

void HostFailHeapCreate(bool fail) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.failHeapCreate = fail;
}

void HostFailAllocationNumber(uint32_t n) {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.allocationsUntilFailure = n;
}

void HostResetHeapControl() {
  HeapRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.counts = HostHeapCounts{};
  registry.failHeapCreate = false;
  registry.allocationsUntilFailure = 0;
}
