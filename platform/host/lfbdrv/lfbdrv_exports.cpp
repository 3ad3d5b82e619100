// The exported functions of LFBDRV. The variants leave out "VesaMouseInit",
// or "SetVesaPaletteEntries" and the functions bound after it.
#include "platform/host/lfbdrv/control/driver_services.h"

// C linkage keeps the names unmangled, and default visibility keeps them exported even in a build
// that hides symbols, so a lookup by the plain name finds them.
#define LFBDRV_EXPORT extern "C" __attribute__((visibility("default")))

#if !defined(LFBDRV_WITHOUT_MOUSE_INIT)
LFBDRV_EXPORT DWORD WINAPI VesaMouseInit() { return ServeVesaMouseInit(); }
#endif

LFBDRV_EXPORT DWORD WINAPI GetVesaMode() { return ServeGetVesaMode(); }

LFBDRV_EXPORT BOOL WINAPI GetVesaModeInfo(DWORD mode, void* modeInfoBlock) {
  return ServeGetVesaModeInfo(mode, modeInfoBlock);
}

#if !defined(LFBDRV_WITHOUT_PALETTE_AND_START)
// The three functions up to the #endif share one switch, so a variant has all of them or none.
LFBDRV_EXPORT void WINAPI SetVesaPaletteEntries(DWORD first, DWORD count, const void* entries) {
  ServeSetVesaPaletteEntries(first, count, entries);
}

LFBDRV_EXPORT void WINAPI GetVesaPaletteEntries(DWORD first, DWORD count, void* entries) {
  ServeGetVesaPaletteEntries(first, count, entries);
}

LFBDRV_EXPORT LONG WINAPI GetVesaDisplayStart() { return ServeGetVesaDisplayStart(); }
#endif
