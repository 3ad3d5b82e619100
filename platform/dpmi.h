// Services of the DPMI host and of real-mode memory below 1 MiB, and the
// mouse driver. The target reaches them through software interrupts 31h and
// 33h; the host build simulates them.
#pragma once

#include <cstdint>

// Interrupt 31h, function 0900h: disables virtual interrupts and returns AX,
// whose AL holds the previous state (1 = enabled).
uint16_t DpmiGetAndDisableVirtualInterrupts();

// Interrupt 31h with AX as returned above (function 0901h when AL was 1,
// which re-enables virtual interrupts).
void DpmiRestoreVirtualInterrupts(uint16_t savedAx);

// Interrupt 31h, function 0200h: the real-mode interrupt vector.
void DpmiGetRealModeVector(uint8_t vector, uint16_t* segment, uint16_t* offset);

// Copies bytes of real-mode memory, addressed linearly (segment * 16 + offset).
void ReadLowMemory(uint32_t linearAddress, void* destination, uint32_t count);

// Interrupt 33h with AX = function (1 shows the pointer, 2 hides it).
void CallMouseDriver(uint16_t function);
