// Whether the fast forms of kernels, fills and searches run: the processor
// must execute SSE2 (asked of CPUID once, then remembered), and the build must
// not be one of plain forms only (FLATGDI_PLAIN_FORMS), which runs the plain
// forms everywhere so that the whole suite can hold them to their contracts.
#pragma once

bool Sse2FormsEnabled();
