/*
 * Calls the registered entry routine with the attach or detach reason and expects TRUE back; a
 * missing routine fails the test before the pointer is called.
 */
#include "tests/support/module_attach.h"

#include <gtest/gtest.h>

#include "platform/host/host_control.h"
#include "runtime/module_entry.h"

namespace {

void CallEntry(DWORD reason) {
  HostModuleEntryFn entry = HostModuleEntry();
  ASSERT_NE(entry, nullptr) << "the library's entry routine was not registered at load";
  EXPECT_EQ(entry(HostModuleInstance(), reason, nullptr), TRUE);
}

}  // namespace

void AttachModule() { CallEntry(kProcessAttach); }
void DetachModule() { CallEntry(kProcessDetach); }
