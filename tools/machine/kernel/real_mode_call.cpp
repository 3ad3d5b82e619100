#include "tools/machine/kernel/real_mode_call.h"

#include "tools/machine/kernel/low_memory.h"
#include "tools/machine/kernel/selectors.h"

extern "C" {
void RunRealModeInterrupt();
extern const uint8_t real_mode_code_start[];
extern const uint8_t real_mode_code_end[];
}

namespace {

// Conventional memory from 64 KiB to 512 KiB is free for buffers; below it
// lie the vector table, the BIOS data area and the switch's own code and
// stack, above it the extended BIOS data area.
constexpr uint16_t kFirstSegment = 0x1000;
constexpr uint16_t kEndSegment = 0x8000;
uint16_t nextSegment = kFirstSegment;
uint16_t lastBlock = 0;

}  // namespace

void InstallRealModeCode() {
  auto* target = AtAddress<uint8_t>(REAL_MODE_CODE);
  for (const uint8_t* p = real_mode_code_start; p != real_mode_code_end; ++p) *target++ = *p;
}

void CallRealModeInterrupt(uint8_t vector, RealModeRegisters* registers) {
  *AtAddress<volatile uint8_t>(REAL_MODE_VECTOR) = vector;
  RealModeRegisters* shared = AtAddress<RealModeRegisters>(REAL_MODE_REGISTERS);
  *shared = *registers;
  RunRealModeInterrupt();
  __asm__ volatile(""
                   :
                   :
                   : "memory");
  *registers = *shared;
}

bool RealModeVectorSet(uint8_t vector) { return RealModeVector(vector) != 0; }

uint16_t AllocateConventionalMemory(uint32_t paragraphs) {
  if (paragraphs == 0 || paragraphs > static_cast<uint32_t>(kEndSegment - nextSegment)) return 0;
  lastBlock = nextSegment;
  nextSegment = static_cast<uint16_t>(nextSegment + paragraphs);
  return lastBlock;
}

bool FreeConventionalMemory(uint16_t segment) {
  if (segment == 0 || segment != lastBlock) return segment >= kFirstSegment && segment < nextSegment;
  nextSegment = lastBlock;
  lastBlock = 0;
  return true;
}
