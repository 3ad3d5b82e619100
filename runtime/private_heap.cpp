/*
 * Creates a heap on the first allocation and falls back to the process heap if that fails; a flag
 * records the fallback so that teardown leaves the process heap alone.
 */
#include "runtime/private_heap.h"

#include "platform/kernel32.h"

namespace {

HANDLE privateHeap = nullptr;
uint8_t heapIsProcessHeap = 0;

constexpr SIZE_T kInitialHeapSize = 0x10000;

void EnsurePrivateHeap() {
  if (privateHeap != nullptr) return;
  HANDLE heap = HeapCreate(0, kInitialHeapSize, 0);
  if (heap == nullptr) {
    heap = GetProcessHeap();
    heapIsProcessHeap = 1;
  }
  privateHeap = heap;
}

}  // namespace

void* PrivateAlloc(uint32_t bytes) {
  EnsurePrivateHeap();
  return HeapAlloc(privateHeap, 0, bytes);
}

void* PrivateAllocZeroed(uint32_t bytes) {
  EnsurePrivateHeap();
  return HeapAlloc(privateHeap, HEAP_ZERO_MEMORY, bytes);
}

int PrivateFree(void* block) {
  if (privateHeap == nullptr) return 0;
  return HeapFree(privateHeap, 0, block);
}

void DestroyPrivateHeap() {
  // The exchange clears the handle before the heap goes, so a repeated call finds null and does
  // nothing.
  HANDLE heap = __atomic_exchange_n(&privateHeap, nullptr, __ATOMIC_SEQ_CST);
  if (heap != nullptr && heapIsProcessHeap == 0) HeapDestroy(heap);
}
