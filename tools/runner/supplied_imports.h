// The KERNEL32.DLL and msvcrt.dll functions (and the few msvcrt variables)
// the runner supplies to a Win32 program, by the name it imports them by.
// Everything else those modules export is refused at load time.
#pragma once

#include <string>
#include <vector>

struct SuppliedImport {
  const char* name;
  void* address;
};

// The tables of each module, defined beside the functions they name.
extern const std::vector<SuppliedImport> kKernel32Supplied;
extern const std::vector<SuppliedImport> kMsvcrtRuntimeSupplied;
extern const std::vector<SuppliedImport> kMsvcrtStdioSupplied;
extern const std::vector<SuppliedImport> kMsvcrtLibrarySupplied;
extern const std::vector<SuppliedImport> kMsvcrtTimeSupplied;

// The address supplied for module!name (module compared without case), or
// null when the runner does not supply it.
void* FindSuppliedImport(const std::string& module, const std::string& name);

// Every name supplied for the module ("KERNEL32.DLL" or "msvcrt.dll"), sorted.
std::vector<std::string> SuppliedNames(const std::string& module);
