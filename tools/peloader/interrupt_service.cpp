/*
 * Catches SIGSEGV and emulates two software interrupts that a process at privilege level 3 may not
 * issue. The handler reads the opcode at the faulting EIP, serves the call through the saved
 * registers and steps EIP past the instruction, so the program resumes as if the interrupt had
 * returned. Faults of another kind go to the handler saved at installation. One locked record
 * holds the selectors made so far, the next free descriptor entry and the call counts.
 */
#include "tools/peloader/interrupt_service.h"

#include <asm/ldt.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/dpmi.h"
#include "platform/host/host_control.h"

namespace {

constexpr uint8_t kIntOpcode = 0xCD;
constexpr uint8_t kDpmiInterrupt = 0x31;
constexpr uint8_t kMouseInterrupt = 0x33;
constexpr uint32_t kIntLength = 2;

constexpr uint16_t kSegmentToDescriptor = 0x0002;
constexpr uint16_t kGetRealModeVector = 0x0200;
constexpr uint16_t kGetAndDisableVirtualInterrupts = 0x0900;
constexpr uint16_t kGetAndEnableVirtualInterrupts = 0x0901;
constexpr uint16_t kUnsupportedFunction = 0x8001;
constexpr uint16_t kDescriptorUnavailable = 0x8011;
constexpr uint32_t kCarryFlag = 0x1;

constexpr uint32_t kSegmentLimit = 0xFFFF;
constexpr uint32_t kLdtEntries = 8192;
// A local descriptor selector at privilege level 3.
constexpr uint16_t kLocalUserSelector = 0x4 | 0x3;

// The lock covers the selectors, the next entry and the counts. The previous action is written
// once, at installation, and read by the handler without the lock.
struct Service {
  std::mutex lock;
  struct sigaction previous;
  uint16_t selectors[0x10000];
  uint32_t nextLdtEntry;
  InterruptServiceCounts counts;
};

Service service;
std::atomic<bool> installed{false};

void Count(uint32_t InterruptServiceCounts::*field) {
  std::lock_guard<std::mutex> hold(service.lock);
  ++(service.counts.*field);
}

uint16_t Low16(greg_t value) { return static_cast<uint16_t>(value); }

// Keeps the upper half of the register, as a 16-bit result would: 0x12345678 with 0x8011 becomes
// 0x12348011.
void SetLow16(greg_t* reg, uint16_t value) { *reg = static_cast<greg_t>((*reg & ~0xFFFF) | value); }

void SetCarry(greg_t* gregs, bool carry) {
  if (carry) {
    gregs[REG_EFL] |= kCarryFlag;
  } else {
    gregs[REG_EFL] &= ~static_cast<greg_t>(kCarryFlag);
  }
}

// A data descriptor in the next free local descriptor table entry; 0 when
// the table is full or the system refuses it. Called with the lock held.
uint16_t MakeDataSelector(uint32_t base, uint32_t limit, bool pages, bool is32Bit) {
  if (service.nextLdtEntry >= kLdtEntries) return 0;
  user_desc descriptor;
  std::memset(&descriptor, 0, sizeof(descriptor));
  descriptor.entry_number = service.nextLdtEntry;
  descriptor.base_addr = base;
  descriptor.limit = limit;
  descriptor.seg_32bit = is32Bit;
  descriptor.contents = 0;
  descriptor.read_exec_only = 0;
  descriptor.limit_in_pages = pages;
  descriptor.seg_not_present = 0;
  descriptor.useable = 1;
  // The entry counter moves on only after the system accepts the descriptor, so a refused entry
  // number is used again.
  if (syscall(SYS_modify_ldt, 1, &descriptor, sizeof(descriptor)) != 0) return 0;
  ++service.nextLdtEntry;
  // The entry number sits above three bits of table and privilege: entry 5 gives 5 * 8 + 7 = 0x2F.
  // Entry 0 gives 7, so 0 stays free to mean failure.
  return static_cast<uint16_t>(descriptor.entry_number << 3 | kLocalUserSelector);
}

// A 16-bit data descriptor over the simulated low memory at segment * 16,
// cut short where the simulated megabyte ends.
uint16_t MakeSelector(uint16_t segment) {
  const uint32_t linear = uint32_t{segment} * 16;
  if (linear >= kHostLowMemorySize) return 0;
  const uint32_t room = kHostLowMemorySize - linear;
  const uint32_t base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(HostLowMemory() + linear));
  // A descriptor limit is the last valid offset, hence one less than the room: 0x8000 bytes left
  // give 0x7FFF.
  return MakeDataSelector(base, room - 1 < kSegmentLimit ? room - 1 : kSegmentLimit, false, false);
}

void ServeDpmi(greg_t* gregs) {
  const uint16_t function = Low16(gregs[REG_EAX]);
  switch (function) {
    case kGetAndDisableVirtualInterrupts:
      SetLow16(&gregs[REG_EAX], DpmiGetAndDisableVirtualInterrupts());
      SetCarry(gregs, false);
      return;
    case kGetAndEnableVirtualInterrupts: {
      // Read before enabling, because the caller gets the earlier state in AX: 0x0901 if
      // interrupts were on, 0x0900 if off.
      const bool wasEnabled = HostVirtualInterruptsEnabled();
      DpmiRestoreVirtualInterrupts(kGetAndEnableVirtualInterrupts);
      SetLow16(&gregs[REG_EAX], static_cast<uint16_t>(kGetAndEnableVirtualInterrupts & 0xFF00u) | wasEnabled);
      SetCarry(gregs, false);
      return;
    }
    case kGetRealModeVector: {
      uint16_t segment = 0;
      uint16_t offset = 0;
      DpmiGetRealModeVector(static_cast<uint8_t>(gregs[REG_EBX]), &segment, &offset);
      SetLow16(&gregs[REG_ECX], segment);
      SetLow16(&gregs[REG_EDX], offset);
      SetCarry(gregs, false);
      return;
    }
    case kSegmentToDescriptor: {
      const uint16_t selector = SelectorForSegment(Low16(gregs[REG_EBX]));
      SetLow16(&gregs[REG_EAX], selector != 0 ? selector : kDescriptorUnavailable);
      SetCarry(gregs, selector == 0);
      return;
    }
    default:
      Count(&InterruptServiceCounts::unsupportedCalls);
      SetLow16(&gregs[REG_EAX], kUnsupportedFunction);
      SetCarry(gregs, true);
      return;
  }
}

void PassOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& previous = service.previous;
  // The flag decides first, since both handler members share the same storage.
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
    return;
  }
  // Returning re-runs the faulting instruction under the default action.
  struct sigaction fallback;
  std::memset(&fallback, 0, sizeof(fallback));
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
}

// The kernel reloads the saved registers when this returns, so writing to them here changes what
// the interrupted code sees.
void OnFault(int signal, siginfo_t* info, void* context) {
  auto* machine = static_cast<ucontext_t*>(context);
  greg_t* gregs = machine->uc_mcontext.gregs;
  const auto* instruction = reinterpret_cast<const uint8_t*>(gregs[REG_EIP]);
  // A general protection fault reports no address; only then can EIP point
  // at an INT that the kernel refused.
  const bool isInt = info->si_code == SI_KERNEL && instruction != nullptr && instruction[0] == kIntOpcode;
  if (isInt && instruction[1] == kDpmiInterrupt) {
    Count(&InterruptServiceCounts::dpmiCalls);
    ServeDpmi(gregs);
  } else if (isInt && instruction[1] == kMouseInterrupt) {
    Count(&InterruptServiceCounts::mouseCalls);
    CallMouseDriver(Low16(gregs[REG_EAX]));
  } else {
    PassOn(signal, info, context);
    return;
  }
  gregs[REG_EIP] += kIntLength;
}

}  // namespace

void InstallInterruptService() {
  std::lock_guard<std::mutex> hold(service.lock);
  // The lock makes a second caller wait until the earlier handler is saved. A second sigaction
  // would save OnFault itself as the previous handler, and PassOn would call back into it without
  // end.
  if (installed.exchange(true)) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_sigaction = &OnFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, &service.previous);
}

uint16_t SelectorForSegment(uint16_t segment) {
  std::lock_guard<std::mutex> hold(service.lock);
  // A segment takes at most one descriptor however often it is asked for; a failed try leaves 0
  // and is repeated next time.
  if (service.selectors[segment] == 0) service.selectors[segment] = MakeSelector(segment);
  return service.selectors[segment];
}

// Uses up a new table entry on each successful call, without the reuse that SelectorForSegment
// has.
uint16_t MakeFlatDataSelector(const void* base, uint32_t bytes) {
  // Zero bytes would make the limit wrap to 0xFFFFFFFF.
  if (bytes == 0) return 0;
  std::lock_guard<std::mutex> hold(service.lock);
  return MakeDataSelector(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base)), bytes - 1, false, true);
}

InterruptServiceCounts GetInterruptServiceCounts() {
  std::lock_guard<std::mutex> hold(service.lock);
  return service.counts;
}
