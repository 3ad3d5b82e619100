#include "tools/runner/win32_module.h"

#include <limits.h>
#include <stdlib.h>
#include <strings.h>

#include <cstdio>

#include "tools/peloader/checked_stdcall.h"
#include "tools/runner/supplied_imports.h"
#include "tools/runner/thread_block.h"
#include "tools/runner/win32_process.h"

// LeakSanitizer's switches, present in a sanitizer build alone.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// The handles of the modules whose functions the runner supplies.
char kernel32Token;
char msvcrtToken;

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program is first, named by its file and known by its full path, as
// GetModuleFileNameA answers it.
void RegisterModules(const PeImage& module, const std::string& path, const GdiLibrary& gdi) {
  char full[PATH_MAX];
  RegisterModule({BaseName(path), realpath(path.c_str(), full) != nullptr ? full : path, module.Base(), &module,
                  [&module](const std::string& name) { return module.FindExport(name); }});
  RegisterModule({"GDI32.DLL", gdi.path, gdi.handle, gdi.image,
                  [&gdi](const std::string& name) { return gdi.Find(name); }});
  for (auto [name, token] : {std::pair<const char*, void*>{"KERNEL32.DLL", &kernel32Token},
                             std::pair<const char*, void*>{"msvcrt.dll", &msvcrtToken}}) {
    const std::string module = name;
    RegisterModule({module, module, token, nullptr,
                    [module](const std::string& export_) { return FindSuppliedImport(module, export_); }});
  }
}

struct Run {
  const PeImage* module;
  const RunnerOptions* options;
};

uint32_t RunProgram(void* context) {
  const Run& run = *static_cast<Run*>(context);
  // A program's entry routine takes no arguments.
  const CheckedStdcallTarget entry{run.module->EntryPoint(), 0, "the program's entry routine"};
  return static_cast<uint32_t>(CallCheckedStdcall(&entry, nullptr));
}

uint32_t RunDll(void* context) {
  const Run& run = *static_cast<Run*>(context);
  if (run.module->CallEntry(1) == 0) {
    std::fprintf(stderr, "flatgdi-run: %s: its entry routine refused to attach\n", run.options->modulePath.c_str());
    return 1;
  }
  uint32_t status = 0;
  const std::string& name = run.options->callName;
  if (!name.empty()) {
    const CheckedStdcallTarget target{run.module->FindExport(name), 0, name.c_str()};
    if (target.address == nullptr) {
      std::fprintf(stderr, "flatgdi-run: %s does not export %s\n", run.options->modulePath.c_str(), name.c_str());
      status = 1;
    } else if (static_cast<uint32_t>(CallCheckedStdcall(&target, nullptr)) == 0) {
      std::fprintf(stderr, "flatgdi-run: %s answered 0\n", name.c_str());
      status = 1;
    }
  }
  run.module->CallEntry(0);
  return status;
}

}  // namespace

ModuleRun RunWin32Module(const RunnerOptions& options, const GdiLibrary& gdi) {
  ModuleRun result;
  PeLoadOptions load;
  load.acceptPrograms = true;
  load.resolveImport = [&gdi](const std::string& module, const std::string& name) -> void* {
    if (strcasecmp(module.c_str(), "GDI32.DLL") == 0) return gdi.Find(name);
    return FindSuppliedImport(module, name);
  };
  std::unique_ptr<PeImage> module = PeImage::LoadFile(options.modulePath, load, &result.error);
  if (!module) return result;
  if (!module->IsDll() && !options.callName.empty()) {
    result.error = options.modulePath + ": is a program; --call is for a DLL";
    return result;
  }
  if (!module->IsDll() && module->EntryPoint() == nullptr) {
    result.error = options.modulePath + ": has no entry routine";
    return result;
  }
  SetProgramCommandLine(options.modulePath, options.arguments);
  RegisterModules(*module, options.modulePath, gdi);
  if (!EnterThreadBlock(*module, &result.error)) return result;
  result.loaded = true;
  Run run{module.get(), &options};
  // What the module allocates and never frees is its own affair, as it is
  // when a Windows process ends; a sanitizer build reports the runner's.
  if (__lsan_disable != nullptr) __lsan_disable();
  RunThreadStorageCallbacks(*module, 1);
  result.status = RunUntilEnd(module->IsDll() ? &RunDll : &RunProgram, &run);
  RunThreadStorageCallbacks(*module, 0);
  if (__lsan_enable != nullptr) __lsan_enable();
  std::fflush(nullptr);
  LeaveThreadBlock();
  // The module stays mapped: the host's streams may still hold a buffer it
  // gave them, and its modules entry names it.
  KeepMapped(std::move(module));
  return result;
}
