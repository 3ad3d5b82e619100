#include "runtime/cpu_features.h"

#include <cstdint>

namespace {

#if defined(FLATGDI_PLAIN_FORMS)
constexpr bool kPlainFormsOnly = true;
#else
constexpr bool kPlainFormsOnly = false;
#endif

int8_t sse2Known = -1;

// Processors before CPUID cannot toggle the ID bit (21) of EFLAGS.
bool HasCpuid() {
  uint32_t before;
  uint32_t after;
  __asm__ volatile(
      "pushfl\n\t"
      "popl %0\n\t"
      "movl %0, %1\n\t"
      "xorl $0x200000, %1\n\t"
      "pushl %1\n\t"
      "popfl\n\t"
      "pushfl\n\t"
      "popl %1\n\t"
      "pushl %0\n\t"
      "popfl"
      : "=&r"(before), "=&r"(after)
      :
      : "cc");
  return ((before ^ after) & 0x200000u) != 0;
}

bool CpuidSse2() {
  if (!HasCpuid()) return false;
  uint32_t eax = 0, ebx, ecx, edx;
  __asm__ volatile("cpuid" : "+a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx));
  if (eax < 1) return false;
  eax = 1;
  __asm__ volatile("cpuid" : "+a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx));
  return (edx & (1u << 26)) != 0;
}

}  // namespace

bool Sse2FormsEnabled() {
  if (kPlainFormsOnly) return false;
  if (sse2Known < 0) sse2Known = CpuidSse2() ? 1 : 0;
  return sse2Known != 0;
}
