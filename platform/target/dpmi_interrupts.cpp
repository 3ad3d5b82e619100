// DPMI host services through software interrupt 31h.
#include "platform/dpmi.h"

namespace {

constexpr uint16_t kGetAndDisableVirtualInterrupts = 0x0900;
constexpr uint16_t kGetRealModeVector = 0x0200;

}  // namespace

uint16_t DpmiGetAndDisableVirtualInterrupts() {
  uint16_t ax = kGetAndDisableVirtualInterrupts;
  __asm__ volatile("int $0x31"
                   : "+a"(ax)
                   :
                   : "cc", "memory");
  return ax;
}

// AH is still 09h: AL = 1 makes this function 0901h, AL = 0 function 0900h.
void DpmiRestoreVirtualInterrupts(uint16_t savedAx) {
  uint16_t ax = savedAx;
  __asm__ volatile("int $0x31"
                   : "+a"(ax)
                   :
                   : "cc", "memory");
}

void DpmiGetRealModeVector(uint8_t vector, uint16_t* segment, uint16_t* offset) {
  uint16_t ax = kGetRealModeVector;
  uint16_t cx;
  uint16_t dx;
  __asm__ volatile("int $0x31"
                   : "+a"(ax), "=c"(cx), "=d"(dx)
                   : "b"(static_cast<uint32_t>(vector))
                   : "cc");
  *segment = cx;
  *offset = dx;
}
