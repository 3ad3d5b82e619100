// Runs the library's entry routine when the shared library is loaded and
// unloaded, as the Windows loader does for a DLL, and hands it to the host
// platform so that a test can attach and detach by hand.
#include <dlfcn.h>

#include "platform/host/host_control.h"
#include "runtime/module_entry.h"

namespace {

HINSTANCE ModuleBase() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&ModuleBase), &info) == 0) return nullptr;
  return info.dli_fbase;
}

__attribute__((constructor)) void AttachModule() {
  HostRegisterModuleEntry(&GdiEntry, ModuleBase());
  GdiEntry(ModuleBase(), kProcessAttach, nullptr);
}

__attribute__((destructor)) void DetachModule() {
  GdiEntry(ModuleBase(), kProcessDetach, nullptr);
  HostRegisterModuleEntry(nullptr, nullptr);
}

}  // namespace
