// LoadLibraryA, GetProcAddress, FreeLibrary, GetModuleHandleA and
// DisableThreadLibraryCalls over the host's module list; the KERNEL32
// functions the modules may import.
#include "platform/kernel32.h"
#include "tools/machine/kernel/memory_ranges.h"
#include "tools/machine/kernel/modules.h"
#include "tools/machine/kernel/serial.h"
#include "tools/machine/kernel/text.h"

namespace {

constexpr uint32_t kMaxDependencies = 8;
constexpr uint32_t kNameRoom = 32;

// A loaded image with its users and needs. `references` counts the loads still held, whether by
// LoadLibraryA or by importing modules; `dependencies` holds one reference for each entry. The
// record joins the list only after its imports are bound.
struct Module {
  char name[kNameRoom];  // the boot file's name
  MappedImage image;
  uint32_t references;
  Module* dependencies[kMaxDependencies];
  uint32_t dependencyCount;
  Module* next;
};

Module* modules = nullptr;
// Read at each new mapping, so a change leaves the modules already loaded where they are.
Placement placement = Placement::kPreferredBase;
ModuleReport report = {};

struct Kernel32Function {
  const char* name;
  void* address;
};

#define KERNEL32(name) \
  { #name, reinterpret_cast < void*>(&name) }
const Kernel32Function kKernel32[] = {
    KERNEL32(HeapCreate),
    KERNEL32(HeapAlloc),
    KERNEL32(HeapFree),
    KERNEL32(HeapDestroy),
    KERNEL32(GetProcessHeap),
    KERNEL32(DisableThreadLibraryCalls),
    KERNEL32(LoadLibraryA),
    KERNEL32(GetProcAddress),
    KERNEL32(FreeLibrary),
    KERNEL32(GetModuleHandleA),
    KERNEL32(_lopen),
    KERNEL32(_llseek),
    KERNEL32(_lread),
    KERNEL32(_lclose),
    KERNEL32(lstrcmpiA),
    KERNEL32(lstrcpyA),
    KERNEL32(lstrlenA),
    KERNEL32(lstrlenW),
    KERNEL32(RtlMoveMemory),
    KERNEL32(RtlZeroMemory),
    KERNEL32(SetLastError),
};
#undef KERNEL32

// "LFBDRV" names LFBDRV.DLL, as on Windows: a name without an extension
// gets ".DLL". False when the result has no room.
bool WithDllSuffix(const char* name, char (&out)[kNameRoom]) {
  const uint32_t length = TextLength(name);
  // The 5 is \".DLL\" and its terminating zero, which the copy below includes: a name of 27
  // characters just fits in 32, one of 28 does not.
  if (length + 5 > kNameRoom) return false;
  for (uint32_t i = 0; i < length; ++i) out[i] = name[i];
  const char suffix[] = ".DLL";
  for (uint32_t i = 0; i < sizeof(suffix); ++i) out[length + i] = suffix[i];
  return true;
}

bool ModuleNameMatches(const char* moduleName, const char* asked) {
  const char* name = LastPathPart(asked);
  if (EqualIgnoringCase(moduleName, name)) return true;
  char withSuffix[kNameRoom];
  return WithDllSuffix(name, withSuffix) && EqualIgnoringCase(moduleName, withSuffix);
}

bool IsKernel32(const char* name) { return ModuleNameMatches("KERNEL32.DLL", name); }

Module* FindLoaded(const char* name) {
  for (Module* m = modules; m != nullptr; m = m->next) {
    if (ModuleNameMatches(m->name, name)) return m;
  }
  return nullptr;
}

Module* FindByHandle(HMODULE handle) {
  for (Module* m = modules; m != nullptr; m = m->next) {
    if (m->image.base == handle) return m;
  }
  return nullptr;
}

// The name as given wins; the suffix is tried only when no boot file has that name.
const BootFile* FindModuleFile(const char* name) {
  if (const BootFile* file = FindBootFile(name)) return file;
  char withSuffix[kNameRoom];
  return WithDllSuffix(LastPathPart(name), withSuffix) ? FindBootFile(withSuffix) : nullptr;
}

void* ResolveImport(const char* module, const char* name) {
  if (IsKernel32(module)) {
    for (const Kernel32Function& f : kKernel32) {
      if (SameText(f.name, name)) return f.address;
    }
    return nullptr;
  }
  // LoadDependencies has already loaded the module named here, so a lookup is enough and takes no
  // further reference.
  Module* loaded = FindLoaded(module);
  return loaded != nullptr ? FindExportByName(loaded->image, name) : nullptr;
}

void Release(Module* module);

// The module must be on the list, as the walk does not check for its end.
void Unlink(Module* module) {
  Module** link = &modules;
  while (*link != module) link = &(*link)->next;
  *link = module->next;
}

// Undoes a mapped module that is not, or no longer, on the list. Dependencies go in the reverse
// order of loading, and the record is freed last because the loop still reads it. After a failed
// load, dependencyCount covers just the dependencies that were obtained.
void Discard(Module* module) {
  UnmapImage(&module->image);
  for (uint32_t i = module->dependencyCount; i != 0; --i) Release(module->dependencies[i - 1]);
  FreeRange(module, sizeof(Module));
  --report.loaded;
}

void Release(Module* module) {
  if (--module->references != 0) return;
  // The entry point runs with reason 0 while the image is still mapped and its dependencies are
  // still held, since its code may call them.
  CallEntry(module->image, 0);
  Unlink(module);
  Discard(module);
}

Module* Load(const char* name);

// Loads every module the image imports from (KERNEL32 aside), one reference
// each, before its imports are bound.
bool LoadDependencies(Module* module) {
  // `i` runs over all imported modules, KERNEL32 included, so it can run ahead of dependencyCount.
  for (uint32_t i = 0;; ++i) {
    const char* imported = ImportedModuleName(module->image, i);
    if (imported == nullptr) return true;
    if (IsKernel32(imported)) continue;
    if (module->dependencyCount == kMaxDependencies) {
      Print("LOADER %s imports from too many modules\n", module->name);
      return false;
    }
    Module* dependency = Load(imported);
    if (dependency == nullptr) return false;
    module->dependencies[module->dependencyCount++] = dependency;
  }
}

Module* Load(const char* name) {
  // A module already on the list only gains a reference; its entry point is not called again.
  if (Module* loaded = FindLoaded(name)) {
    ++loaded->references;
    return loaded;
  }
  const BootFile* file = FindModuleFile(name);
  if (file == nullptr) {
    Print("LOADER no module %s\n", name);
    return nullptr;
  }
  auto* module = static_cast<Module*>(AllocateRange(sizeof(Module), 16));
  if (module == nullptr) return nullptr;
  *module = Module{};
  const uint32_t length = TextLength(file->name);
  // Stops at 31 characters, so the cleared record still supplies the terminating zero.
  for (uint32_t i = 0; i < length && i + 1 < kNameRoom; ++i) module->name[i] = file->name[i];
  const char* problem = MapImage(*file, placement, &module->image);
  if (problem != nullptr) {
    Print("LOADER %s refused: %s\n", file->name, problem);
    // Nothing is mapped or counted yet, so only the record is given back; from here on failures go
    // through Discard.
    FreeRange(module, sizeof(Module));
    return nullptr;
  }
  // Counted before the dependencies load, because Discard lowers the count on each later failure.
  // The two placement counts are not lowered, so they include images refused afterwards.
  ++report.loaded;
  if (module->image.mappedAtPreferredBase)
    ++report.mappedAtPreferred;
  else
    ++report.mappedElsewhere;
  Print("LOADER %s at %x (preferred %x)\n", module->name, reinterpret_cast<uint32_t>(module->image.base),
        module->image.preferredBase);
  const char* missing = "";
  if (!LoadDependencies(module) ||
      (problem = BindImports(module->image, ResolveImport, &missing)) != nullptr) {
    // `problem` is still null when a dependency failed, as BindImports is then not reached.
    if (problem != nullptr) Print("LOADER %s refused: %s (%s)\n", module->name, problem, missing);
    Discard(module);
    return nullptr;
  }
  // The module joins the list before its entry point runs, so that calls made from there with its
  // own handle, such as DisableThreadLibraryCalls, find it.
  module->references = 1;
  module->next = modules;
  modules = module;
  if (CallEntry(module->image, 1) == 0) {
    Print("LOADER %s refused to attach\n", module->name);
    // Release is not used here, as it would call the entry point again with reason 0 for a module
    // that never attached.
    Unlink(module);
    Discard(module);
    return nullptr;
  }
  return module;
}

}  // namespace

void SetPlacement(Placement where) { placement = where; }

ModuleReport GetModuleReport() { return report; }

// The pointer leads into the module's record and is good only until the last reference is
// released.
const MappedImage* ModuleImage(const char* name) {
  const Module* module = FindLoaded(name);
  return module != nullptr ? &module->image : nullptr;
}

extern "C" {

BOOL WINAPI DisableThreadLibraryCalls(HMODULE module) { return FindByHandle(module) != nullptr; }

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr) return nullptr;
  Module* module = Load(fileName);
  return module != nullptr ? module->image.base : nullptr;
}

FARPROC WINAPI GetProcAddress(HMODULE handle, LPCSTR procName) {
  const Module* module = FindByHandle(handle);
  if (module == nullptr || procName == nullptr) return nullptr;
  // A value below 0x10000 is an ordinal, not an address: 5 asks for the export with ordinal 5 and
  // must not be read as a string.
  const uint32_t value = reinterpret_cast<uint32_t>(procName);
  void* address = value < 0x10000 ? FindExportByOrdinal(module->image, value)
                                  : FindExportByName(module->image, procName);
  return reinterpret_cast<FARPROC>(address);
}

BOOL WINAPI FreeLibrary(HMODULE handle) {
  Module* module = FindByHandle(handle);
  if (module == nullptr) return FALSE;
  // Gives up one reference; the handle stays valid while others remain.
  Release(module);
  return TRUE;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName == nullptr) return nullptr;
  // Takes no reference, unlike LoadLibraryA, so the caller must not balance it with FreeLibrary.
  const Module* module = FindLoaded(moduleName);
  return module != nullptr ? module->image.base : nullptr;
}

}  // extern "C"
