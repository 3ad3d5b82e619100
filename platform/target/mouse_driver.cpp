// The mouse driver, software interrupt 33h.
#include "platform/dpmi.h"

void CallMouseDriver(uint16_t function) {
  uint32_t ax = function;
  __asm__ volatile("int $0x33"
                   : "+a"(ax)
                   :
                   : "ebx", "ecx", "edx", "cc", "memory");
}
