// Modules are shared libraries. A name is looked for as given and with
// ".so", first in the running program's directory, then beside this
// library, then wherever the dynamic loader looks.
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

struct ModuleRegistry {
  std::mutex lock;
  std::map<std::string, std::string> redirections;
  std::set<std::string> refusals;
  HostModuleCounts counts{};
  HostModuleEntryFn entry = nullptr;
  HINSTANCE instance = nullptr;
};

ModuleRegistry& Registry() {
  static ModuleRegistry* registry = new ModuleRegistry;
  return *registry;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return ".";
  return DirectoryOf(std::string(path, static_cast<size_t>(length)));
}

std::string PlatformDirectory() {
  Dl_info info;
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
  for (const std::string& directory : {ProgramDirectory(), PlatformDirectory()}) {
    for (const std::string& form : forms) candidates.push_back(directory + "/" + form);
  }
  for (const std::string& form : forms) candidates.push_back(form);
  return candidates;
}

// The name after redirection; empty when the name is refused.
std::string ResolveName(ModuleRegistry& registry, const std::string& name) {
  if (registry.refusals.count(name) != 0) return std::string();
  auto redirected = registry.redirections.find(name);
  return redirected != registry.redirections.end() ? redirected->second : name;
}

void* OpenModule(const std::string& name, int flags) {
  for (const std::string& candidate : Candidates(name)) {
    if (candidate.find('/') != std::string::npos && access(candidate.c_str(), F_OK) != 0) continue;
    if (void* handle = dlopen(candidate.c_str(), flags)) return handle;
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
  void* handle = name.empty() ? nullptr : OpenModule(name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::lock_guard<std::mutex> hold(registry.lock);
    ++registry.counts.loadLibraryFailures;
  }
  HostTrace(HostCall::kLoadLibrary, handle);
  return handle;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
  if (module == nullptr || procName == nullptr) return nullptr;
  return reinterpret_cast<FARPROC>(dlsym(module, procName));
}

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
  void* handle = OpenModule(name, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle;
}

}  // extern "C"

void HostRedirectModule(const char* name, const char* replacement) {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.redirections[name] = replacement;
}

void HostRefuseModule(const char* name) {
  ModuleRegistry& registry = Registry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.refusals.insert(name);
}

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
