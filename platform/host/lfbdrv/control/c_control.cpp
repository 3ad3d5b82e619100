// The plain C face of the display control, declared in the public
// include/flatgdi/lfbdrv.h.
#include "include/flatgdi/lfbdrv.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "platform/kernel32.h"

namespace {

constexpr DWORD kErrorNotEnoughMemory = 8;
constexpr DWORD kErrorInvalidParameter = 87;
constexpr DWORD kErrorModuleNotFound = 126;
constexpr DWORD kErrorProcedureNotFound = 127;

// The GDI rebuilds its screen DC when the mode number changes.
std::atomic<uint16_t> nextModeNumber{0x120};

thread_local std::string errorText;

int Succeed() {
  errorText.clear();
  return 1;
}

int Fail(const char* call, const std::string& why, DWORD error) {
  errorText = std::string(call) + ": " + why;
  std::fprintf(stderr, "%s\n", errorText.c_str());
  SetLastError(error);
  return 0;
}

// Whether the GDI will find a display library to draw through: LFBDRV as
// its binding loads it, with the mode functions its screen DC needs.
bool DisplayLibraryBindable(std::string* why, DWORD* error) {
  HMODULE library = LoadLibraryA("LFBDRV");
  if (library == nullptr) {
    *why = "no display library: cannot load LFBDRV: " + HostModuleLoadFailure();
    *error = kErrorModuleNotFound;
    return false;
  }
  const char* missing = nullptr;
  for (const char* name : {"GetVesaMode", "GetVesaModeInfo"}) {
    if (missing == nullptr && GetProcAddress(library, name) == nullptr) missing = name;
  }
  FreeLibrary(library);
  if (missing != nullptr) {
    *why = std::string("no display library: LFBDRV has no \"") + missing + "\"";
    *error = kErrorProcedureNotFound;
    return false;
  }
  return true;
}

}  // namespace

int LfbSetGraphicsMode(int width, int height, int bitsPerPixel) {
  const char* call = "LfbSetGraphicsMode";
  // Sizes and depths the mode record cannot hold; the display judges the rest.
  if (width <= 0 || width > 0xFFFF || height <= 0 || height > 0xFFFF) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    return Fail(call, "a screen of " + size + " pixels is outside 1 to 65535 a side", kErrorInvalidParameter);
  }
  if (bitsPerPixel < 0 || bitsPerPixel > 0xFF) {
    return Fail(call, std::to_string(bitsPerPixel) + " bits per pixel is outside 0 to 255",
                kErrorInvalidParameter);
  }
  std::string why;
  DWORD error = 0;
  if (!DisplayLibraryBindable(&why, &error)) return Fail(call, why, error);
  LfbMode mode = kLfbDefaultMode;
  mode.number = nextModeNumber++;
  mode.width = static_cast<uint16_t>(width);
  mode.height = static_cast<uint16_t>(height);
  mode.bitsPerPixel = static_cast<uint8_t>(bitsPerPixel);
  mode.bytesPerScanLine = 0;
  LfbModeProblem problem;
  if (!LfbSetMode(mode, &problem)) {
    return Fail(call, problem.text, problem.outOfMemory ? kErrorNotEnoughMemory : kErrorInvalidParameter);
  }
  return Succeed();
}

int LfbSaveScreenPng(const char* path) {
  const char* call = "LfbSaveScreenPng";
  if (path == nullptr) return Fail(call, "no file name given", kErrorInvalidParameter);
  errno = 0;
  if (!LfbSavePng(path)) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "the PNG could not be written";
    return Fail(call, std::string("cannot write ") + path + ": " + reason, kErrorInvalidParameter);
  }
  return Succeed();
}

const char* LfbErrorText(void) { return errorText.c_str(); }
