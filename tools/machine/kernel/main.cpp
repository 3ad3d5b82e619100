// The host's run: the machine set up, then the scene drawn in every VBE mode
// with a linear frame buffer at 8, 15, 16, 24 and 32 bits per pixel, twice:
// with every image at its preferred base, then with every image elsewhere.
// After each screen it reports the mode and waits for one byte on the
// serial port, the sign that the screen has been captured.
#include "platform/kernel32.h"
#include "tools/machine/kernel/boot_files.h"
#include "tools/machine/kernel/descriptors.h"
#include "tools/machine/kernel/kernel32_heap.h"
#include "tools/machine/kernel/low_memory.h"
#include "tools/machine/kernel/machine.h"
#include "tools/machine/kernel/memory_ranges.h"
#include "tools/machine/kernel/modules.h"
#include "tools/machine/kernel/multiboot.h"
#include "tools/machine/kernel/paging.h"
#include "tools/machine/kernel/processor.h"
#include "tools/machine/kernel/real_mode_call.h"
#include "tools/machine/kernel/serial.h"
#include "tools/machine/kernel/text.h"
#include "tools/machine/kernel/vbe.h"

namespace {

constexpr uint32_t kMaxModes = 128;
constexpr uint32_t kCharHeightAddress = 0x485;

typedef int(__attribute__((stdcall)) * SetModeFunction)(uint32_t);
typedef uint32_t(__attribute__((stdcall)) * DacBitsFunction)();
typedef BOOL(__attribute__((stdcall)) * DrawFunction)();
typedef const char*(__attribute__((stdcall)) * FailureFunction)();

bool Drawable(const ModeInfoBlock& info) {
  const uint16_t wanted = kModeSupported | kModeGraphics | kModeLinearFrameBuffer;
  if ((info.modeAttributes & wanted) != wanted || info.physBasePtr == 0) return false;
  const uint8_t bpp = info.bitsPerPixel;
  if (info.memoryModel == kModelPackedPixel) return bpp == 8;
  return info.memoryModel == kModelDirectColour && (bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32);
}

// "mode=N" (N hexadecimal) on the command line keeps that mode alone.
bool ModeAsked(const MultibootInfo* info, uint16_t* mode) {
  if ((info->flags & kMultibootHasCommandLine) == 0) return false;
  const char* value = WordValue(reinterpret_cast<const char*>(info->commandLine), "mode=");
  if (value == nullptr) return false;
  uint32_t number = 0;
  for (; (*value >= '0' && *value <= '9') || (*value >= 'a' && *value <= 'f'); ++value) {
    number = number * 16 + static_cast<uint32_t>(*value <= '9' ? *value - '0' : *value - 'a' + 10);
  }
  *mode = static_cast<uint16_t>(number);
  return true;
}

uint32_t DrawableModes(uint16_t* modes) {
  uint16_t all[kMaxModes];
  const uint32_t count = ListVbeModes(all, kMaxModes);
  uint32_t drawable = 0;
  for (uint32_t i = 0; i < count; ++i) {
    ModeInfoBlock info;
    if (GetModeInfo(all[i], &info) && Drawable(info)) modes[drawable++] = all[i];
  }
  Print("MODES %u offered, %u drawable\n", count, drawable);
  return drawable;
}

void* Export(HMODULE module, const char* name) {
  void* address = reinterpret_cast<void*>(GetProcAddress(module, name));
  if (address == nullptr) Fail("no export %s", name);
  return address;
}

// The BIOS's character table as vector 43h finds it, once per change.
void ReportCharacterTable(uint32_t cellHeight) {
  static uint32_t reportedVector = 0;
  static uint32_t reportedHeight = 0;
  const uint32_t vector = RealModeVector(0x43);
  if (vector == reportedVector && cellHeight == reportedHeight) return;
  reportedVector = vector;
  reportedHeight = cellHeight;
  const uint8_t* table = AtAddress<const uint8_t>(((vector >> 16) << 4) + (vector & 0xFFFFu));
  Print("CHARS vector=%08x height=%u ", vector, cellHeight);
  for (uint32_t i = 0; i < 256 * cellHeight; ++i) Print("%02x", table[i]);
  Print("\n");
}

void DrawEveryMode(const char* pass, const uint16_t* modes, uint32_t count) {
  HMODULE lfbdrv = LoadLibraryA("LFBDRV");
  if (lfbdrv == nullptr) Fail("cannot load LFBDRV");
  HMODULE scene = LoadLibraryA("SCENE.DLL");
  if (scene == nullptr) Fail("cannot load SCENE.DLL");
  const auto setMode = reinterpret_cast<SetModeFunction>(Export(lfbdrv, "SetVesaMode"));
  const auto dacBits = reinterpret_cast<DacBitsFunction>(Export(lfbdrv, "GetVesaDacBits"));
  const auto draw = reinterpret_cast<DrawFunction>(Export(scene, "DrawScene"));
  const auto failure = reinterpret_cast<FailureFunction>(Export(scene, "SceneFailure"));
  ResetHeapReport();
  for (uint32_t i = 0; i < count; ++i) {
    ModeInfoBlock info;
    if (!setMode(modes[i]) || !GetModeInfo(modes[i], &info)) {
      Print("REFUSED pass=%s mode=%x\n", pass, modes[i]);
      continue;
    }
    if (!draw()) Fail("mode %x: the scene's call %s failed", modes[i], failure() != nullptr ? failure() : "?");
    const uint8_t biosHeight = *AtAddress<volatile uint8_t>(kCharHeightAddress);
    const uint32_t cellHeight = info.yCharSize > biosHeight ? info.yCharSize : biosHeight;
    ReportCharacterTable(cellHeight);
    Print(
        "SCREEN pass=%s mode=%x width=%u height=%u bpp=%u pitch=%u attributes=%x xchar=%u ychar=%u "
        "bioschar=%u dac=%u heap=%u\n",
        pass, modes[i], info.xResolution, info.yResolution, info.bitsPerPixel, info.bytesPerScanLine,
        info.modeAttributes, info.xCharSize, info.yCharSize, biosHeight, dacBits(), GetHeapReport().liveBytes);
    ReadSerialByte();
  }
  FreeLibrary(scene);
  FreeLibrary(lfbdrv);
  const HeapReport heaps = GetHeapReport();
  const ModuleReport loaded = GetModuleReport();
  Print(
      "HEAP pass=%s created=%u destroyed=%u live=%u peak_bytes=%u peak_blocks=%u largest_block=%u rejected=%u "
      "modules_left=%u\n",
      pass, heaps.heapsCreated, heaps.heapsDestroyed, heaps.liveHeaps, heaps.peakBytes, heaps.peakBlocks,
      heaps.largestBlock, heaps.rejectedCalls, loaded.loaded);
  if (heaps.liveHeaps != 0 || loaded.loaded != 0) Fail("pass %s left heaps or modules behind", pass);
}

}  // namespace

extern "C" void KernelMain(uint32_t magic, const MultibootInfo* info) {
  InitSerial();
  if (magic != kMultibootLoaderMagic) Fail("not started by a multiboot loader (%x)", magic);
  if ((info->flags & kMultibootHasMemory) == 0) Fail("the loader gave no memory size");
  InstallDescriptorTables();
  InstallRealModeCode();
  RegisterBootFiles(info);
  const ProcessorFeatures cpu = DetectProcessor();
  EnableProcessorFeatures(cpu);
  const uint32_t memoryEnd = 0x100000 + info->memoryUpperKiB * 1024;
  AddFreeMemory((EndOfBootData(info) + kPageSize - 1) & ~(kPageSize - 1), memoryEnd);
  EnablePaging(memoryEnd);
  Print("MACHINE cpu=%s family=%u model=%u sse=%u sse2=%u sse41=%u memory_kib=%u free_kib=%u files=%u\n",
        cpu.vendor, cpu.family, cpu.model, cpu.sse, cpu.sse2, cpu.sse41, memoryEnd / 1024,
        FreeMemoryBytes() / 1024, BootFileCount());
  uint16_t modes[kMaxModes];
  uint32_t count = DrawableModes(modes);
  uint16_t asked;
  if (ModeAsked(info, &asked)) {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
      if (modes[i] == asked) modes[kept++] = asked;
    }
    if (kept == 0) Fail("mode %x is not one of the drawable modes", asked);
    count = kept;
  }
  SetPlacement(Placement::kPreferredBase);
  DrawEveryMode("preferred", modes, count);
  // The first pass keeps the page tables it made; the second makes none, so
  // all it takes it must give back.
  const uint32_t freeBefore = FreeMemoryBytes();
  SetPlacement(Placement::kElsewhere);
  DrawEveryMode("elsewhere", modes, count);
  const ModuleReport loaded = GetModuleReport();
  const uint32_t freeAfter = FreeMemoryBytes();
  Print("DONE mapped_at_preferred=%u mapped_elsewhere=%u free_kib=%u\n", loaded.mappedAtPreferred,
        loaded.mappedElsewhere, freeAfter / 1024);
  if (freeAfter != freeBefore) Fail("the second pass kept %d bytes", static_cast<int>(freeBefore - freeAfter));
  ExitMachine(kExitSuccess);
}
