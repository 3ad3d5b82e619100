// The processor's I/O port instructions.
#pragma once

#include <cstdint>

// The Nd constraint lets a constant port below 256 sit in the instruction itself; other ports,
// such as 3F8h, go through DX.
inline void OutByte(uint16_t port, uint8_t value) { __asm__ volatile("outb %0, %1"
                                                                     :
                                                                     : "a"(value), "Nd"(port)); }

inline uint8_t InByte(uint16_t port) {
  uint8_t value;
  __asm__ volatile("inb %1, %0"
                   : "=a"(value)
                   : "Nd"(port));
  return value;
}
