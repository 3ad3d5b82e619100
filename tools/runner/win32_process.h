// The Win32 process the runner hosts: the program's command line, the
// modules it can name, and the way it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/peloader/pe_image.h"

// --- Command line ----------------------------------------------------------

// Records the program's path and arguments as argv and as one command line
// (each part quoted where it holds a space or tab, as Windows splits it).
void SetProgramCommandLine(const std::string& path, const std::vector<std::string>& arguments);
int ProgramArgc();
char** ProgramArgv();
// The command line as GetCommandLineA answers it and _acmdln holds it.
char* ProgramCommandLine();
// The same for a Unicode program (-municode): the host's arguments and
// environment are UTF-8, decoded into UTF-16.
char16_t** ProgramWideArgv();
char16_t* ProgramWideCommandLine();
char16_t** ProgramWideEnvironment();

// --- Modules ---------------------------------------------------------------

// A module the program may name in GetModuleHandle, LoadLibrary and
// GetProcAddress: a mapped image, or a module whose functions the runner
// supplies (KERNEL32.DLL, msvcrt.dll) or binds from elsewhere.
struct Win32Module {
  std::string name;  // "GDI32.DLL", compared without case
  std::string path;  // what GetModuleFileNameA answers
  void* handle;      // the image base, or a token of the runner's
  const PeImage* image;
  std::function<void*(const std::string& name)> find;  // an export by name, or null
};

void RegisterModule(Win32Module module);
// Keeps an image mapped until the process ends.
void KeepMapped(std::unique_ptr<PeImage> image);
// Null when no registered module has this name (with or without ".dll") or
// handle; a null name is the program itself, registered first.
const Win32Module* ModuleNamed(const char* name);
const Win32Module* ModuleWithHandle(const void* handle);
// The mapped image that holds an address, or null.
const PeImage* ImageHolding(const void* address);

// --- Ending ----------------------------------------------------------------

// Runs body(context) on this thread and returns its result, or the status
// the module passed to ExitProcess or exit while it ran.
uint32_t RunUntilEnd(uint32_t (*body)(void* context), void* context);

// Ends the body that RunUntilEnd runs with this status (the frames between
// are the module's and the runner's plain calls into it); ends the process
// when none runs.
[[noreturn]] void EndProgram(uint32_t status);
