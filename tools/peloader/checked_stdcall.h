// Calls into a loaded image that prove its calling convention: every call
// runs on a 16-byte aligned stack, and after it returns the stack must have
// been popped by exactly the argument bytes the caller's declaration pushes,
// with EBX, ESI, EDI and EBP as they were. Any difference ends the process
// with a message that names the function.
#pragma once

#include <cstdint>

extern "C" {

// The layout is read by checked_stdcall.S: address at 0, argBytes at 4.
struct CheckedStdcallTarget {
  void* address;      // null: the image has no such function
  uint32_t argBytes;  // what a standard call of it pushes
  const char* name;
};

// Calls target with argBytes of arguments copied from args; returns EDX:EAX.
__attribute__((visibility("hidden"))) uint64_t CallCheckedStdcall(const CheckedStdcallTarget* target, const uint32_t* args);

// Entered by a jump with EAX pointing at the target and the caller's return
// address and arguments on the stack, as a standard call left them: forwards
// the call and returns to the caller as the target should have. Its address
// is only jumped to, never called.
__attribute__((visibility("hidden"))) void CheckedStdcallStub();

// Reports a broken call and ends the process; called by checked_stdcall.S.
[[noreturn]] __attribute__((visibility("hidden"))) void ReportBrokenStdcall(const CheckedStdcallTarget* target, uint32_t fault, int32_t stackDifference);

}  // extern "C"

// The faults ReportBrokenStdcall tells apart.
enum CheckedStdcallFault : uint32_t {
  kMissingTarget = 0,
  kUnbalancedStack = 1,
  kLostEbp = 2,
  kLostEsi = 3,
  kLostEdi = 4,
};

// The bytes a standard call pushes for a function of this type: each
// argument takes a whole number of 4-byte slots.
template <class T>
constexpr uint32_t StackSlotBytes() {
  return (static_cast<uint32_t>(sizeof(T)) + 3u) & ~3u;
}

template <class R, class... A>
constexpr uint32_t StdcallArgBytes(R(__attribute__((stdcall)) *)(A...)) {
  return (0u + ... + StackSlotBytes<A>());
}
