// Memory at fixed physical addresses (the real vector table, the BIOS data
// area, the switch's own area), identity-mapped. The address passes through
// an empty asm so that the compiler sees no constant, null or otherwise.
#pragma once

#include <cstdint>

template <typename T>
T* AtAddress(uint32_t address) {
  __asm__(""
          : "+r"(address));
  return reinterpret_cast<T*>(address);
}

inline uint32_t RealModeVector(uint8_t vector) { return *AtAddress<volatile uint32_t>(vector * 4u); }
