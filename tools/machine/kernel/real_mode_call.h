// Real-mode interrupts called from protected mode, and the conventional
// memory that real-mode code can address.
#pragma once

#include <cstdint>

// The DPMI real-mode call structure: what is loaded before the call and
// stored after it.
struct __attribute__((packed)) RealModeRegisters {
  uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
  uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
static_assert(sizeof(RealModeRegisters) == 0x32, "the DPMI real-mode call structure");

constexpr uint16_t kCarryFlag = 0x0001;

void InstallRealModeCode();
// Calls the handler that the real interrupt vector table holds for vector.
void CallRealModeInterrupt(uint8_t vector, RealModeRegisters* registers);
// Whether the real interrupt vector table points anywhere for vector.
bool RealModeVectorSet(uint8_t vector);

// Conventional memory for real-mode buffers, in paragraphs; the segment, or
// 0 when there is no room.
uint16_t AllocateConventionalMemory(uint32_t paragraphs);
// Frees the block that starts at segment; only the latest block goes back.
bool FreeConventionalMemory(uint16_t segment);
