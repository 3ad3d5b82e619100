// Processor features that select the wide forms of kernels and fills.
#pragma once

// True when the processor executes SSE2; asked of CPUID once, then
// remembered.
bool HasSse2();
