// flatgdi-run: runs a Win32 module on the simulated display. See
// kRunnerUsage, and docs/win32.md for what a module may import.
#include <cstdio>
#include <string>

#include "include/flatgdi/lfbdrv.h"
#include "tools/runner/gdi_library.h"
#include "tools/runner/runner_options.h"
#include "tools/runner/win32_module.h"
#include "include/flatgdi/viewer.h"

namespace {

// The module's own status is returned unchanged, so a module can end with 1 or 2 as well.
constexpr int kRunnerFailed = 1;
constexpr int kUsage = 2;

// Standard output is flushed first so that what was printed before the failure comes out ahead of
// the message.
int Fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "flatgdi-run: %s\n", message.c_str());
  // The hint depends on this wording: an import error phrased otherwise would be printed without
  // it.
  if (message.find("cannot resolve import") != std::string::npos) {
    std::fprintf(stderr,
                 "flatgdi-run: a module may import what GDI32 exports and the KERNEL32.DLL and msvcrt.dll "
                 "functions listed in docs/win32.md\n");
  }
  return kRunnerFailed;
}

// Carries a run through the viewer's untyped callback argument. The two pointers are borrowed from
// RunWithGdi's caller and must outlive the run.
struct ViewedRun {
  const RunnerOptions* options;
  const GdiLibrary* gdi;
  ModuleRun result;
  bool ran = false;
};

// The 0 says nothing about the module; its status and any load error travel back in viewed.result.
int RunViewed(void* context) {
  auto& viewed = *static_cast<ViewedRun*>(context);
  viewed.ran = true;
  viewed.result = RunWin32Module(*viewed.options, *viewed.gdi);
  return 0;
}

// Sets the mode, runs the module (in the viewer when asked) and saves the
// screen.
int RunWithGdi(const RunnerOptions& options, const GdiLibrary& gdi) {
  // LfbSetGraphicsMode and LfbSaveScreenPng say why they fail on stderr.
  if (!LfbSetGraphicsMode(options.width, options.height, options.bitsPerPixel)) {
    return Fail("cannot set the " + std::to_string(options.width) + " x " + std::to_string(options.height) + " x " +
                std::to_string(options.bitsPerPixel) + " mode");
  }
  ViewedRun viewed{&options, &gdi, ModuleRun(), false};
  if (options.view) {
    FlatgdiViewerOptions viewer;
    FlatgdiViewerDefaults(&viewer);
    viewer.title = "flatgdi-run";
    viewer.scale = options.scale;
    viewer.holdMilliseconds = options.holdMilliseconds;
    FlatgdiRunInViewer(&viewer, &RunViewed, &viewed);
    // Checked before result, which holds only its initial value when the viewer did not call
    // RunViewed.
    if (!viewed.ran) return Fail("no live viewer to show the screen in");
  } else {
    RunViewed(&viewed);
  }
  if (!viewed.result.loaded) return Fail(viewed.result.error);
  // A module that ran gets its screen saved whatever status it returned; a failed save replaces
  // that status with 1.
  if (!options.pngPath.empty() && !LfbSaveScreenPng(options.pngPath.c_str())) {
    return Fail("cannot write the screen to " + options.pngPath);
  }
  return static_cast<int>(viewed.result.status);
}

}  // namespace

// The library must stay open for the whole run, since the module's GDI32 imports point into it, so
// it is closed only after RunWithGdi has returned.
int main(int argc, char** argv) {
  RunnerOptions options;
  std::string error;
  switch (ParseRunnerOptions(argc, argv, &options, &error)) {
    case ParseResult::kHelp:
      std::fputs(kRunnerUsage, stdout);
      return 0;
    case ParseResult::kUsageError:
      std::fprintf(stderr, "flatgdi-run: %s\nTry 'flatgdi-run --help'.\n", error.c_str());
      return kUsage;
    case ParseResult::kRun:
      break;
  }
  GdiLibrary gdi;
  if (!OpenGdiLibrary(options, &gdi, &error)) return Fail(error);
  std::printf("flatgdi-run: GDI32 is %s (%s)\n", gdi.kind.c_str(), gdi.path.c_str());
  // Without this flush the line could stay in the buffer while the module writes its own output.
  std::fflush(stdout);
  const int status = RunWithGdi(options, gdi);
  CloseGdiLibrary(gdi);
  return status;
}
