/*
 * Finds the GDI library that a module will draw with and hands out its exports. Opening takes one
 * of two paths: a DLL is mapped through AttachGdiDll and leaves image set, while the host library
 * is opened with dlopen and leaves image null. Find and CloseGdiLibrary go by that pointer from
 * then on. The host path also fills the process-wide kShimTargets, so Find needs a successful
 * OpenGdiLibrary before it.
 */
#include "tools/runner/gdi_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "include/flatgdi/gdi32.h"
#include "tools/peloader/dll_shim_targets.h"
#include "tools/peloader/gdi_dll.h"

namespace {

// readlink adds no terminating zero, so the string is built from the returned length. A runner at
// /opt/x/bin/run gives /opt/x/bin; if the link cannot be read, the current directory stands in.
std::string RunnerDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return ".";
  const std::string self(path, static_cast<size_t>(length));
  return self.substr(0, self.rfind('/'));
}

bool Absolute(const std::string& path, std::string* absolute, std::string* error) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  *absolute = resolved;
  return true;
}

// stat follows symbolic links, so a link whose target is gone counts as absent.
bool Exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

bool OpenDll(const RunnerOptions& options, GdiLibrary* library, std::string* error) {
  const std::string path = options.dllPath.empty() ? RunnerDirectory() + "/GDI32.DLL" : options.dllPath;
  if (!Absolute(path, &library->path, error)) {
    // The advice is added only for the default location; a path given by the user fails with the
    // plain system reason.
    if (options.dllPath.empty()) {
      *error += " (install the GDI32.DLL build into this prefix, name the DLL with --dll, or use --host-library)";
    }
    return false;
  }
  const PeImage* image = AttachGdiDll(library->path, error);
  if (image == nullptr) return false;
  library->kind = "GDI32.DLL";
  library->image = image;
  library->handle = image->Base();
  return true;
}

// The library's own symbol of this name: dlsym also looks in the libraries
// it depends on, which do not count.
void* OwnSymbol(void* handle, const std::string& resolvedPath, const char* name) {
  void* address = dlsym(handle, name);
  Dl_info owner;
  if (address == nullptr || dladdr(address, &owner) == 0 || owner.dli_fname == nullptr) return nullptr;
  char resolved[PATH_MAX];
  // Both sides are compared with links resolved, because the loader may report the file under a
  // link's name.
  return realpath(owner.dli_fname, resolved) != nullptr && resolvedPath == resolved ? address : nullptr;
}

// The installed library, by its soname, lies in the library folder of the
// runner's prefix; in a build tree, beside the runner.
bool OpenHostLibrary(GdiLibrary* library, std::string* error) {
  const std::string file = "libgdi32.so." + std::to_string(FLATGDI_VERSION_MAJOR);
  const std::string directory = RunnerDirectory();
  // FLATGDI_RUN_LIBDIR is a string literal, joined to "/" at compile time, and is relative to the
  // runner's directory.
  std::string folder = directory + "/" FLATGDI_RUN_LIBDIR;
  if (!Exists(folder + "/" + file)) folder = directory;
  std::string absoluteFolder;
  // The message names the installed location even when the folder beside the runner was the last
  // one tried.
  if (!Exists(folder + "/" + file) || !Absolute(folder, &absoluteFolder, error)) {
    *error = directory + "/" FLATGDI_RUN_LIBDIR "/" + file + ": " + std::strerror(ENOENT);
    return false;
  }
  library->path = absoluteFolder + "/" + file;
  // resolved must be set before the loop below, as OwnSymbol compares each symbol's file with it.
  if (!Absolute(library->path, &library->resolved, error)) return false;
  // The slash in the path keeps dlopen from searching. RTLD_NOW makes unresolved symbols fail here
  // instead of during a call.
  library->handle = dlopen(library->path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library->handle == nullptr) {
    *error = dlerror();
    return false;
  }
  if (dlsym(library->handle, "flatgdiDllUnderTest") != nullptr) {
    *error = library->path + ": is the stand-in that runs GDI32.DLL, not the host library";
    return false;
  }
  // A symbol the library lacks leaves a null address, which Find reports as a missing export.
  for (uint32_t i = 0; i < kShimTargetCount; ++i) {
    kShimTargets[i]->address = OwnSymbol(library->handle, library->resolved, kShimTargets[i]->name);
  }
  library->kind = file;
  return true;
}

}  // namespace

// The host library is reached through checked stubs: they realign the
// stack, which a Win32 caller keeps only 4-byte aligned, and prove that
// each call pushed what the export's declaration pops.
void* GdiLibrary::Find(const std::string& name) const {
  if (image != nullptr) return image->FindExport(name);
  for (const ShimEntry* entry = kShimEntries; entry->name != nullptr; ++entry) {
    if (name == entry->name) return entry->target->address != nullptr ? entry->stub : nullptr;
  }
  return nullptr;
}

bool OpenGdiLibrary(const RunnerOptions& options, GdiLibrary* library, std::string* error) {
  return options.hostLibrary ? OpenHostLibrary(library, error) : OpenDll(options, library, error);
}

void CloseGdiLibrary(const GdiLibrary& library) {
  if (library.image != nullptr) DetachGdiDll();
}
