// The display-mode library LFBDRV, loaded by name on first need and bound by
// function name.
#pragma once

#include "platform/win32.h"
#include "runtime/module_state.h"

typedef DWORD(WINAPI* GetVesaModeFn)();
typedef BOOL(WINAPI* GetVesaModeInfoFn)(DWORD mode, void* modeInfoBlock);
typedef void(WINAPI* SetVesaPaletteEntriesFn)(DWORD first, DWORD count, const void* entries);
typedef void(WINAPI* GetVesaPaletteEntriesFn)(DWORD first, DWORD count, void* entries);
typedef LONG(WINAPI* GetVesaDisplayStartFn)();

// All zero before the library is loaded and after its release. A non-null displayLibrary does not
// promise the functions, so each pointer needs its own null test.
struct DisplayBinding {
  HMODULE displayLibrary;
  uint8_t mousePresent;
  GetVesaModeFn getVesaMode;
  GetVesaModeInfoFn getVesaModeInfo;
  SetVesaPaletteEntriesFn setVesaPaletteEntries;
  GetVesaPaletteEntriesFn getVesaPaletteEntries;
  GetVesaDisplayStartFn getVesaDisplayStart;
};

extern MODULE_STATE DisplayBinding displayBinding;

// Does nothing once the library is loaded; after a failed load displayLibrary stays null and the
// next call tries again.
void BindDisplayLibrary();

// ModeInfoBlock fields read by the system (VBE layout).
constexpr uint32_t kModeInfoBlockSize = 256;
// Offsets are in bytes: the character sizes and bits per pixel are single bytes, the resolutions
// 16-bit words, the physical base 32 bits.
constexpr uint32_t kModeAttributesOffset = 0x00;
constexpr uint32_t kBytesPerScanLineOffset = 0x10;
constexpr uint32_t kXResolutionOffset = 0x12;
constexpr uint32_t kYResolutionOffset = 0x14;
constexpr uint32_t kXCharSizeOffset = 0x16;
constexpr uint32_t kYCharSizeOffset = 0x17;
constexpr uint32_t kBitsPerPixelOffset = 0x19;
constexpr uint32_t kPhysBasePtrOffset = 0x28;
constexpr uint16_t kModeAttributeGraphics = 0x10;
