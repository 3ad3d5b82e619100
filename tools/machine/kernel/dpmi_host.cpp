// The DPMI services the modules call through interrupt 31h, and the mouse
// driver's interrupt 33h, passed on to whatever the real vector table holds
// for it.
#include "tools/machine/kernel/descriptors.h"
#include "tools/machine/kernel/interrupts.h"
#include "tools/machine/kernel/low_memory.h"
#include "tools/machine/kernel/paging.h"
#include "tools/machine/kernel/real_mode_call.h"

namespace {

constexpr uint32_t kUnsupportedFunction = 0x8001;
constexpr uint32_t kInsufficientMemory = 0x8013;
constexpr uint32_t kInvalidSelector = 0x8022;
constexpr uint32_t kInvalidValue = 0x8021;

// The virtual interrupt flag: the host never enables the processor's own
// interrupts in protected mode, so this flag is all there is to change.
bool virtualInterruptsEnabled = true;

uint16_t Low16(uint32_t value) { return static_cast<uint16_t>(value); }

void SetAx(InterruptFrame* frame, uint32_t ax) { frame->eax = (frame->eax & 0xFFFF0000u) | Low16(ax); }

void Succeed(InterruptFrame* frame) { frame->eflags &= ~kFlagCarry; }

void Refuse(InterruptFrame* frame, uint32_t error) {
  SetAx(frame, error);
  frame->eflags |= kFlagCarry;
}

// Functions 0900h, 0901h and 0902h: AL answers the state before the call.
void VirtualInterruptState(InterruptFrame* frame, uint8_t function) {
  const uint32_t before = virtualInterruptsEnabled ? 1u : 0u;
  if (function == 0x00) virtualInterruptsEnabled = false;
  if (function == 0x01) virtualInterruptsEnabled = true;
  frame->eax = (frame->eax & 0xFFFFFF00u) | before;
  Succeed(frame);
}

void GetRealModeVector(InterruptFrame* frame) {
  const uint32_t vector = RealModeVector(static_cast<uint8_t>(frame->ebx));
  frame->ecx = (frame->ecx & 0xFFFF0000u) | (vector >> 16);
  frame->edx = (frame->edx & 0xFFFF0000u) | Low16(vector);
  Succeed(frame);
}

void SegmentToDescriptor(InterruptFrame* frame) {
  const uint16_t selector = SelectorForRealSegment(Low16(frame->ebx));
  if (selector == 0) return Refuse(frame, 0x8011);  // descriptor unavailable
  SetAx(frame, selector);
  Succeed(frame);
}

void AllocateDosMemory(InterruptFrame* frame) {
  const uint16_t segment = AllocateConventionalMemory(Low16(frame->ebx));
  const uint16_t selector = segment != 0 ? SelectorForRealSegment(segment) : 0;
  if (selector == 0) {
    if (segment != 0) FreeConventionalMemory(segment);
    frame->ebx &= 0xFFFF0000u;  // no larger block either
    return Refuse(frame, kInsufficientMemory);
  }
  SetAx(frame, segment);
  frame->edx = (frame->edx & 0xFFFF0000u) | selector;
  Succeed(frame);
}

void FreeDosMemory(InterruptFrame* frame) {
  uint16_t segment;
  if (!SegmentOfSelector(Low16(frame->edx), &segment) || !FreeConventionalMemory(segment)) {
    return Refuse(frame, kInvalidSelector);
  }
  Succeed(frame);
}

// Function 0300h with no words copied to the real-mode stack; ES:EDI is the
// call structure, ES being the flat data selector. The handler runs on the
// host's own real-mode stack, whatever SS:SP the structure holds.
void SimulateRealModeInterrupt(InterruptFrame* frame) {
  if (Low16(frame->ecx) != 0) return Refuse(frame, kInvalidValue);
  auto* registers = reinterpret_cast<RealModeRegisters*>(frame->edi);
  CallRealModeInterrupt(static_cast<uint8_t>(frame->ebx), registers);
  Succeed(frame);
}

// Function 0800h: physical memory is identity-mapped, so the linear address
// is the physical one once its pages are mapped.
void MapPhysicalAddress(InterruptFrame* frame) {
  const uint32_t physical = (Low16(frame->ebx) << 16) | Low16(frame->ecx);
  const uint32_t bytes = (Low16(frame->esi) << 16) | Low16(frame->edi);
  if (bytes == 0 || physical + bytes < physical) return Refuse(frame, kInvalidValue);
  if (!MapDeviceMemory(physical, bytes)) return Refuse(frame, kInsufficientMemory);
  Succeed(frame);  // BX:CX already hold the address
}

}  // namespace

void ServeDpmi(InterruptFrame* frame) {
  const uint16_t function = Low16(frame->eax);
  switch (function) {
    case 0x0002: return SegmentToDescriptor(frame);
    case 0x0100: return AllocateDosMemory(frame);
    case 0x0101: return FreeDosMemory(frame);
    case 0x0200: return GetRealModeVector(frame);
    case 0x0300: return SimulateRealModeInterrupt(frame);
    case 0x0800: return MapPhysicalAddress(frame);
    case 0x0900:
    case 0x0901:
    case 0x0902: return VirtualInterruptState(frame, static_cast<uint8_t>(function));
    default: return Refuse(frame, kUnsupportedFunction);
  }
}

// With no mouse driver loaded the vector points at the BIOS's bare IRET, and
// the registers come back as they went in: AX = 0 after a reset says that
// no driver is there. A vector that points nowhere is not called at all.
void ServeMouse(InterruptFrame* frame) {
  if (!RealModeVectorSet(0x33)) return;
  RealModeRegisters registers = {};
  registers.eax = Low16(frame->eax);
  registers.ebx = Low16(frame->ebx);
  registers.ecx = Low16(frame->ecx);
  registers.edx = Low16(frame->edx);
  CallRealModeInterrupt(0x33, &registers);
  frame->eax = (frame->eax & 0xFFFF0000u) | Low16(registers.eax);
  frame->ebx = (frame->ebx & 0xFFFF0000u) | Low16(registers.ebx);
  frame->ecx = (frame->ecx & 0xFFFF0000u) | Low16(registers.ecx);
  frame->edx = (frame->edx & 0xFFFF0000u) | Low16(registers.edx);
}
