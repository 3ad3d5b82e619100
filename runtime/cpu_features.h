// Whether the fast forms of kernels, fills and searches run: the processor
// must execute SSE2 (asked of CPUID once, then remembered), and the build must
// not be one of plain forms only (FLATGDI_PLAIN_FORMS), which runs the plain
// forms everywhere so that the whole suite can hold them to their contracts.
#pragma once

#include <cstdint>

bool Sse2FormsEnabled();

// Bytes of the processor's last-level cache (8 MiB when it does not say):
// fills and copies of more than this write around the caches.
uint32_t LastLevelCacheBytes();
