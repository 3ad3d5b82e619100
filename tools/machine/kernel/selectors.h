// The fixed entries of the host's global descriptor table, shared by the
// assembly and the C++ sources. Entries from kFirstFreeDescriptor on are
// handed out for real-mode segments.
#pragma once

#define SELECTOR_CODE32 0x08
#define SELECTOR_DATA32 0x10
#define SELECTOR_CODE16 0x18
#define SELECTOR_DATA16 0x20
#define FIRST_FREE_DESCRIPTOR 5

// Real-mode memory the switch to real mode uses: its code, the register
// record it loads and stores, and the stack the BIOS runs on.
#define REAL_MODE_CODE 0x8000
#define REAL_MODE_REGISTERS 0x7E00
#define REAL_MODE_VECTOR 0x7E40
#define REAL_MODE_TARGET 0x7E44
#define REAL_MODE_STACK_TOP 0x7C00
