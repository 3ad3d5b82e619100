/*
 * Builds the tables the processor consults for segments and interrupts, then hands out data
 * selectors for real-mode segments. InstallDescriptorTables loads the four fixed descriptors
 * first, because the gates send interrupts through the new 32-bit code selector. Later,
 * SelectorForRealSegment fills free entries of the loaded table in place, and segmentOfDescriptor
 * records the segment of each, so that SegmentOfSelector can turn a selector back.
 */
#include "tools/machine/kernel/descriptors.h"

#include "tools/machine/kernel/selectors.h"

extern "C" {
// The stubs in boot.S.
void interrupt_stub_0();
void interrupt_stub_1();
void interrupt_stub_2();
void interrupt_stub_3();
void interrupt_stub_4();
void interrupt_stub_5();
void interrupt_stub_6();
void interrupt_stub_7();
void interrupt_stub_8();
void interrupt_stub_9();
void interrupt_stub_10();
void interrupt_stub_11();
void interrupt_stub_12();
void interrupt_stub_13();
void interrupt_stub_14();
void interrupt_stub_15();
void interrupt_stub_16();
void interrupt_stub_17();
void interrupt_stub_18();
void interrupt_stub_19();
void interrupt_stub_20();
void interrupt_stub_0x31();
void interrupt_stub_0x33();
// Reloaded by the way back from real mode.
extern uint8_t kernel_idt_descriptor[6];
}

namespace {

constexpr uint32_t kDescriptorCount = 64;
constexpr uint32_t kVectorCount = 256;

// Access bytes: present, ring 0, code (execute/read) or data (read/write).
constexpr uint8_t kCodeAccess = 0x9A;
constexpr uint8_t kDataAccess = 0x92;
// Flags nibbles: 4 KiB granularity and 32-bit; byte granularity, 16-bit.
constexpr uint8_t kFlat32 = 0xC;
constexpr uint8_t kByte16 = 0x0;

uint64_t gdt[kDescriptorCount];
uint16_t segmentOfDescriptor[kDescriptorCount];

struct IdtEntry {
  uint16_t offsetLow;
  uint16_t selector;
  uint8_t zero;
  uint8_t type;
  uint16_t offsetHigh;
};
IdtEntry idt[kVectorCount];

// Packed to the six bytes the processor reads; with padding after limit, base would lie at the
// wrong offset and the copy into kernel_idt_descriptor would overrun it.
struct __attribute__((packed)) TableRegister {
  uint16_t limit;
  uint32_t base;
};

// Scatters base and limit over the fields the processor expects. Base 0, limit 0xFFFFF, access
// 0x9A and flags 0xC give 0x00CF9A000000FFFF; with 4 KiB granularity that limit spans 4 GiB.
uint64_t Descriptor(uint32_t base, uint32_t limit, uint8_t access, uint8_t flags) {
  uint64_t d = limit & 0xFFFFu;
  d |= static_cast<uint64_t>(base & 0xFFFFFFu) << 16;
  d |= static_cast<uint64_t>(access) << 40;
  d |= static_cast<uint64_t>((limit >> 16) & 0xFu) << 48;
  d |= static_cast<uint64_t>(flags) << 52;
  d |= static_cast<uint64_t>(base >> 24) << 56;
  return d;
}

// A 32-bit interrupt gate, ring 0.
void SetGate(uint32_t vector, void (*stub)()) {
  const uint32_t address = reinterpret_cast<uint32_t>(stub);
  idt[vector] = IdtEntry{static_cast<uint16_t>(address), SELECTOR_CODE32, 0, 0x8E,
                         static_cast<uint16_t>(address >> 16)};
}

void LoadGdt() {
  const TableRegister gdtr{sizeof(gdt) - 1, reinterpret_cast<uint32_t>(gdt)};
  // The lgdt alone leaves the segment registers with what they cached from the old table. The far
  // jump reloads CS, and the moves reload the data and stack segments.
  __asm__ volatile(
      "lgdt %0\n\t"
      "ljmp %1, $1f\n"
      "1:\n\t"
      "mov %2, %%ax\n\t"
      "mov %%ax, %%ds\n\t"
      "mov %%ax, %%es\n\t"
      "mov %%ax, %%fs\n\t"
      "mov %%ax, %%gs\n\t"
      "mov %%ax, %%ss"
      :
      : "m"(gdtr), "i"(SELECTOR_CODE32), "i"(SELECTOR_DATA32)
      : "eax", "memory");
}

}  // namespace

void InstallDescriptorTables() {
  gdt[SELECTOR_CODE32 / 8] = Descriptor(0, 0xFFFFF, kCodeAccess, kFlat32);
  gdt[SELECTOR_DATA32 / 8] = Descriptor(0, 0xFFFFF, kDataAccess, kFlat32);
  gdt[SELECTOR_CODE16 / 8] = Descriptor(0, 0xFFFF, kCodeAccess, kByte16);
  gdt[SELECTOR_DATA16 / 8] = Descriptor(0, 0xFFFF, kDataAccess, kByte16);
  LoadGdt();

  void (*const exceptions[])() = {
      interrupt_stub_0, interrupt_stub_1, interrupt_stub_2, interrupt_stub_3, interrupt_stub_4,
      interrupt_stub_5, interrupt_stub_6, interrupt_stub_7, interrupt_stub_8, interrupt_stub_9,
      interrupt_stub_10, interrupt_stub_11, interrupt_stub_12, interrupt_stub_13, interrupt_stub_14,
      interrupt_stub_15, interrupt_stub_16, interrupt_stub_17, interrupt_stub_18, interrupt_stub_19,
      interrupt_stub_20};
  // The array's position is the vector number, so its order matters. Vectors given no stub keep an
  // all-zero entry, which is not present.
  for (uint32_t v = 0; v < sizeof(exceptions) / sizeof(exceptions[0]); ++v) SetGate(v, exceptions[v]);
  SetGate(0x31, interrupt_stub_0x31);
  SetGate(0x33, interrupt_stub_0x33);
  const TableRegister idtr{sizeof(idt) - 1, reinterpret_cast<uint32_t>(idt)};
  __builtin_memcpy(kernel_idt_descriptor, &idtr, sizeof(idtr));
  __asm__ volatile("lidt %0"
                   :
                   : "m"(idtr));
}

uint16_t SelectorForRealSegment(uint16_t segment) {
  for (uint32_t i = FIRST_FREE_DESCRIPTOR; i < kDescriptorCount; ++i) {
    // Entries are filled in ascending order and not released, so the first zero one ends the
    // search. A filled entry can't be zero, even for segment 0, because its access byte is set.
    // Segment 0xB800 gets base 0xB8000.
    if (gdt[i] != 0 && segmentOfDescriptor[i] == segment) return static_cast<uint16_t>(i * 8);
    if (gdt[i] == 0) {
      gdt[i] = Descriptor(static_cast<uint32_t>(segment) << 4, 0xFFFF, kDataAccess, kByte16);
      segmentOfDescriptor[i] = segment;
      return static_cast<uint16_t>(i * 8);
    }
  }
  return 0;
}

bool SegmentOfSelector(uint16_t selector, uint16_t* segment) {
  const uint32_t i = selector / 8u;
  // The low three bits of a selector hold privilege and table choice; the selectors made here
  // leave them zero. The last possible one is 63 * 8 = 504.
  if ((selector & 7u) != 0 || i < FIRST_FREE_DESCRIPTOR || i >= kDescriptorCount || gdt[i] == 0) return false;
  *segment = segmentOfDescriptor[i];
  return true;
}
