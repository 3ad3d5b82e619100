// A stand-in for libgdi32.so that runs GDI32.DLL itself: at load it maps the
// DLL named by FLATGDI_DLL, binds every exported name of the shim to the
// DLL's export of that name, hands the DLL's entry routine to the host
// platform and attaches it, as the host build's glue does for the core.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/peloader/dll_shim_targets.h"
#include "tools/peloader/gdi_dll.h"

// The DLL under test, for programs that want to know they run against it.
extern "C" {
__attribute__((visibility("default"))) PeImage* flatgdiDllUnderTest = nullptr;
}

namespace {

[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "libgdi32.so (GDI32.DLL shim): %s\n", message.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

__attribute__((constructor)) void AttachDll() {
  const char* path = std::getenv("FLATGDI_DLL");
  if (path == nullptr || *path == '\0') Refuse("FLATGDI_DLL does not name the DLL to run");
  std::string error;
  PeImage* image = AttachGdiDll(path, &error);
  if (image == nullptr) Refuse(error);
  for (uint32_t i = 0; i < kShimTargetCount; ++i) {
    kShimTargets[i]->address = image->FindExport(kShimTargets[i]->name);
  }
  for (uint32_t i = 0; kShimAliases[i][0] != nullptr; ++i) {
    if (image->FindExport(kShimAliases[i][0]) != image->FindExport(kShimAliases[i][1])) {
      Refuse(std::string(path) + ": " + kShimAliases[i][0] + " and " + kShimAliases[i][1] +
             " are not one entry point");
    }
  }
  flatgdiDllUnderTest = image;
}

__attribute__((destructor)) void DetachDll() { DetachGdiDll(); }

}  // namespace
