/*
 * Reads the probe DLL into memory, finds places in its bytes, and loads and calls the result.
 * ReadProbeFile notes where the headers start; the lookups then go through the section table to
 * turn image addresses into file offsets, so a test can edit the bytes before LoadProbe maps them.
 * Header fields are read from the current bytes at each lookup, so an earlier edit can change what
 * a later lookup finds.
 */
#include "tests/peloader/probe_image.h"

#include <cstring>
#include <fstream>
#include <iterator>

const char* ProbeDllPath() { return PROBE_DLL_PATH; }

ProbeFile ReadProbeFile() {
  ProbeFile file;
  std::ifstream stream(ProbeDllPath(), std::ios::binary);
  // A file that cannot be opened gives a ProbeFile with no bytes.
  if (!stream) return file;
  file.bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  const uint32_t pe = file.Read<uint32_t>(pe::kMzNewHeaderOffset);
  // Skips the four-byte PE signature.
  file.fileHeader = pe + 4;
  file.optional = file.fileHeader + sizeof(pe::FileHeader);
  // The section table follows the optional header at the size the file states.
  file.sections = file.optional + file.Read<pe::FileHeader>(file.fileHeader).sizeOfOptionalHeader;
  return file;
}

pe::OptionalHeader32 ProbeFile::Optional() const { return Read<pe::OptionalHeader32>(optional); }

pe::SectionHeader ProbeFile::Section(uint32_t index) const {
  return Read<pe::SectionHeader>(sections + index * sizeof(pe::SectionHeader));
}

uint32_t ProbeFile::FileOffsetOf(uint32_t rva) const {
  const uint16_t count = Read<pe::FileHeader>(fileHeader).numberOfSections;
  for (uint32_t i = 0; i < count; ++i) {
    const pe::SectionHeader section = Section(i);
    // The lower bound is tested first because the unsigned subtraction would wrap for a smaller
    // rva. With a section at 0x2000 and raw data at 0x400, rva 0x2010 gives 0x410.
    if (rva >= section.virtualAddress && rva - section.virtualAddress < section.sizeOfRawData) {
      return section.pointerToRawData + (rva - section.virtualAddress);
    }
  }
  // No section has raw data for this address, as in a zero-filled tail. Offset 0 is the MZ header,
  // so it cannot be mistaken for section data.
  return 0;
}

uint32_t ProbeFile::DirectoryOffset(uint32_t directory) const {
  return FileOffsetOf(Optional().dataDirectory[directory].virtualAddress);
}

uint32_t ProbeFile::Find(const std::string& text) const {
  for (uint32_t i = 0; i + text.size() <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, text.data(), text.size()) == 0) return i;
  }
  // 0 also stands for a match at the very start, so search for text that lies further in.
  return 0;
}

std::unique_ptr<PeImage> LoadProbe(const ProbeFile& file, bool avoidPreferredBase, std::string* error) {
  PeLoadOptions options;
  options.resolveImport = HostKernel32Resolver();
  options.avoidPreferredBase = avoidPreferredBase;
  return PeImage::Load(file.bytes, "probe.dll", options, error);
}

// Each argument counts four bytes, the size the callee is expected to pop. A name without an
// export travels on as a null address, with the name kept for the report.
uint32_t CallProbe(const PeImage& image, const char* name, std::vector<uint32_t> args) {
  const CheckedStdcallTarget target{image.FindExport(name), static_cast<uint32_t>(args.size() * 4), name};
  return static_cast<uint32_t>(CallCheckedStdcall(&target, args.data()));
}
