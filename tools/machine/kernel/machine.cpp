#include "tools/machine/kernel/machine.h"

#include "tools/machine/kernel/interrupts.h"
#include "tools/machine/kernel/port_io.h"
#include "tools/machine/kernel/serial.h"

namespace {

constexpr uint16_t kDebugExitPort = 0xF4;

const char* const kExceptionNames[] = {
    "divide error", "debug", "NMI", "breakpoint", "overflow", "bound range", "invalid opcode",
    "device not available", "double fault", "coprocessor segment", "invalid TSS", "segment not present",
    "stack fault", "general protection", "page fault", "reserved", "x87 error", "alignment check",
    "machine check", "SIMD floating point", "virtualization"};

uint32_t FaultAddress() {
  uint32_t cr2;
  __asm__ volatile("mov %%cr2, %0"
                   : "=r"(cr2));
  return cr2;
}

bool failing = false;

}  // namespace

void ExitMachine(uint8_t status) {
  OutByte(kDebugExitPort, status);
  for (;;) __asm__ volatile("cli; hlt");
}

void Fail(const char* format, ...) {
  if (failing) ExitMachine(kExitFailure);  // a fault while reporting one
  failing = true;
  Print("FAIL ");
  va_list arguments;
  va_start(arguments, format);
  PrintArguments(format, arguments);
  va_end(arguments);
  Print("\n");
  ExitMachine(kExitFailure);
}

extern "C" void HandleInterrupt(InterruptFrame* frame) {
  if (frame->vector == 0x31) return ServeDpmi(frame);
  if (frame->vector == 0x33) return ServeMouse(frame);
  const char* name = frame->vector < sizeof(kExceptionNames) / sizeof(kExceptionNames[0])
                         ? kExceptionNames[frame->vector]
                         : "exception";
  const uint8_t* code = reinterpret_cast<const uint8_t*>(frame->eip);
  Fail(
      "%s (vector %u, error %x) at eip %08x, cr2 %08x, code %02x %02x %02x %02x; eax %08x ebx %08x ecx %08x "
      "edx %08x esi %08x edi %08x esp %08x",
      name, frame->vector, frame->errorCode, frame->eip, FaultAddress(), code[0], code[1], code[2], code[3],
      frame->eax, frame->ebx, frame->ecx, frame->edx, frame->esi, frame->edi, frame->stackAtPush + 12);
}
