#include "tools/machine/kernel/pe_mapper.h"

#include "tools/machine/kernel/memory_ranges.h"
#include "tools/machine/kernel/paging.h"
#include "tools/machine/kernel/text.h"
#include "tools/peloader/pe_layout.h"

namespace {

bool Fits(uint32_t offset, uint32_t bytes, uint32_t total) { return offset <= total && bytes <= total - offset; }

template <typename T>
const T* At(const BootFile& file, uint32_t offset) {
  return Fits(offset, sizeof(T), file.size) ? reinterpret_cast<const T*>(file.data + offset) : nullptr;
}

template <typename T>
T* InImage(const MappedImage& image, uint32_t rva, uint32_t count = 1) {
  if (count > image.size) return nullptr;
  return Fits(rva, sizeof(T) * count, image.size) ? reinterpret_cast<T*>(image.base + rva) : nullptr;
}

// A NUL-terminated string inside the image, or null.
const char* StringInImage(const MappedImage& image, uint32_t rva) {
  if (rva >= image.size) return nullptr;
  for (uint32_t i = rva; i < image.size; ++i) {
    if (image.base[i] == 0) return reinterpret_cast<const char*>(image.base + rva);
  }
  return nullptr;
}

uint32_t PageRound(uint32_t bytes) { return (bytes + kPageSize - 1) & ~(kPageSize - 1); }

bool ReservePreferred(uint32_t address, uint32_t bytes, MappedImage* image) {
  if ((address & (kPageSize - 1)) != 0) return false;
  image->memory = AllocateRange(bytes, kPageSize);
  if (image->memory == nullptr) return false;
  if (!MapPages(address, reinterpret_cast<uint32_t>(image->memory), bytes)) {
    FreeRange(image->memory, bytes);
    image->memory = nullptr;
    return false;
  }
  image->base = reinterpret_cast<uint8_t*>(address);
  image->mappedAtPreferredBase = true;
  return true;
}

const char* Relocate(const MappedImage& image, const pe::DataDirectory& directory) {
  const uint32_t delta = reinterpret_cast<uint32_t>(image.base) - image.preferredBase;
  if (delta == 0) return nullptr;
  if (directory.size == 0) return "it must move and has no base relocations";
  uint32_t offset = directory.virtualAddress;
  const uint32_t end = directory.virtualAddress + directory.size;
  if (end < offset || end > image.size) return "its relocation directory lies outside the image";
  while (offset + sizeof(pe::RelocationBlock) <= end) {
    const auto* block = InImage<pe::RelocationBlock>(image, offset);
    if (block->blockSize < sizeof(pe::RelocationBlock) || block->blockSize > end - offset) {
      return "a relocation block has a bad size";
    }
    const uint32_t count = (block->blockSize - sizeof(pe::RelocationBlock)) / 2;
    const auto* entries = reinterpret_cast<const uint16_t*>(block + 1);
    for (uint32_t i = 0; i < count; ++i) {
      const uint16_t type = entries[i] >> 12;
      if (type == pe::kRelocationAbsolute) continue;
      if (type != pe::kRelocationHighLow) return "a relocation is of a kind other than HIGHLOW";
      uint32_t* target = InImage<uint32_t>(image, block->pageAddress + (entries[i] & 0xFFFu));
      if (target == nullptr) return "a relocation points outside the image";
      *target += delta;
    }
    offset += block->blockSize;
  }
  return nullptr;
}

const pe::OptionalHeader32* OptionalHeaderOf(const MappedImage& image) {
  const uint32_t peOffset = *reinterpret_cast<const uint32_t*>(image.base + pe::kMzNewHeaderOffset);
  return reinterpret_cast<const pe::OptionalHeader32*>(image.base + peOffset + 4 + sizeof(pe::FileHeader));
}

const pe::ImportDescriptor* ImportDescriptorAt(const MappedImage& image, uint32_t index) {
  const pe::OptionalHeader32* optional = OptionalHeaderOf(image);
  if (optional->numberOfRvaAndSizes <= pe::kDirectoryImport) return nullptr;
  const pe::DataDirectory& directory = optional->dataDirectory[pe::kDirectoryImport];
  if (directory.size == 0) return nullptr;
  const auto* descriptor =
      InImage<pe::ImportDescriptor>(image, directory.virtualAddress + index * sizeof(pe::ImportDescriptor));
  return descriptor != nullptr && descriptor->name != 0 ? descriptor : nullptr;
}

}  // namespace

const char* MapImage(const BootFile& file, Placement placement, MappedImage* image) {
  *image = MappedImage{};
  const uint32_t* peOffset = At<uint32_t>(file, pe::kMzNewHeaderOffset);
  const uint16_t* mz = At<uint16_t>(file, 0);
  if (mz == nullptr || *mz != pe::kMzSignature || peOffset == nullptr) return "it is not an MZ executable";
  const uint32_t* signature = At<uint32_t>(file, *peOffset);
  const auto* header = At<pe::FileHeader>(file, *peOffset + 4);
  if (signature == nullptr || *signature != pe::kPeSignature || header == nullptr) return "it has no PE header";
  if (header->machine != pe::kMachineI386) return "it is not an i386 image";
  const uint32_t optionalOffset = *peOffset + 4 + sizeof(pe::FileHeader);
  const auto* optional = At<pe::OptionalHeader32>(file, optionalOffset);
  if (optional == nullptr || optional->magic != pe::kOptionalMagicPe32 ||
      header->sizeOfOptionalHeader < sizeof(pe::OptionalHeader32)) {
    return "it has no PE32 optional header";
  }
  const uint32_t sectionsOffset = optionalOffset + header->sizeOfOptionalHeader;
  if (!Fits(sectionsOffset, header->numberOfSections * sizeof(pe::SectionHeader), file.size)) {
    return "its section table is cut short";
  }
  const uint32_t size = PageRound(optional->sizeOfImage);
  if (size == 0 || size > 0x01000000 || optional->sizeOfHeaders > size || optional->sizeOfHeaders > file.size) {
    return "its image size is out of range";
  }
  image->size = size;
  image->preferredBase = optional->imageBase;
  if (placement != Placement::kPreferredBase || !ReservePreferred(optional->imageBase, size, image)) {
    image->memory = AllocateRange(size, kPageSize);
    if (image->memory == nullptr) return "there is no memory for it";
    image->base = static_cast<uint8_t*>(image->memory);
  }
  for (uint32_t i = 0; i < size; ++i) image->base[i] = 0;
  for (uint32_t i = 0; i < optional->sizeOfHeaders; ++i) image->base[i] = file.data[i];
  const auto* sections = reinterpret_cast<const pe::SectionHeader*>(file.data + sectionsOffset);
  for (uint32_t s = 0; s < header->numberOfSections; ++s) {
    const pe::SectionHeader& section = sections[s];
    const uint32_t raw = section.sizeOfRawData < section.virtualSize || section.virtualSize == 0
                             ? section.sizeOfRawData
                             : section.virtualSize;
    const uint32_t span = section.virtualSize > raw ? section.virtualSize : raw;
    if (!Fits(section.virtualAddress, span, size) || !Fits(section.pointerToRawData, raw, file.size)) {
      UnmapImage(image);
      return "a section lies outside the image or the file";
    }
    for (uint32_t i = 0; i < raw; ++i) image->base[section.virtualAddress + i] = file.data[section.pointerToRawData + i];
  }
  if (optional->numberOfRvaAndSizes > pe::kDirectoryExport) {
    image->exportRva = optional->dataDirectory[pe::kDirectoryExport].virtualAddress;
    image->exportSize = optional->dataDirectory[pe::kDirectoryExport].size;
  }
  image->entryRva = optional->addressOfEntryPoint;
  if (image->entryRva >= size) {
    UnmapImage(image);
    return "its entry point lies outside the image";
  }
  const pe::DataDirectory none = {0, 0};
  const char* problem = Relocate(*image, optional->numberOfRvaAndSizes > pe::kDirectoryBaseRelocation
                                             ? optional->dataDirectory[pe::kDirectoryBaseRelocation]
                                             : none);
  if (problem != nullptr) UnmapImage(image);
  return problem;
}

const char* ImportedModuleName(const MappedImage& image, uint32_t index) {
  const pe::ImportDescriptor* descriptor = ImportDescriptorAt(image, index);
  return descriptor != nullptr ? StringInImage(image, descriptor->name) : nullptr;
}

const char* BindImports(const MappedImage& image, ImportResolver resolve, const char** missing) {
  for (uint32_t d = 0;; ++d) {
    const pe::ImportDescriptor* descriptor = ImportDescriptorAt(image, d);
    if (descriptor == nullptr) return nullptr;
    const char* module = StringInImage(image, descriptor->name);
    if (module == nullptr) return "an imported module's name lies outside the image";
    const uint32_t lookup = descriptor->originalFirstThunk != 0 ? descriptor->originalFirstThunk
                                                                : descriptor->firstThunk;
    for (uint32_t i = 0;; ++i) {
      const uint32_t* entry = InImage<uint32_t>(image, lookup + i * 4);
      uint32_t* slot = InImage<uint32_t>(image, descriptor->firstThunk + i * 4);
      if (entry == nullptr || slot == nullptr) return "an import table lies outside the image";
      if (*entry == 0) break;
      if ((*entry & pe::kImportByOrdinal) != 0) return "it imports by ordinal";
      const char* name = StringInImage(image, *entry + 2);  // after the hint
      if (name == nullptr) return "an imported name lies outside the image";
      void* address = resolve(module, name);
      if (address == nullptr) {
        *missing = name;
        return "an import cannot be found";
      }
      *slot = reinterpret_cast<uint32_t>(address);
    }
  }
}

void UnmapImage(MappedImage* image) {
  if (image->mappedAtPreferredBase) UnmapPages(reinterpret_cast<uint32_t>(image->base), image->size);
  if (image->memory != nullptr) FreeRange(image->memory, image->size);
  *image = MappedImage{};
}

void* FindExportByOrdinal(const MappedImage& image, uint32_t ordinal) {
  const auto* directory = InImage<pe::ExportDirectory>(image, image.exportRva);
  if (image.exportSize == 0 || directory == nullptr || ordinal < directory->base) return nullptr;
  const uint32_t index = ordinal - directory->base;
  if (index >= directory->numberOfFunctions) return nullptr;
  const uint32_t* functions = InImage<uint32_t>(image, directory->addressOfFunctions, directory->numberOfFunctions);
  if (functions == nullptr || functions[index] == 0 || functions[index] >= image.size) return nullptr;
  if (functions[index] >= image.exportRva && functions[index] < image.exportRva + image.exportSize) {
    return nullptr;  // forwarded to another module
  }
  return image.base + functions[index];
}

void* FindExportByName(const MappedImage& image, const char* name) {
  const auto* directory = InImage<pe::ExportDirectory>(image, image.exportRva);
  if (image.exportSize == 0 || directory == nullptr) return nullptr;
  const uint32_t* names = InImage<uint32_t>(image, directory->addressOfNames, directory->numberOfNames);
  const uint16_t* ordinals = InImage<uint16_t>(image, directory->addressOfNameOrdinals, directory->numberOfNames);
  if (names == nullptr || ordinals == nullptr) return nullptr;
  for (uint32_t i = 0; i < directory->numberOfNames; ++i) {
    const char* candidate = StringInImage(image, names[i]);
    if (candidate == nullptr) continue;
    if (SameText(candidate, name)) return FindExportByOrdinal(image, directory->base + ordinals[i]);
  }
  return nullptr;
}

uint32_t CallEntry(const MappedImage& image, uint32_t reason) {
  if (image.entryRva == 0) return 1;
  typedef uint32_t(__attribute__((stdcall)) * Entry)(void*, uint32_t, void*);
  const auto entry = reinterpret_cast<Entry>(image.base + image.entryRva);
  return entry(image.base, reason, nullptr);
}
