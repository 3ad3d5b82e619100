// The registers a stub in boot.S saves, as HandleInterrupt receives them.
// A handler changes the caller's registers by changing the frame.
#pragma once

#include <cstdint>

struct InterruptFrame {
  uint32_t gs, fs, es, ds;
  uint32_t edi, esi, ebp, stackAtPush, ebx, edx, ecx, eax;
  uint32_t vector, errorCode;
  uint32_t eip, cs, eflags;
};

constexpr uint32_t kFlagCarry = 0x0001;

extern "C" void HandleInterrupt(InterruptFrame* frame);

// Interrupt 31h and interrupt 33h (dpmi_host.cpp).
void ServeDpmi(InterruptFrame* frame);
void ServeMouse(InterruptFrame* frame);
