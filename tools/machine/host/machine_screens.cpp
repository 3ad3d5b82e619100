// Draws the machine's scene on the host build and compares every screen the
// emulated PC drew with it, pixel for pixel.
//   machine_screens SCENE.DLL FONT_DIR RUN_DIR...
// Each RUN_DIR holds a run's serial.log and QEMU's captures, named
// PASS-MODE.ppm (preferred-101.ppm). The host follows the first run's
// modes in order: the mode the machine's BIOS described (pitch, character
// cell and all), the machine's BIOS character table in low memory, the
// same DrawScene of the same SCENE.DLL through libgdi32.so. The OEM font's
// glyphs are thus the bytes of the machine's own character table on both
// sides. Prints a line per screen and the runs' summaries; exits 1 when a
// screen differs or is missing. A differing screen's host side is saved
// beside the capture as host-PASS-MODE.png.
#include <dlfcn.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "tools/machine/host/machine_log.h"
#include "tools/machine/host/ppm_image.h"
#include "tools/machine/host/screen_comparison.h"
#include "tools/peloader/checked_stdcall.h"
#include "tools/peloader/pe_image.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "machine_screens: %s\n", message.c_str());
  return 2;
}

std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof(text), "%0*x", digits, value);
  return text;
}

// The BIOS's table where vector 43h points, and the BIOS data area's height.
void InstallCharacterTable(const MachineLog& log, const MachineScreen& screen) {
  const uint8_t height = log.tableHeights[screen.characterTable];
  const std::vector<uint8_t>& table = log.characterTables[screen.characterTable];
  HostSetCharHeight(height);
  std::memcpy(HostLowMemory() + HostCharTableAddress(height), table.data(), table.size());
  HostLowMemory()[kHostCharHeightAddress] = screen.biosCharHeight;
}

bool SetMode(const MachineScreen& screen) {
  const LfbMode mode = {screen.mode, screen.width, screen.height, static_cast<uint8_t>(screen.bitsPerPixel),
                        screen.pitch, screen.attributes, screen.xChar, screen.yChar};
  return LfbSetMode(mode);
}

struct Run {
  std::string directory;
  MachineLog log;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Fail("usage: machine_screens SCENE.DLL FONT_DIR RUN_DIR...");
  std::vector<Run> runs;
  for (int i = 3; i < argc; ++i) {
    Run run{argv[i], {}};
    std::string error;
    if (!ReadMachineLog(run.directory + "/serial.log", &run.log, &error)) return Fail(error);
    runs.push_back(std::move(run));
  }
  void* gdi = dlopen("libgdi32.so", RTLD_NOW | RTLD_GLOBAL);
  if (gdi == nullptr) return Fail(dlerror());
  const PeImportResolver kernel32 = HostKernel32Resolver();
  PeLoadOptions options;
  options.resolveImport = [gdi, kernel32](const std::string& module, const std::string& name) {
    return strcasecmp(module.c_str(), "GDI32.DLL") == 0 ? dlsym(gdi, name.c_str()) : kernel32(module, name);
  };
  std::string error;
  std::unique_ptr<PeImage> scene = PeImage::LoadFile(argv[1], options, &error);
  if (!scene) return Fail(error);
  if (chdir(argv[2]) != 0) return Fail(std::string("cannot enter ") + argv[2]);
  scene->CallEntry(1);
  const CheckedStdcallTarget drawScene{scene->FindExport("DrawScene"), 0, "DrawScene"};
  if (drawScene.address == nullptr) return Fail(std::string(argv[1]) + " does not export DrawScene");
  LfbSetMousePresent(false);

  // Every run and pass draws the first pass's modes in the same order.
  const MachineLog& first = runs.front().log;
  const std::string firstPass = first.screens.empty() ? "" : first.screens.front().pass;
  uint32_t compared = 0, differing = 0, missing = 0;
  for (const MachineScreen& screen : first.screens) {
    if (screen.pass != firstPass) break;
    if (!SetMode(screen)) return Fail("the host cannot make mode " + Hex(screen.mode, 1));
    InstallCharacterTable(first, screen);
    if (CallCheckedStdcall(&drawScene, nullptr) == 0) return Fail("DrawScene failed on the host");
    if (!LfbGuardBytesIntact()) return Fail("the host's frame buffer guards were overwritten");
    const std::string label = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x" +
                              std::to_string(screen.bitsPerPixel);
    for (const Run& run : runs) {
      for (const char* pass : {"preferred", "elsewhere"}) {
        const std::string name = std::string(pass) + "-" + Hex(screen.mode, 1);
        PpmImage captured;
        ScreenDifference difference;
        std::string problem;
        if (!ReadPpm(run.directory + "/" + name + ".ppm", &captured, &problem) ||
            !CompareWithHostScreen(screen, captured, &difference, &problem)) {
          std::printf("MISSING %s %s %s: %s\n", run.directory.c_str(), name.c_str(), label.c_str(), problem.c_str());
          ++missing;
          continue;
        }
        ++compared;
        if (difference.pixels == 0) {
          std::printf("EQUAL %s %s %s\n", run.directory.c_str(), name.c_str(), label.c_str());
          continue;
        }
        ++differing;
        std::printf("DIFFER %s %s %s: %llu pixels, first at (%u, %u): host #%s (stored %x), machine #%s\n",
                    run.directory.c_str(), name.c_str(), label.c_str(),
                    static_cast<unsigned long long>(difference.pixels), difference.firstX, difference.firstY,
                    Hex(difference.hostRgb, 6).c_str(), difference.hostValue, Hex(difference.machineRgb, 6).c_str());
        LfbSavePng((run.directory + "/host-" + name + ".png").c_str());
      }
    }
  }
  scene->CallEntry(0);
  for (const Run& run : runs) {
    for (const std::string& line : run.log.summary) std::printf("%s: %s\n", run.directory.c_str(), line.c_str());
  }
  std::printf("%u screens compared, %u differ, %u missing\n", compared, differing, missing);
  return differing == 0 && missing == 0 && compared != 0 ? 0 : 1;
}
