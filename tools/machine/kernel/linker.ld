/* The host loads at 1 MiB, identity-mapped, with its multiboot header first. */
ENTRY(_start)
SECTIONS
{
  . = 0x100000;
  .text : { *(.multiboot) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .bss : { *(.bss .bss.*) *(COMMON) }
  kernel_end = .;
  /DISCARD/ : { *(.note.*) *(.comment) *(.eh_frame) }
}
