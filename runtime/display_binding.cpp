#include "runtime/display_binding.h"

#include "platform/kernel32.h"
#include "runtime/cleanup_list.h"
#include "runtime/private_heap.h"

DisplayBinding displayBinding = {};

namespace {

// The functions go with the library: a later attach binds it afresh.
void ReleaseDisplayLibrary() {
  FreeLibrary(displayBinding.displayLibrary);
  displayBinding = DisplayBinding{};
  SetDrawingNeedsPointerGuard(false);
}

CleanupNode releaseDisplayLibraryNode = {nullptr, ReleaseDisplayLibrary, 0};

// Binds the mode and palette functions in their fixed order; the first name
// that is missing leaves it and every later one unbound.
void BindModeFunctions(HMODULE library) {
  FARPROC* const slots[] = {
      reinterpret_cast<FARPROC*>(&displayBinding.getVesaMode),
      reinterpret_cast<FARPROC*>(&displayBinding.getVesaModeInfo),
      reinterpret_cast<FARPROC*>(&displayBinding.setVesaPaletteEntries),
      reinterpret_cast<FARPROC*>(&displayBinding.getVesaPaletteEntries),
      reinterpret_cast<FARPROC*>(&displayBinding.getVesaDisplayStart),
  };
  const char* const names[] = {"GetVesaMode", "GetVesaModeInfo", "SetVesaPaletteEntries",
                               "GetVesaPaletteEntries", "GetVesaDisplayStart"};
  for (unsigned i = 0; i < sizeof(names) / sizeof(names[0]); ++i) {
    FARPROC function = GetProcAddress(library, names[i]);
    if (function == nullptr) return;
    *slots[i] = function;
  }
}

}  // namespace

void BindDisplayLibrary() {
  if (displayBinding.displayLibrary != nullptr) return;
  HMODULE library = LoadLibraryA("LFBDRV");
  if (library == nullptr) return;
  displayBinding.displayLibrary = library;
  RegisterCleanup(&releaseDisplayLibraryNode);
  FARPROC mouseInit = GetProcAddress(library, "VesaMouseInit");
  if (mouseInit != nullptr) displayBinding.mousePresent = static_cast<uint8_t>(mouseInit());
  SetDrawingNeedsPointerGuard(displayBinding.mousePresent != 0);
  BindModeFunctions(library);
}
