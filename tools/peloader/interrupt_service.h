// Serves the software interrupts a loaded image issues, which fault in a
// Linux process: interrupt 31h from the host platform's DPMI simulation
// (0900h, 0901h, 0200h, and 0002h with a local descriptor over its low
// memory) and interrupt 33h from its mouse driver. Any other fault goes on
// to the handler that was installed before.
#pragma once

#include <cstdint>

// Installs the fault handler; later calls do nothing.
void InstallInterruptService();

// The selector that function 0002h hands out for a real-mode segment, or 0
// when none can be made.
uint16_t SelectorForSegment(uint16_t segment);

// A 32-bit data selector over bytes at base, from the same descriptor table
// (as a program's thread block needs for FS); 0 when none can be made.
uint16_t MakeFlatDataSelector(const void* base, uint32_t bytes);

struct InterruptServiceCounts {
  uint32_t dpmiCalls;
  uint32_t mouseCalls;
  uint32_t unsupportedCalls;
};
InterruptServiceCounts GetInterruptServiceCounts();
