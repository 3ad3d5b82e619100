// Hides the mouse pointer while the module draws, so that the pointer image
// is neither overwritten nor captured.
#pragma once

#include "platform/dpmi.h"
#include "runtime/display_binding.h"

constexpr uint16_t kMouseShowPointer = 1;
constexpr uint16_t kMouseHidePointer = 2;

// Whether there is a pointer to hide: only with a mouse driver. A call
// whose every instruction counts tests this once on entry and takes a
// PointerGuard only when it is true.
inline bool PointerNeedsHiding() { return displayBinding.mousePresent != 0; }

// Inline, so that a drawing call without a mouse pays one test each way.
inline void HidePointer() {
  if (PointerNeedsHiding()) CallMouseDriver(kMouseHidePointer);
}

inline void ShowPointer() {
  if (PointerNeedsHiding()) CallMouseDriver(kMouseShowPointer);
}

// One hide on construction and one show on every path out of the scope.
struct PointerGuard {
  PointerGuard() { HidePointer(); }
  ~PointerGuard() { ShowPointer(); }
  PointerGuard(const PointerGuard&) = delete;
  PointerGuard& operator=(const PointerGuard&) = delete;
};
