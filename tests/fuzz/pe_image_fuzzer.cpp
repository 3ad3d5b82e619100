// Feeds arbitrary bytes to the PE loader's image parser: headers, sections,
// relocations, imports and exports. Every image is refused with a reason or
// mapped within what it asked for; nothing is read outside the file or
// written outside the mapping. The entry routine is never called.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/peloader/pe_image.h"

namespace {

int Imported() { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  PeLoadOptions options;
  options.resolveImport = [](const std::string& module, const std::string&) -> void* {
    return module == "KERNEL32.DLL" ? reinterpret_cast<void*>(&Imported) : nullptr;
  };
  options.avoidPreferredBase = size % 2 != 0;
  std::string error;
  std::unique_ptr<PeImage> image = PeImage::Load(file, "fuzz.dll", options, &error);
  if (image != nullptr) image->FindExport("GetStockObject");
  return 0;
}
