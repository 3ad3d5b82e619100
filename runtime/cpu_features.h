// What the processor offers the fast forms of kernels, fills and searches,
// asked of CPUID. Read once, at attach, by the choice of those forms; no
// vector instruction runs before.
#pragma once

#include <cstdint>

struct ProcessorFeatures {
  bool sse2;
  // SSE4.1 with SSSE3, which every processor with SSE4.1 has.
  bool sse41;
  // Bytes of the last-level cache (8 MiB when the processor does not say):
  // fills and copies of more than this write around the caches.
  uint32_t lastLevelCacheBytes;
};

ProcessorFeatures ReadProcessorFeatures();
