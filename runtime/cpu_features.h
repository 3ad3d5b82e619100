// Whether the fast forms of kernels, fills and searches run: the processor
// must execute SSE2 (asked of CPUID once, then remembered), and the build must
// not be one of plain forms only (FLATGDI_PLAIN_FORMS), which runs the plain
// forms everywhere so that the whole suite can hold them to their contracts.
#pragma once

#include <cstdint>

bool Sse2FormsEnabled();

// Whether the SSE4.1 forms run too: the SSE2 forms run and the processor
// executes SSE4.1 as well.
bool Sse41FormsEnabled();

// Bytes of the processor's last-level cache (8 MiB when it does not say):
// fills and copies of more than this write around the caches.
uint32_t LastLevelCacheBytes();

// Whether a block of rows is too large for the last-level cache, so that its
// stores go around it; rows under 64 bytes always go through it.
inline bool StoresAroundCache(uint64_t rowBytes, uint32_t rows) {
  return rowBytes >= 64 && rowBytes * rows > LastLevelCacheBytes();
}
