/*
 * Identifies the processor with CPUID and sets the control registers to suit it. Detection only
 * reads; its result tells the second step whether the SSE bits in CR4 may be set, so detection
 * runs first. Both steps belong before code that uses x87 or SSE instructions.
 */
#include "tools/machine/kernel/processor.h"

namespace {

struct CpuidWords {
  uint32_t eax, ebx, ecx, edx;
};

CpuidWords Cpuid(uint32_t leaf) {
  CpuidWords w{leaf, 0, 0, 0};
  __asm__ volatile("cpuid"
                   : "+a"(w.eax), "=b"(w.ebx), "+c"(w.ecx), "=d"(w.edx));
  return w;
}

constexpr uint32_t kCr0MonitorCoprocessor = 1u << 1;
constexpr uint32_t kCr0Emulation = 1u << 2;
constexpr uint32_t kCr0NumericError = 1u << 5;
constexpr uint32_t kCr4SaveSseState = 1u << 9;
constexpr uint32_t kCr4SimdExceptions = 1u << 10;

}  // namespace

// Every processor QEMU emulates has CPUID.
ProcessorFeatures DetectProcessor() {
  ProcessorFeatures f = {};
  const CpuidWords vendor = Cpuid(0);
  // CPUID spreads the vendor text over EBX, EDX, ECX in that order, low byte first; the thirteenth
  // char stays zero and ends the string.
  const uint32_t words[3] = {vendor.ebx, vendor.edx, vendor.ecx};
  for (int i = 0; i < 12; ++i) f.vendor[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
  if (vendor.eax < 1) return f;
  const CpuidWords one = Cpuid(1);
  // Only the four-bit base fields are kept: EAX = 000306A9h gives family 6, model 10.
  f.family = (one.eax >> 8) & 0xF;
  f.model = (one.eax >> 4) & 0xF;
  f.sse = (one.edx & (1u << 25)) != 0;
  f.sse2 = (one.edx & (1u << 26)) != 0;
  f.sse41 = (one.ecx & (1u << 19)) != 0;
  return f;
}

void EnableProcessorFeatures(const ProcessorFeatures& features) {
  uint32_t cr0;
  __asm__ volatile("mov %%cr0, %0"
                   : "=r"(cr0));
  cr0 = (cr0 & ~kCr0Emulation) | kCr0MonitorCoprocessor | kCr0NumericError;
  // fninit must follow the write, since it traps while the emulation bit is set.
  __asm__ volatile("mov %0, %%cr0\n\tfninit"
                   :
                   : "r"(cr0));
  if (!features.sse) return;
  uint32_t cr4;
  __asm__ volatile("mov %%cr4, %0"
                   : "=r"(cr4));
  cr4 |= kCr4SaveSseState | kCr4SimdExceptions;
  __asm__ volatile("mov %0, %%cr4"
                   :
                   : "r"(cr4));
}
