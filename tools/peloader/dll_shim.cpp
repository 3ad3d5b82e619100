// A stand-in for libgdi32.so that runs GDI32.DLL itself: at load it maps the
// DLL named by FLATGDI_DLL, binds every exported name of the shim to the
// DLL's export of that name, hands the DLL's entry routine to the host
// platform and attaches it, as the host build's glue does for the core.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/host_control.h"
#include "tools/peloader/checked_stdcall.h"
#include "tools/peloader/dll_shim_targets.h"
#include "tools/peloader/interrupt_service.h"
#include "tools/peloader/pe_image.h"

// The DLL under test, for programs that want to know they run against it.
extern "C" {
__attribute__((visibility("default"))) PeImage* flatgdiDllUnderTest = nullptr;
}

namespace {

CheckedStdcallTarget entryTarget{nullptr, 12, "the entry routine of GDI32.DLL"};

BOOL WINAPI EnterThroughLoader(HINSTANCE module, DWORD reason, LPVOID reserved) {
  const uint32_t args[3] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(module)), reason,
                            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(reserved))};
  return static_cast<BOOL>(CallCheckedStdcall(&entryTarget, args));
}

[[noreturn]] void Refuse(const std::string& message) {
  std::fprintf(stderr, "libgdi32.so (GDI32.DLL shim): %s\n", message.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

__attribute__((constructor)) void AttachDll() {
  const char* path = std::getenv("FLATGDI_DLL");
  if (path == nullptr || *path == '\0') Refuse("FLATGDI_DLL does not name the DLL to run");
  PeLoadOptions options;
  options.resolveImport = HostKernel32Resolver();
  std::string error;
  std::unique_ptr<PeImage> image = PeImage::LoadFile(path, options, &error);
  if (!image) Refuse(error);
  if (image->ModuleName() != "GDI32.DLL") {
    Refuse(std::string(path) + ": its export directory names " + image->ModuleName() + ", not GDI32.DLL");
  }
  if (image->EntryPoint() == nullptr) Refuse(std::string(path) + ": has no entry routine");
  InstallInterruptService();
  for (uint32_t i = 0; i < kShimTargetCount; ++i) {
    kShimTargets[i]->address = image->FindExport(kShimTargets[i]->name);
  }
  for (uint32_t i = 0; kShimAliases[i][0] != nullptr; ++i) {
    if (image->FindExport(kShimAliases[i][0]) != image->FindExport(kShimAliases[i][1])) {
      Refuse(std::string(path) + ": " + kShimAliases[i][0] + " and " + kShimAliases[i][1] +
             " are not one entry point");
    }
  }
  entryTarget.address = image->EntryPoint();
  flatgdiDllUnderTest = image.release();
  HINSTANCE module = flatgdiDllUnderTest->Base();
  HostRegisterModuleEntry(&EnterThroughLoader, module);
  EnterThroughLoader(module, 1, nullptr);
}

__attribute__((destructor)) void DetachDll() {
  if (flatgdiDllUnderTest == nullptr) return;
  EnterThroughLoader(flatgdiDllUnderTest->Base(), 0, nullptr);
  HostRegisterModuleEntry(nullptr, nullptr);
}

}  // namespace
