// The GDI library a module's GDI32 imports bind to: GDI32.DLL mapped by the
// runner (from --dll, or beside the runner), or with --host-library the
// installation's libgdi32.so.MAJOR, opened by its path. Never another: no
// search path or environment variable takes part.
#pragma once

#include <string>

#include "tools/peloader/pe_image.h"
#include "tools/runner/runner_options.h"

struct GdiLibrary {
  std::string kind;        // "GDI32.DLL" or "libgdi32.so.1"
  std::string path;        // the file, as an absolute path
  std::string resolved;    // the same with every symbolic link followed
  void* handle = nullptr;  // GDI32.DLL's base, or the host library's handle
  const PeImage* image = nullptr;
  // The library's own export of this name, or null.
  void* Find(const std::string& name) const;
};

// Attaches the library the options choose; false with *error set (naming
// the file and the system's reason) when it cannot be had.
bool OpenGdiLibrary(const RunnerOptions& options, GdiLibrary* library, std::string* error);

// Detaches GDI32.DLL; the host library stays until the process ends.
void CloseGdiLibrary(const GdiLibrary& library);
