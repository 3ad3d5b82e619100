/*
 * Hides and shows the mouse pointer through the mouse driver, making no call when the display
 * binding records no mouse.
 */
#include "runtime/pointer_guard.h"

#include "platform/dpmi.h"
#include "runtime/display_binding.h"

namespace {

constexpr uint16_t kMouseShowPointer = 1;
constexpr uint16_t kMouseHidePointer = 2;

}  // namespace

void HidePointer() {
  if (displayBinding.mousePresent != 0) CallMouseDriver(kMouseHidePointer);
}

void ShowPointer() {
  if (displayBinding.mousePresent != 0) CallMouseDriver(kMouseShowPointer);
}
