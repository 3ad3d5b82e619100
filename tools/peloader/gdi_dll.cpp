/*
 * Maps GDI32.DLL into the process and runs its entry routine to attach or detach it. Attaching
 * checks the mapped image, installs the interrupt service, hands the platform an entry callback
 * and then calls that callback itself. The callback finds the routine's address in a record that
 * attaching fills in first.
 */
#include "tools/peloader/gdi_dll.h"

#include "platform/host/host_control.h"
#include "tools/peloader/checked_stdcall.h"
#include "tools/peloader/interrupt_service.h"

namespace {

CheckedStdcallTarget entryTarget{nullptr, 12, "the entry routine of GDI32.DLL"};
PeImage* attached = nullptr;

BOOL WINAPI EnterThroughLoader(HINSTANCE module, DWORD reason, LPVOID reserved) {
  const uint32_t args[3] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(module)), reason,
                            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(reserved))};
  return static_cast<BOOL>(CallCheckedStdcall(&entryTarget, args));
}

}  // namespace

PeImage* AttachGdiDll(const std::string& path, std::string* error) {
  PeLoadOptions options;
  options.resolveImport = HostKernel32Resolver();
  std::unique_ptr<PeImage> image = PeImage::LoadFile(path, options, error);
  if (!image) return nullptr;
  if (image->ModuleName() != "GDI32.DLL") {
    *error = path + ": its export directory names " + image->ModuleName() + ", not GDI32.DLL";
    return nullptr;
  }
  if (image->EntryPoint() == nullptr) {
    *error = path + ": has no entry routine";
    return nullptr;
  }
  // Must come before the entry routine runs, because an INT it issues would otherwise fault
  // unserved.
  InstallInterruptService();
  entryTarget.address = image->EntryPoint();
  HINSTANCE module = image->Base();
  HostRegisterModuleEntry(&EnterThroughLoader, module);
  if (!EnterThroughLoader(module, 1, nullptr)) {
    HostRegisterModuleEntry(nullptr, nullptr);
    *error = path + ": its entry routine refused to attach";
    return nullptr;
  }
  // Ownership ends here and the image stays mapped; on the earlier returns unique_ptr unmaps it.
  attached = image.release();
  return attached;
}

void DetachGdiDll() {
  if (attached == nullptr) return;
  EnterThroughLoader(attached->Base(), 0, nullptr);
  HostRegisterModuleEntry(nullptr, nullptr);
}
