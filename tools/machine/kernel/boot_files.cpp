/*
 * Keeps a fixed table of the modules the boot loader left in memory and finds them by the last
 * part of a path. RegisterBootFiles fills the table, and until it has run the lookups find
 * nothing. Entries point at the loaded bytes instead of copying them, so that memory must stay
 * untouched. EndOfBootData reads the boot record itself, not the table, to find where it ends.
 */
#include "tools/machine/kernel/boot_files.h"

#include "tools/machine/kernel/text.h"

extern "C" uint8_t kernel_end[];  // from the linker script

namespace {

constexpr uint32_t kMaxFiles = 32;
BootFile files[kMaxFiles];
uint32_t fileCount = 0;

uint32_t Larger(uint32_t a, uint32_t b) { return a > b ? a : b; }

const MultibootModule* Modules(const MultibootInfo* info, uint32_t* count) {
  *count = (info->flags & kMultibootHasModules) != 0 ? info->moduleCount : 0;
  return reinterpret_cast<const MultibootModule*>(info->modules);
}

}  // namespace

void RegisterBootFiles(const MultibootInfo* info) {
  uint32_t count;
  const MultibootModule* modules = Modules(info, &count);
  // Modules beyond the 32nd get no entry, though EndOfBootData still counts their memory as taken.
  for (uint32_t i = 0; i < count && fileCount < kMaxFiles; ++i) {
    const char* path = reinterpret_cast<const char*>(modules[i].string);
    files[fileCount++] = BootFile{LastPathPart(path), reinterpret_cast<const uint8_t*>(modules[i].start),
                                  modules[i].end - modules[i].start};
  }
}

const BootFile* FindBootFile(const char* path) {
  const char* name = LastPathPart(path);
  for (uint32_t i = 0; i < fileCount; ++i) {
    // Of two modules with the same name, the one registered first is found.
    if (EqualIgnoringCase(files[i].name, name)) return &files[i];
  }
  return nullptr;
}

uint32_t EndOfBootData(const MultibootInfo* info) {
  uint32_t end = Larger(reinterpret_cast<uint32_t>(kernel_end),
                        reinterpret_cast<uint32_t>(info) + sizeof(MultibootInfo));
  if ((info->flags & kMultibootHasCommandLine) != 0) {
    const char* line = reinterpret_cast<const char*>(info->commandLine);
    // The 1 covers the terminating zero: five characters at 0x9000 end at 0x9006.
    end = Larger(end, info->commandLine + TextLength(line) + 1);
  }
  uint32_t count;
  const MultibootModule* modules = Modules(info, &count);
  end = Larger(end, reinterpret_cast<uint32_t>(modules + count));
  for (uint32_t i = 0; i < count; ++i) {
    end = Larger(end, modules[i].end);
    end = Larger(end, modules[i].string + TextLength(reinterpret_cast<const char*>(modules[i].string)) + 1);
  }
  return end;
}

uint32_t BootFileCount() { return fileCount; }
const BootFile* BootFileAt(uint32_t index) { return index < fileCount ? &files[index] : nullptr; }
