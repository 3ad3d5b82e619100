#include "tools/mkfon/font_file_writer.h"

#include <initializer_list>

#include "tools/mkfon/bdf_reader.h"

namespace {

constexpr uint32_t kStubBytes = 0x80;  // where the NE header starts
constexpr uint32_t kNeHeaderBytes = 0x40;
constexpr uint16_t kAlignShift = 4;  // resources start on 16-byte units
constexpr uint32_t kAlignUnit = 1u << kAlignShift;
constexpr uint16_t kTypeFontDir = 0x8007;
constexpr uint16_t kTypeFont = 0x8008;
constexpr uint16_t kResourceMoveable = 0x0010;
constexpr uint16_t kResourcePreload = 0x0040;
constexpr uint16_t kModuleIsLibrary = 0x8000;
constexpr uint8_t kTargetWindows = 2;

void Append16(Bytes& b, uint32_t value) {
  b.push_back(static_cast<uint8_t>(value));
  b.push_back(static_cast<uint8_t>(value >> 8));
}

// A length byte, then the text: the name tables' form.
void AppendCounted(Bytes& b, const std::string& text) {
  const std::string kept = text.substr(0, 255);
  b.push_back(static_cast<uint8_t>(kept.size()));
  b.insert(b.end(), kept.begin(), kept.end());
}

// Prints a line and ends with exit code 1 when run under DOS.
Bytes DosStub() {
  Bytes stub(kStubBytes, 0);
  stub[0] = 'M';
  stub[1] = 'Z';
  Put16(stub, 0x02, kStubBytes % 512);                    // bytes in the last page
  Put16(stub, 0x04, 1);                                   // pages
  Put16(stub, 0x08, 4);                                   // header paragraphs
  Put16(stub, 0x0C, 0xFFFF);                              // most extra paragraphs
  Put16(stub, 0x10, 0x00B8);                              // initial SP
  Put16(stub, 0x18, 0x40);                                // relocation table offset
  Put32(stub, 0x3C, kStubBytes);                          // NE header
  const uint8_t code[] = {0x0E, 0x1F,                     // push cs; pop ds
                          0xBA, 0x0E, 0x00,               // mov dx, message
                          0xB4, 0x09, 0xCD, 0x21,         // print
                          0xB8, 0x01, 0x4C, 0xCD, 0x21};  // exit 1
  const std::string message = "This is a Windows font file.\r\n$";
  uint32_t at = 0x40;
  for (uint8_t byte : code) stub[at++] = byte;
  for (char c : message) stub[at++] = static_cast<uint8_t>(c);
  return stub;
}

uint32_t Units(size_t bytes) { return static_cast<uint32_t>((bytes + kAlignUnit - 1) / kAlignUnit); }

}  // namespace

Bytes BuildFontFile(const Bytes& directory, const std::vector<Bytes>& fonts,
                    const std::string& module, const std::string& description) {
  // The resource table: the alignment shift, the directory's type, the
  // fonts' type, the end mark, then the directory's name.
  Bytes resources;
  Append16(resources, kAlignShift);
  Append16(resources, kTypeFontDir);
  Append16(resources, 1);
  resources.insert(resources.end(), 4, 0);
  const uint32_t directoryRecord = static_cast<uint32_t>(resources.size());
  resources.insert(resources.end(), 12, 0);
  Append16(resources, kTypeFont);
  Append16(resources, static_cast<uint32_t>(fonts.size()));
  resources.insert(resources.end(), 4, 0);
  const uint32_t fontRecords = static_cast<uint32_t>(resources.size());
  resources.insert(resources.end(), 12 * fonts.size(), 0);
  Append16(resources, 0);
  const uint32_t directoryName = static_cast<uint32_t>(resources.size());
  AppendCounted(resources, "FONTDIR");
  resources.push_back(0);

  Bytes residentNames;
  AppendCounted(residentNames, module);
  Append16(residentNames, 0);
  residentNames.push_back(0);
  const Bytes moduleAndImports = {0};  // no modules referenced, an empty name
  const Bytes entryTable = {0, 0};     // no entry points
  Bytes nonResidentNames;
  AppendCounted(nonResidentNames, description);
  Append16(nonResidentNames, 0);
  nonResidentNames.push_back(0);

  const uint32_t resourceTable = kNeHeaderBytes;
  const uint32_t residentTable = resourceTable + static_cast<uint32_t>(resources.size());
  const uint32_t moduleTable = residentTable + static_cast<uint32_t>(residentNames.size());
  const uint32_t entryOffset = moduleTable + static_cast<uint32_t>(moduleAndImports.size());
  const uint32_t nonResidentOffset = kStubBytes + entryOffset + static_cast<uint32_t>(entryTable.size());
  const uint32_t headersEnd = nonResidentOffset + static_cast<uint32_t>(nonResidentNames.size());

  // Resource data, each on whole alignment units: the directory, then the fonts.
  uint32_t unit = Units(headersEnd);
  auto place = [&](uint32_t record, const Bytes& data, uint16_t id) {
    if (unit + Units(data.size()) > 0xFFFF) {
      throw InputError("the fonts need more than 1 MiB, the most one font file can hold");
    }
    Put16(resources, record, unit);
    Put16(resources, record + 2, Units(data.size()));
    Put16(resources, record + 4, kResourceMoveable | kResourcePreload);
    Put16(resources, record + 6, id);
    unit += Units(data.size());
  };
  place(directoryRecord, directory, static_cast<uint16_t>(directoryName));
  for (size_t i = 0; i < fonts.size(); ++i) {
    place(fontRecords + 12 * static_cast<uint32_t>(i), fonts[i], static_cast<uint16_t>(0x8001 + i));
  }

  Bytes ne(kNeHeaderBytes, 0);
  ne[0] = 'N';
  ne[1] = 'E';
  ne[2] = 5;  // linker version
  Put16(ne, 0x04, entryOffset);
  Put16(ne, 0x06, static_cast<uint32_t>(entryTable.size()));
  Put16(ne, 0x0C, kModuleIsLibrary);
  Put16(ne, 0x20, static_cast<uint32_t>(nonResidentNames.size()));
  Put16(ne, 0x22, resourceTable);  // no segments: the segment table is empty
  Put16(ne, 0x24, resourceTable);
  Put16(ne, 0x26, residentTable);
  Put16(ne, 0x28, moduleTable);
  Put16(ne, 0x2A, moduleTable);
  Put32(ne, 0x2C, nonResidentOffset);
  Put16(ne, 0x32, kAlignShift);
  ne[0x36] = kTargetWindows;
  Put16(ne, 0x3E, 0x0300);  // expected Windows version 3.0

  Bytes file = DosStub();
  for (const Bytes* part : std::initializer_list<const Bytes*>{&ne, &resources, &residentNames, &moduleAndImports, &entryTable,
                                                               &nonResidentNames}) {
    file.insert(file.end(), part->begin(), part->end());
  }
  auto pad = [&file]() { file.resize(static_cast<size_t>(Units(file.size())) * kAlignUnit, 0); };
  pad();
  file.insert(file.end(), directory.begin(), directory.end());
  pad();
  for (const Bytes& font : fonts) {
    file.insert(file.end(), font.begin(), font.end());
    pad();
  }
  return file;
}
