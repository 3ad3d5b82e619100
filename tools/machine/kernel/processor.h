// What the processor offers, and the control bits the host sets for it.
#pragma once

#include <cstdint>

struct ProcessorFeatures {
  char vendor[13];
  uint32_t family, model;
  bool sse, sse2, sse41;
};

ProcessorFeatures DetectProcessor();
// The x87 unit initialised; SSE state saving and SIMD exceptions allowed
// when the processor has SSE, so that SSE instructions run instead of
// trapping. Without SSE any such instruction stays an invalid opcode.
void EnableProcessorFeatures(const ProcessorFeatures& features);
