// The DPMI virtual interrupt flag and the real-mode vector table. With the
// flag cleared no other thread runs module code that clears it too: clearing
// waits until the thread that cleared it sets it again, as a single CPU with
// interrupts off would.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/dpmi.h"
#include "platform/host/host_control.h"

namespace {

constexpr uint16_t kDisableFunction = 0x0900;
constexpr uint16_t kEnableFunction = 0x0901;

struct VirtualInterrupts {
  std::mutex lock;
  std::condition_variable released;
  bool disabled = false;
  std::thread::id owner;
  HostDpmiCounts counts{};
};

VirtualInterrupts& State() {
  static VirtualInterrupts* state = new VirtualInterrupts;
  return *state;
}

// Returns AX as function 0900h leaves it: AH kept, AL the previous state.
uint16_t Disable(VirtualInterrupts& state) {
  std::unique_lock<std::mutex> hold(state.lock);
  ++state.counts.disableCalls;
  const std::thread::id self = std::this_thread::get_id();
  if (state.disabled && state.owner == self) return kDisableFunction;
  state.released.wait(hold, [&] { return !state.disabled; });
  state.disabled = true;
  state.owner = self;
  return kDisableFunction | 1u;
}

void Enable(VirtualInterrupts& state) {
  std::lock_guard<std::mutex> hold(state.lock);
  ++state.counts.enableCalls;
  if (!state.disabled || state.owner != std::this_thread::get_id()) return;
  state.disabled = false;
  state.released.notify_all();
}

}  // namespace

uint16_t DpmiGetAndDisableVirtualInterrupts() { return Disable(State()); }

void DpmiRestoreVirtualInterrupts(uint16_t savedAx) {
  if (savedAx == kEnableFunction) {
    Enable(State());
  } else if (savedAx == kDisableFunction) {
    Disable(State());
  }
}

void DpmiGetRealModeVector(uint8_t vector, uint16_t* segment, uint16_t* offset) {
  {
    VirtualInterrupts& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    ++state.counts.vectorCalls;
  }
  uint8_t entry[4];
  ReadLowMemory(vector * 4u, entry, sizeof(entry));
  *offset = static_cast<uint16_t>(entry[0] | entry[1] << 8);
  *segment = static_cast<uint16_t>(entry[2] | entry[3] << 8);
}

HostDpmiCounts HostGetDpmiCounts() {
  VirtualInterrupts& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.counts;
}

void HostResetDpmiCounts() {
  VirtualInterrupts& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  state.counts = HostDpmiCounts{};
}

bool HostVirtualInterruptsEnabled() {
  VirtualInterrupts& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  return !state.disabled;
}
