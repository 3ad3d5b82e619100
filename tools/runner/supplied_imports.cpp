/*
 * Finds a supplied function or variable by searching the module's tables one after the other,
 * entry by entry. An unknown module has no tables, so it gives null or an empty list.
 */
#include "tools/runner/supplied_imports.h"

#include <strings.h>

#include <algorithm>

namespace {

std::vector<const std::vector<SuppliedImport>*> TablesOf(const std::string& module) {
  if (strcasecmp(module.c_str(), "KERNEL32.DLL") == 0) return {&kKernel32Supplied};
  if (strcasecmp(module.c_str(), "msvcrt.dll") == 0) {
    return {&kMsvcrtRuntimeSupplied, &kMsvcrtStdioSupplied, &kMsvcrtLibrarySupplied, &kMsvcrtTimeSupplied};
  }
  return {};
}

}  // namespace

void* FindSuppliedImport(const std::string& module, const std::string& name) {
  for (const std::vector<SuppliedImport>* table : TablesOf(module)) {
    for (const SuppliedImport& entry : *table) {
      // Unlike the module, the name must match in case. Where two tables share a name, the earlier
      // one wins.
      if (name == entry.name) return entry.address;
    }
  }
  return nullptr;
}

std::vector<std::string> SuppliedNames(const std::string& module) {
  std::vector<std::string> names;
  for (const std::vector<SuppliedImport>* table : TablesOf(module)) {
    for (const SuppliedImport& entry : *table) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}
