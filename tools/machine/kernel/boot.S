// The multiboot header, the entry from the boot loader, and the stubs that
// turn every exception and the two software interrupts the host serves into
// calls of HandleInterrupt with the saved registers.
#include "tools/machine/kernel/selectors.h"

#define MULTIBOOT_MAGIC 0x1BADB002
// Modules page-aligned, memory information wanted.
#define MULTIBOOT_FLAGS 0x00000003

        .section .multiboot, "a"
        .align 4
        .long MULTIBOOT_MAGIC
        .long MULTIBOOT_FLAGS
        .long -(MULTIBOOT_MAGIC + MULTIBOOT_FLAGS)

        .section .bss
        .align 16
kernel_stack:
        .skip 65536
kernel_stack_top:

        .text
        .global _start
_start:
        cli
        mov $kernel_stack_top, %esp
        push %ebx                       // the multiboot information
        push %eax                       // the loader's magic number
        call KernelMain
1:      hlt
        jmp 1b

// Every stub leaves the same frame: the vector and an error code (0 where
// the processor pushes none) above the general registers and the data
// segment registers.
.macro stub vector, has_error
        .global interrupt_stub_\vector
interrupt_stub_\vector:
        .if \has_error == 0
        push $0
        .endif
        push $\vector
        jmp interrupt_common
.endm

.irp v, 0,1,2,3,4,5,6,7,9,15,16,18,19,20
        stub \v, 0
.endr
.irp v, 8,10,11,12,13,14,17
        stub \v, 1
.endr
        stub 0x31, 0
        stub 0x33, 0

interrupt_common:
        pushal
        push %ds
        push %es
        push %fs
        push %gs
        mov $SELECTOR_DATA32, %ax
        mov %ax, %ds
        mov %ax, %es
        mov %ax, %fs
        mov %ax, %gs
        cld
        push %esp
        call HandleInterrupt
        add $4, %esp
        pop %gs
        pop %fs
        pop %es
        pop %ds
        popal
        add $8, %esp
        iret
