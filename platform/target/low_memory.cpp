// Real-mode memory through selectors from the DPMI host (interrupt 31h,
// function 0002h, segment to descriptor), read with ES overrides. Memory is
// reached in 64 KiB windows at segments 0000h, 1000h, ... F000h, so no more
// than sixteen descriptors are ever asked for; the host hands back the same
// selector for the same segment, and each is cached here. A failed request
// reads as zeros.
#include "platform/dpmi.h"

namespace {

constexpr uint16_t kSegmentToDescriptor = 0x0002;
constexpr uint32_t kWindowShift = 16;
constexpr uint32_t kWindowSize = 1u << kWindowShift;
constexpr uint32_t kWindowCount = 16;
constexpr uint32_t kLowMemoryEnd = kWindowCount * kWindowSize;

uint16_t windowSelectors[kWindowCount] = {};

uint16_t WindowSelector(uint32_t window) {
  if (windowSelectors[window] != 0) return windowSelectors[window];
  uint16_t ax = kSegmentToDescriptor;
  uint8_t failed;
  __asm__ volatile("int $0x31\n\tsetc %1"
                   : "+a"(ax), "=qm"(failed)
                   : "b"(window << (kWindowShift - 4))
                   : "cc");
  if (failed == 0) windowSelectors[window] = ax;
  return failed == 0 ? ax : 0;
}

void ReadThroughSelector(uint16_t selector, uint32_t offset, uint8_t* destination, uint32_t count) {
  __asm__ volatile(
      "push %%es\n\t"
      "mov %w[selector], %%es\n"
      "1:\n\t"
      "movb %%es:(%[offset]), %%al\n\t"
      "movb %%al, (%[destination])\n\t"
      "inc %[offset]\n\t"
      "inc %[destination]\n\t"
      "dec %[count]\n\t"
      "jnz 1b\n\t"
      "pop %%es"
      : [offset] "+r"(offset), [destination] "+r"(destination), [count] "+r"(count)
      : [selector] "r"(static_cast<uint32_t>(selector))
      : "eax", "cc", "memory");
}

void Zero(uint8_t* destination, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) destination[i] = 0;
}

}  // namespace

void ReadLowMemory(uint32_t linearAddress, void* destination, uint32_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  while (count != 0) {
    if (linearAddress >= kLowMemoryEnd) {
      Zero(out, count);
      return;
    }
    const uint32_t window = linearAddress >> kWindowShift;
    const uint32_t offset = linearAddress & (kWindowSize - 1);
    const uint32_t chunk = count < kWindowSize - offset ? count : kWindowSize - offset;
    const uint16_t selector = WindowSelector(window);
    if (selector != 0) {
      ReadThroughSelector(selector, offset, out, chunk);
    } else {
      Zero(out, chunk);
    }
    out += chunk;
    linearAddress += chunk;
    count -= chunk;
  }
}
