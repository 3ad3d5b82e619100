// What the host's heaps tell its own run: how many there were and how much
// the busiest one ever held.
#pragma once

#include <cstdint>

struct HeapReport {
  uint32_t heapsCreated;
  uint32_t heapsDestroyed;
  uint32_t liveHeaps;      // created and not destroyed, the process heap aside
  uint32_t liveBytes;      // held now by the created heaps together
  uint32_t peakBytes;      // the most bytes any one created heap held at once
  uint32_t peakBlocks;     // the most blocks any one created heap held at once
  uint32_t largestBlock;   // the largest block a created heap handed out
  uint32_t rejectedCalls;  // calls naming an unknown heap or block
};

HeapReport GetHeapReport();
void ResetHeapReport();
