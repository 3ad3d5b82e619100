// Hides the mouse pointer while the module draws, so that the pointer image
// is neither overwritten nor captured.
#pragma once

void HidePointer();
void ShowPointer();

// One hide on construction and one show on every path out of the scope.
struct PointerGuard {
  PointerGuard() { HidePointer(); }
  ~PointerGuard() { ShowPointer(); }
  PointerGuard(const PointerGuard&) = delete;
  PointerGuard& operator=(const PointerGuard&) = delete;
};
