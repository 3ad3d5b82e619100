// Feeds arbitrary bytes to the PE loader's image parser: headers, sections,
// relocations, imports, exports and thread storage, as a DLL or, for half
// the inputs, as a program too. Every image is refused with a reason or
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
  // Every import resolves but those of one module, so that images get past
  // their imports and a refused import is tried too.
  options.resolveImport = [](const std::string& module, const std::string&) -> void* {
    return module != "USER32.dll" ? reinterpret_cast<void*>(&Imported) : nullptr;
  };
  options.avoidPreferredBase = size % 2 != 0;
  options.acceptPrograms = size % 4 >= 2;
  std::string error;
  std::unique_ptr<PeImage> image = PeImage::Load(file, "fuzz.dll", options, &error);
  if (image != nullptr) {
    image->FindExport("GetStockObject");
    // The template must lie in the mapping: reading it whole proves that.
    if (const PeThreadStorage* storage = image->ThreadStorage()) {
      const std::vector<uint8_t> copy(storage->templateData, storage->templateData + storage->templateSize);
    }
  }
  return 0;
}
