// Runs a Win32 module under the runner: maps it with its imports bound to
// the GDI library and the runner's KERNEL32 and msvcrt, sets up its thread
// block, and runs a program's entry routine, or attaches a DLL (calling
// the export asked for) and detaches it.
#pragma once

#include <cstdint>
#include <string>

#include "tools/runner/gdi_library.h"
#include "tools/runner/runner_options.h"

struct ModuleRun {
  bool loaded = false;  // false: *error says why the module did not run
  uint32_t status = 0;  // the exit status
  std::string error;
};

// Runs the module on this thread.
ModuleRun RunWin32Module(const RunnerOptions& options, const GdiLibrary& gdi);
