// The mouse driver's pointer: a visibility counter that show raises up to
// 0 (visible) and hide lowers, as interrupt 33h functions 1 and 2 keep it.
#include <mutex>

#include "platform/dpmi.h"
#include "platform/host/host_control.h"

namespace {

constexpr uint16_t kShowPointer = 1;
constexpr uint16_t kHidePointer = 2;

struct MouseDriver {
  std::mutex lock;
  HostMouseState state{};
};

MouseDriver& Driver() {
  static MouseDriver* driver = new MouseDriver;
  return *driver;
}

}  // namespace

void CallMouseDriver(uint16_t function) {
  MouseDriver& driver = Driver();
  std::lock_guard<std::mutex> hold(driver.lock);
  HostMouseState& state = driver.state;
  if (function == kShowPointer) {
    ++state.showCalls;
    if (state.visibility < 0) ++state.visibility;
  } else if (function == kHidePointer) {
    ++state.hideCalls;
    --state.visibility;
  } else {
    ++state.otherCalls;
  }
}

HostMouseState HostGetMouseState() {
  MouseDriver& driver = Driver();
  std::lock_guard<std::mutex> hold(driver.lock);
  return driver.state;
}

void HostResetMouse() {
  MouseDriver& driver = Driver();
  std::lock_guard<std::mutex> hold(driver.lock);
  driver.state = HostMouseState{};
}
