// Calls a real-mode interrupt handler through the real interrupt vector
// table: leaves paging and protected mode, loads the registers from the
// record at REAL_MODE_REGISTERS (the DPMI real-mode call structure), calls
// the handler as an INT would, stores the registers back and returns to
// flat protected mode. The 16-bit part is copied to REAL_MODE_CODE below
// 1 MiB by InstallRealModeCode, since real mode addresses only that much.
#include "tools/machine/kernel/selectors.h"

#define AT(label) (REAL_MODE_CODE + ((label) - real_mode_code_start))

// Offsets in the DPMI real-mode call structure.
#define R_EDI 0x00
#define R_ESI 0x04
#define R_EBP 0x08
#define R_EBX 0x10
#define R_EDX 0x14
#define R_ECX 0x18
#define R_EAX 0x1C
#define R_FLAGS 0x20
#define R_ES 0x22
#define R_DS 0x24
#define R_FS 0x26
#define R_GS 0x28
#define RM(field) (REAL_MODE_REGISTERS + field)

        .section .data
saved_esp:      .long 0
saved_cr0:      .long 0
        .global kernel_idt_descriptor
kernel_idt_descriptor:
        .word 0
        .long 0

        .text
// void RunRealModeInterrupt(): the vector is the byte at REAL_MODE_VECTOR.
        .global RunRealModeInterrupt
RunRealModeInterrupt:
        pushal
        pushfl
        cli
        mov %esp, saved_esp
        mov %cr0, %eax
        mov %eax, saved_cr0
        and $0x7FFFFFFF, %eax           // paging off: this code is identity-mapped
        mov %eax, %cr0
        ljmp $SELECTOR_CODE16, $AT(protected16)

back_in_protected_mode:
        mov $SELECTOR_DATA32, %ax
        mov %ax, %ds
        mov %ax, %es
        mov %ax, %fs
        mov %ax, %gs
        mov %ax, %ss
        mov saved_esp, %esp
        mov saved_cr0, %eax
        mov %eax, %cr0                  // paging back on
        lidt kernel_idt_descriptor
        popfl
        popal
        ret

        .section .rodata
        .global real_mode_code_start, real_mode_code_end
        .code16
real_mode_code_start:
protected16:
        mov $SELECTOR_DATA16, %ax
        mov %ax, %ds
        mov %ax, %es
        mov %ax, %fs
        mov %ax, %gs
        mov %ax, %ss
        mov %cr0, %eax
        and $0xFFFFFFFE, %eax
        mov %eax, %cr0
        ljmp $0, $AT(real16)
real16:
        xor %ax, %ax
        mov %ax, %ds
        mov %ax, %ss
        mov $REAL_MODE_STACK_TOP, %sp
        lidt AT(real_mode_idt)
        movzbl REAL_MODE_VECTOR, %ebx
        mov (,%ebx,4), %eax
        mov %eax, REAL_MODE_TARGET
        mov RM(R_ES), %ax
        mov %ax, %es
        mov RM(R_FS), %ax
        mov %ax, %fs
        mov RM(R_GS), %ax
        mov %ax, %gs
        mov RM(R_EDI), %edi
        mov RM(R_ESI), %esi
        mov RM(R_EBP), %ebp
        mov RM(R_EBX), %ebx
        mov RM(R_EDX), %edx
        mov RM(R_ECX), %ecx
        mov RM(R_EAX), %eax
        pushw RM(R_DS)
        popw %ds
        sti
        pushfw
        lcallw *%cs:REAL_MODE_TARGET
        cli
        mov %edi, %cs:RM(R_EDI)
        mov %esi, %cs:RM(R_ESI)
        mov %ebp, %cs:RM(R_EBP)
        mov %ebx, %cs:RM(R_EBX)
        mov %edx, %cs:RM(R_EDX)
        mov %ecx, %cs:RM(R_ECX)
        mov %eax, %cs:RM(R_EAX)
        pushfw
        popw %cs:RM(R_FLAGS)
        mov %ds, %cs:RM(R_DS)
        mov %es, %cs:RM(R_ES)
        mov %fs, %cs:RM(R_FS)
        mov %gs, %cs:RM(R_GS)
        xor %ax, %ax
        mov %ax, %ds
        mov %cr0, %eax
        or $1, %eax
        mov %eax, %cr0
        ljmpl $SELECTOR_CODE32, $back_in_protected_mode

real_mode_idt:
        .word 0x3FF
        .long 0
real_mode_code_end:
        .code32
