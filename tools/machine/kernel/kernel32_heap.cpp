// HeapCreate, HeapAlloc, HeapFree, HeapDestroy and GetProcessHeap over the
// machine's free memory. Every heap keeps a list of its blocks, so that
// HeapFree accepts only its own blocks and HeapDestroy frees what is left.
#include "platform/kernel32.h"
#include "tools/machine/kernel/kernel32_heap.h"
#include "tools/machine/kernel/memory_ranges.h"

namespace {

constexpr uint32_t kHeapTag = 0x50414548;   // "HEAP"
constexpr uint32_t kBlockTag = 0x4B4F4C42;  // "BLOK"
constexpr uint32_t kLargestRequest = 0x7FFF0000;

struct Block;

// One heap's record, held in a range of its own apart from its blocks. liveBytes counts the bytes
// callers asked for, without the headers, and maximumBytes limits that same sum.
struct Heap {
  uint32_t tag;
  Heap* next;
  Block* blocks;
  uint32_t maximumBytes;  // 0: grows as long as memory lasts
  uint32_t liveBytes;
  uint32_t liveBlocks;
};

// 32 bytes, so that the caller's part starts on a 16-byte boundary.
struct Block {
  uint32_t tag;
  Heap* heap;
  Block* previous;
  Block* next;
  uint32_t bytes;
  uint32_t padding[3];
};
static_assert(sizeof(Block) == 32, "block header");

Heap processHeap = {kHeapTag, nullptr, nullptr, 0, 0, 0};
Heap* createdHeaps = nullptr;
HeapReport report = {};

bool IsHeap(HANDLE handle) {
  if (handle == &processHeap) return true;
  for (Heap* h = createdHeaps; h != nullptr; h = h->next) {
    if (h == handle) return true;
  }
  return false;
}

// Compares addresses along the list and does not read through `pointer`, so a wild or already
// freed pointer is simply not found. The cost grows with the number of live blocks.
Block* BlockOf(Heap* heap, LPVOID pointer) {
  for (Block* b = heap->blocks; b != nullptr; b = b->next) {
    if (b + 1 == pointer) return b;
  }
  return nullptr;
}

void Unlink(Heap* heap, Block* block) {
  if (block->previous != nullptr)
    block->previous->next = block->next;
  else
    heap->blocks = block->next;
  if (block->next != nullptr) block->next->previous = block->previous;
  // The header lies inside the range being freed, so its links and size must be used before
  // FreeRange.
  heap->liveBytes -= block->bytes;
  --heap->liveBlocks;
  block->tag = 0;
  FreeRange(block, sizeof(Block) + block->bytes);
}

void NotePeak(const Heap* heap, uint32_t bytes) {
  if (heap == &processHeap) return;
  if (bytes > report.largestBlock) report.largestBlock = bytes;
  if (heap->liveBytes > report.peakBytes) report.peakBytes = heap->liveBytes;
  if (heap->liveBlocks > report.peakBlocks) report.peakBlocks = heap->liveBlocks;
}

// Counts only calls with an unknown heap or block, or an attempt to destroy the process heap;
// running out of room is not counted.
BOOL Reject() {
  ++report.rejectedCalls;
  return FALSE;
}

}  // namespace

extern "C" {

HANDLE WINAPI HeapCreate(DWORD, SIZE_T, SIZE_T maximumSize) {
  auto* heap = static_cast<Heap*>(AllocateRange(sizeof(Heap), 16));
  if (heap == nullptr) return nullptr;
  *heap = Heap{kHeapTag, createdHeaps, nullptr, maximumSize, 0, 0};
  createdHeaps = heap;
  ++report.heapsCreated;
  ++report.liveHeaps;
  return heap;
}

LPVOID WINAPI HeapAlloc(HANDLE handle, DWORD flags, SIZE_T bytes) {
  if (!IsHeap(handle)) {
    Reject();
    return nullptr;
  }
  auto* heap = static_cast<Heap*>(handle);
  // This bound also keeps the header from overflowing the sum below: at most 0x7FFF0000 + 32 =
  // 0x7FFF0020.
  if (bytes > kLargestRequest) return nullptr;
  // liveBytes can't pass a nonzero maximum, because this test guards each increase, so the
  // subtraction doesn't wrap. With a maximum of 4096 and 4000 live, 96 bytes pass and 97 are
  // refused.
  if (heap->maximumBytes != 0 && bytes > heap->maximumBytes - heap->liveBytes) return nullptr;
  auto* block = static_cast<Block*>(AllocateRange(sizeof(Block) + bytes, 16));
  if (block == nullptr) return nullptr;
  *block = Block{kBlockTag, heap, nullptr, heap->blocks, bytes, {}};
  if (heap->blocks != nullptr) heap->blocks->previous = block;
  heap->blocks = block;
  heap->liveBytes += bytes;
  ++heap->liveBlocks;
  NotePeak(heap, bytes);
  if ((flags & HEAP_ZERO_MEMORY) != 0) RtlZeroMemory(block + 1, bytes);
  return block + 1;
}

BOOL WINAPI HeapFree(HANDLE handle, DWORD, LPVOID pointer) {
  if (!IsHeap(handle)) return Reject();
  if (pointer == nullptr) return TRUE;
  auto* heap = static_cast<Heap*>(handle);
  Block* block = BlockOf(heap, pointer);
  if (block == nullptr) return Reject();
  Unlink(heap, block);
  return TRUE;
}

BOOL WINAPI HeapDestroy(HANDLE handle) {
  if (handle == &processHeap || !IsHeap(handle)) return Reject();
  auto* heap = static_cast<Heap*>(handle);
  while (heap->blocks != nullptr) Unlink(heap, heap->blocks);
  // Walks the links rather than the heaps, so that removing the first heap needs no special case.
  // IsHeap has found the heap on this list, so the walk ends at it.
  Heap** link = &createdHeaps;
  while (*link != heap) link = &(*link)->next;
  *link = heap->next;
  heap->tag = 0;
  FreeRange(heap, sizeof(Heap));
  ++report.heapsDestroyed;
  --report.liveHeaps;
  return TRUE;
}

HANDLE WINAPI GetProcessHeap() { return &processHeap; }

}  // extern "C"

HeapReport GetHeapReport() {
  HeapReport now = report;
  // The sum is made afresh in the copy; the stored report's liveBytes stays zero.
  for (const Heap* h = createdHeaps; h != nullptr; h = h->next) now.liveBytes += h->liveBytes;
  return now;
}

void ResetHeapReport() {
  // The count of live heaps must survive a reset, since a later HeapDestroy lowers it and would
  // wrap it below zero. Peaks restart from zero and rise again at the next allocation.
  const uint32_t live = report.liveHeaps;
  report = HeapReport{};
  report.liveHeaps = live;
}
