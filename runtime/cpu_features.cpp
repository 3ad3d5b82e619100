/*
 * Asks CPUID which vector forms may run and how large the biggest cache is. ReadProcessorFeatures
 * starts from the answer for a processor without CPUID, no vector forms and an assumed cache size,
 * and improves it field by field once HasCpuid has passed. Cache sizes come from the deterministic
 * leaves first and from the older extended leaf only when those yield nothing.
 */
#include "runtime/cpu_features.h"

#include <cstdint>

namespace {

// Processors before CPUID cannot toggle the ID bit (21) of EFLAGS.
bool HasCpuid() {
  uint32_t before;
  uint32_t after;
  // Flips the bit in a copy of the flags, loads it and reads it back; the original flags are
  // restored last.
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

struct CpuidWords {
  uint32_t eax, ebx, ecx, edx;
};

CpuidWords Cpuid(uint32_t leaf, uint32_t subleaf = 0) {
  CpuidWords w{leaf, 0, subleaf, 0};
  __asm__ volatile("cpuid"
                   : "+a"(w.eax), "=b"(w.ebx), "+c"(w.ecx), "=d"(w.edx));
  return w;
}

bool CpuidSse2() { return Cpuid(0).eax >= 1 && (Cpuid(1).edx & (1u << 26)) != 0; }

// SSE4.1 (ECX bit 19) and SSSE3 (bit 9).
bool CpuidSse41() {
  const uint32_t wanted = (1u << 19) | (1u << 9);
  return (Cpuid(1).ecx & wanted) == wanted;
}

// The largest cache the processor describes: the deterministic cache leaf
// (4 on Intel, 0x8000001D on AMD, the same layout), else the extended leaf's
// L3 and L2 sizes.
uint32_t CpuidLargestCache() {
  uint32_t largest = 0;
  const uint32_t extended = Cpuid(0x80000000u).eax;
  const uint32_t leaves[] = {Cpuid(0).eax >= 4 ? 4u : 0u, extended >= 0x8000001Du ? 0x8000001Du : 0u};
  for (uint32_t leaf : leaves) {
    for (uint32_t index = 0; leaf != 0 && index < 16; ++index) {
      const CpuidWords w = Cpuid(leaf, index);
      // Cache type 0 ends the list; the bound of 16 ends it otherwise.
      if ((w.eax & 31u) == 0) break;
      const uint32_t ways = (w.ebx >> 22) + 1, partitions = ((w.ebx >> 12) & 0x3FFu) + 1;
      const uint32_t line = (w.ebx & 0xFFFu) + 1, sets = w.ecx + 1;
      // Each field stores its count less one: 16 ways, 1 partition, 64-byte lines and 8192 sets
      // give 8 MiB.
      const uint64_t bytes = static_cast<uint64_t>(ways) * partitions * line * sets;
      if (bytes > largest) largest = bytes > 0x80000000u ? 0x80000000u : static_cast<uint32_t>(bytes);
    }
  }
  if (largest == 0 && extended >= 0x80000006u) {
    const CpuidWords w = Cpuid(0x80000006u);
    // L3 is counted in units of 512 KiB, so 16 means 8 MiB; L2 is counted in KiB.
    largest = (w.edx >> 18) != 0 ? (w.edx >> 18) * (512u << 10) : (w.ecx >> 16) << 10;
  }
  return largest;
}

constexpr uint32_t kAssumedCache = 8u << 20;

}  // namespace

ProcessorFeatures ReadProcessorFeatures() {
  ProcessorFeatures features{false, false, kAssumedCache};
  if (!HasCpuid()) return features;
  features.sse2 = CpuidSse2();
  // CpuidSse41 reads leaf 1 unchecked, so the SSE2 test, which checks that the leaf exists, must
  // come first.
  features.sse41 = features.sse2 && CpuidSse41();
  const uint32_t cache = CpuidLargestCache();
  if (cache != 0) features.lastLevelCacheBytes = cache;
  return features;
}
