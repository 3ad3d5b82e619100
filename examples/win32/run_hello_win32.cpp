// Runs the Win32 hello program on Linux: sets the mode it expects on the
// simulated display, maps HELLO.DLL with the PE loader, binds its GDI32.DLL
// imports to libgdi32.so as the dynamic loader finds it (the stand-in that
// runs GDI32.DLL itself when bin-dll/ comes first on LD_LIBRARY_PATH), calls
// DrawHello through a checked standard call and saves the screen.
//   run_hello_win32 HELLO.DLL OUT.png
// Prints which library drew: "GDI32.DLL" or "libgdi32.so".
#include <dlfcn.h>
#include <strings.h>

#include <cstdio>
#include <string>

#include "include/flatgdi/lfbdrv.h"
#include "tools/peloader/checked_stdcall.h"
#include "tools/peloader/pe_image.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "run_hello_win32: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: run_hello_win32 HELLO.DLL OUT.png");
  void* gdi = dlopen("libgdi32.so", RTLD_NOW | RTLD_GLOBAL);
  if (gdi == nullptr) return Fail(dlerror());
  if (!LfbSetGraphicsMode(320, 200, 16)) return Fail("cannot set the 320 x 200 mode");

  const PeImportResolver kernel32 = HostKernel32Resolver();
  PeLoadOptions options;
  options.resolveImport = [gdi, kernel32](const std::string& module, const std::string& name) {
    return strcasecmp(module.c_str(), "GDI32.DLL") == 0 ? dlsym(gdi, name.c_str()) : kernel32(module, name);
  };
  std::string error;
  std::unique_ptr<PeImage> program = PeImage::LoadFile(argv[1], options, &error);
  if (!program) return Fail(error);
  program->CallEntry(1);
  const CheckedStdcallTarget drawHello{program->FindExport("DrawHello"), 0, "DrawHello"};
  if (drawHello.address == nullptr) return Fail(std::string(argv[1]) + " does not export DrawHello");
  const bool drawn = CallCheckedStdcall(&drawHello, nullptr) != 0;
  program->CallEntry(0);
  if (!drawn) return Fail("DrawHello failed");
  if (!LfbSaveScreenPng(argv[2])) return Fail(std::string("cannot write ") + argv[2]);

  void* const* dllUnderTest = static_cast<void* const*>(dlsym(gdi, "flatgdiDllUnderTest"));
  std::printf("%s\n", dllUnderTest != nullptr && *dllUnderTest != nullptr ? "GDI32.DLL" : "libgdi32.so");
  return 0;
}
