// Modules are shared libraries. A name is looked for as given and with
// ".so", first in the running program's directory, then beside this
// library, then wherever the dynamic loader looks. A failed load sets the
// last error as Win32 does and keeps its reason for the host.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/host/host_control.h"
#include "platform/kernel32.h"

namespace {

constexpr DWORD kErrorModuleNotFound = 126;
constexpr DWORD kErrorProcedureNotFound = 127;

thread_local std::string moduleLoadFailure;

struct ModuleRegistry {
  std::mutex lock;
  std::map<std::string, std::string> redirections;
  std::set<std::string> refusals;
  HostModuleCounts counts{};
  HostModuleEntryFn entry = nullptr;
  HINSTANCE instance = nullptr;
};

// Allocated once and never deleted, so that calls made while static destructors run still find it.
ModuleRegistry& Registry() {
  static ModuleRegistry* registry = new ModuleRegistry;
  return *registry;
}

// "/opt/app" gives "/opt" and a bare name gives ".". "/app" gives an empty string, which still
// works because Candidates adds the slash itself.
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string ProgramDirectory() {
  char path[PATH_MAX];
  // readlink writes no terminating null, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return ".";
  return DirectoryOf(std::string(path, static_cast<size_t>(length)));
}

std::string PlatformDirectory() {
  Dl_info info;
  // Asks the loader which file holds ProgramDirectory, a function of this library, and so finds
  // where the library itself was loaded from.
  if (dladdr(reinterpret_cast<void*>(&ProgramDirectory), &info) == 0 || info.dli_fname == nullptr)
    return ".";
  return DirectoryOf(info.dli_fname);
}

// The paths to try for a module name, in search order; a name with a slash
// is a path and is tried only as it stands.
std::vector<std::string> Candidates(const std::string& name) {
  const std::string forms[] = {name, name + ".so"};
  std::vector<std::string> candidates;
  if (name.find('/') != std::string::npos) {
    for (const std::string& form : forms) candidates.push_back(form);
    return candidates;
  }
  // For "foo" this yields the program directory's foo and foo.so, then the same two beside this
  // library. The bare forms follow, and having no slash they leave the search to dlopen.
  for (const std::string& directory : {ProgramDirectory(), PlatformDirectory()}) {
    for (const std::string& form : forms) candidates.push_back(directory + "/" + form);
  }
  for (const std::string& form : forms) candidates.push_back(form);
  return candidates;
}

// The name after redirection; empty when the name is refused.
std::string ResolveName(ModuleRegistry& registry, const std::string& name) {
  // A refusal is checked first and so wins over a redirection of the same name. A replacement is
  // taken as it stands: it is not looked up again in either table.
  if (registry.refusals.count(name) != 0) return std::string();
  auto redirected = registry.redirections.find(name);
  return redirected != registry.redirections.end() ? redirected->second : name;
}

// The module, or null with the reason in `failure`: the dynamic loader's
// word on the first file that exists but does not load, or where it was
// looked for.
void* OpenModule(const std::string& name, int flags, std::string* failure) {
  std::string unloadable;
  for (const std::string& candidate : Candidates(name)) {
    const bool path = candidate.find('/') != std::string::npos;
    if (path && access(candidate.c_str(), F_OK) != 0) continue;
    if (void* handle = dlopen(candidate.c_str(), flags)) return handle;
    const char* why = dlerror();
    if (path && unloadable.empty() && why != nullptr) unloadable = why;
  }
  if (failure == nullptr) return nullptr;
  if (!unloadable.empty()) {
    *failure = unloadable;
  } else if (name.find('/') != std::string::npos) {
    *failure = "no file " + name + " or " + name + ".so";
  } else {
    *failure = "no " + name + " or " + name + ".so in " + ProgramDirectory() + ", in " +
               PlatformDirectory() + " or on the dynamic loader's search path";
  }
  return nullptr;
}

}  // namespace

extern "C" {

BOOL WINAPI DisableThreadLibraryCalls(HMODULE) {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  ++registry.counts.disableThreadLibraryCalls;
  return TRUE;
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
  ModuleRegistry& registry = Registry();
  std::string name;
  {
    std::lock_guard<std::mutex> hold(registry.lock);
    ++registry.counts.loadLibraryCalls;
    if (fileName != nullptr) name = ResolveName(registry, fileName);
  }
  std::string failure = fileName == nullptr ? "no module name given" : "the host refuses to load it";
  void* handle = name.empty() ? nullptr : OpenModule(name, RTLD_NOW | RTLD_LOCAL, &failure);
  if (handle == nullptr) {
    moduleLoadFailure = failure;
    SetLastError(kErrorModuleNotFound);
    std::lock_guard<std::mutex> hold(registry.lock);
    ++registry.counts.loadLibraryFailures;
  }
  HostTrace(HostCall::kLoadLibrary, handle);
  return handle;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
  void* function = module != nullptr && procName != nullptr ? dlsym(module, procName) : nullptr;
  if (function == nullptr) SetLastError(kErrorProcedureNotFound);
  return reinterpret_cast<FARPROC>(function);
}

// Every call is counted, even one with a null module. The inner block ends the lock before
// dlclose, which may run the library's finalizers.
BOOL WINAPI FreeLibrary(HMODULE module) {
  {
    ModuleRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    ++registry.counts.freeLibraryCalls;
  }
  HostTrace(HostCall::kFreeLibrary, module);
  return module != nullptr && dlclose(module) == 0 ? TRUE : FALSE;
}

// Finds only modules already loaded and, as on Windows, takes no reference.
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName == nullptr) return dlopen(nullptr, RTLD_NOW);
  std::string name;
  {
    ModuleRegistry& registry = Registry();
    std::lock_guard<std::mutex> hold(registry.lock);
    name = ResolveName(registry, moduleName);
  }
  if (name.empty()) return nullptr;
  void* handle = OpenModule(name, RTLD_NOW | RTLD_NOLOAD, nullptr);
  if (handle != nullptr) dlclose(handle);
  return handle;
}

}  // extern "C"

std::string HostModuleLoadFailure() { return moduleLoadFailure; }

void HostRedirectModule(const char* name, const char* replacement) {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  // A second redirection of the same name replaces the first.
  registry.redirections[name] = replacement;
}

void HostRefuseModule(const char* name) {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.refusals.insert(name);
}

// Clears only the name rules; the counts, the hook and the registered entry stay.
void HostResetModuleControl() {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.redirections.clear();
  registry.refusals.clear();
}

HostModuleCounts HostGetModuleCounts() {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  return registry.counts;
}

// Both values are stored under one hold of the lock, but HostModuleEntry and HostModuleInstance
// read them in separate calls.
void HostRegisterModuleEntry(HostModuleEntryFn entry, HINSTANCE module) {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.entry = entry;
  registry.instance = module;
}

HostModuleEntryFn HostModuleEntry() {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  return registry.entry;
}

HINSTANCE HostModuleInstance() {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  return registry.instance;
}
