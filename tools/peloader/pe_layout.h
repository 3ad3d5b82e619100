// The records of a PE32 image as they lie in the file and in memory: the MZ
// stub's pointer to the PE header, the file and optional headers, section
// headers, and the export, import, base relocation and thread-local storage
// directories.
#pragma once

#include <cstdint>

namespace pe {

// The multi-byte constants are the values a little-endian read gives: the file's bytes 4D 5A read
// as 0x5A4D.
constexpr uint16_t kMzSignature = 0x5A4D;      // "MZ"
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
// File offset of a 4-byte field, which in turn holds the file offset of the PE signature.
constexpr uint32_t kMzNewHeaderOffset = 0x3C;
constexpr uint16_t kMachineI386 = 0x014C;
constexpr uint16_t kOptionalMagicPe32 = 0x010B;

constexpr uint16_t kFileExecutableImage = 0x0002;
constexpr uint16_t kFileDll = 0x2000;

constexpr uint32_t kSectionExecute = 0x20000000;
constexpr uint32_t kSectionRead = 0x40000000;
constexpr uint32_t kSectionWrite = 0x80000000;

// Indexes into OptionalHeader32::dataDirectory, not identifiers stored in the file.
constexpr uint32_t kDirectoryExport = 0;
constexpr uint32_t kDirectoryImport = 1;
constexpr uint32_t kDirectoryBaseRelocation = 5;
constexpr uint32_t kDirectoryTls = 9;
constexpr uint32_t kDirectoryCount = 16;

// A relocation entry is 16 bits: the type in the top four, the offset within the block's page in
// the low twelve. Type 0 is padding and changes nothing; type 3 adds the load displacement to a
// 32-bit word. Entry 0x3010 thus patches the word at pageAddress + 0x10.
constexpr uint16_t kRelocationAbsolute = 0;
constexpr uint16_t kRelocationHighLow = 3;

// With this bit set in an import thunk the low 16 bits are an ordinal; otherwise the thunk is the
// image offset of a hint and name.
constexpr uint32_t kImportByOrdinal = 0x80000000;

constexpr uint32_t kEntryProcessDetach = 0;
constexpr uint32_t kEntryProcessAttach = 1;

#pragma pack(push, 1)

// The section headers start sizeOfOptionalHeader bytes after the end of the file header's
// successor's start, so that field, not sizeof(OptionalHeader32), locates them.
struct FileHeader {
  uint16_t machine;
  uint16_t numberOfSections;
  uint32_t timeDateStamp;
  uint32_t pointerToSymbolTable;
  uint32_t numberOfSymbols;
  uint16_t sizeOfOptionalHeader;
  uint16_t characteristics;
};
static_assert(sizeof(FileHeader) == 20, "file header");

struct DataDirectory {
  uint32_t virtualAddress;
  uint32_t size;
};

struct OptionalHeader32 {
  uint16_t magic;
  uint8_t majorLinkerVersion;
  uint8_t minorLinkerVersion;
  uint32_t sizeOfCode;
  uint32_t sizeOfInitializedData;
  uint32_t sizeOfUninitializedData;
  uint32_t addressOfEntryPoint;
  uint32_t baseOfCode;
  uint32_t baseOfData;
  uint32_t imageBase;
  uint32_t sectionAlignment;
  uint32_t fileAlignment;
  uint16_t majorOperatingSystemVersion;
  uint16_t minorOperatingSystemVersion;
  uint16_t majorImageVersion;
  uint16_t minorImageVersion;
  uint16_t majorSubsystemVersion;
  uint16_t minorSubsystemVersion;
  uint32_t win32VersionValue;
  uint32_t sizeOfImage;
  uint32_t sizeOfHeaders;
  uint32_t checkSum;
  uint16_t subsystem;
  uint16_t dllCharacteristics;
  uint32_t sizeOfStackReserve;
  uint32_t sizeOfStackCommit;
  uint32_t sizeOfHeapReserve;
  uint32_t sizeOfHeapCommit;
  uint32_t loaderFlags;
  uint32_t numberOfRvaAndSizes;
  DataDirectory dataDirectory[kDirectoryCount];
};
static_assert(sizeof(OptionalHeader32) == 224, "optional header");
// The bytes before dataDirectory: 224 - 16 * 8 = 96. An image may carry fewer than 16 directories,
// as numberOfRvaAndSizes says, so only this part can be required of every header.
constexpr uint32_t kOptionalHeaderFixedPart = 96;

// A name of eight characters has no terminating zero. Where virtualSize exceeds sizeOfRawData, the
// rest of the section in memory is zeros.
struct SectionHeader {
  char name[8];
  uint32_t virtualSize;
  uint32_t virtualAddress;
  uint32_t sizeOfRawData;
  uint32_t pointerToRawData;
  uint32_t pointerToRelocations;
  uint32_t pointerToLinenumbers;
  uint16_t numberOfRelocations;
  uint16_t numberOfLinenumbers;
  uint32_t characteristics;
};
static_assert(sizeof(SectionHeader) == 40, "section header");

// Names and name ordinals are parallel arrays: the ordinal at a name's index is itself an index
// into the functions array, without base added. With base 1, the function at index 4 has the
// public ordinal 5.
struct ExportDirectory {
  uint32_t characteristics;
  uint32_t timeDateStamp;
  uint16_t majorVersion;
  uint16_t minorVersion;
  uint32_t name;
  uint32_t base;
  uint32_t numberOfFunctions;
  uint32_t numberOfNames;
  uint32_t addressOfFunctions;
  uint32_t addressOfNames;
  uint32_t addressOfNameOrdinals;
};
static_assert(sizeof(ExportDirectory) == 40, "export directory");

// Descriptors form an array ended by an empty one. The table at firstThunk is the one the code
// calls through, so the bound addresses go there.
struct ImportDescriptor {
  uint32_t originalFirstThunk;
  uint32_t timeDateStamp;
  uint32_t forwarderChain;
  uint32_t name;
  uint32_t firstThunk;
};
static_assert(sizeof(ImportDescriptor) == 20, "import descriptor");

// Its fields are addresses (not image offsets), moved by base relocations
// with the rest of the image.
struct TlsDirectory {
  // The end is exclusive: the template's size is endOfRawData - startOfRawData.
  uint32_t startOfRawData;
  uint32_t endOfRawData;
  uint32_t addressOfIndex;
  uint32_t addressOfCallbacks;
  uint32_t sizeOfZeroFill;
  uint32_t characteristics;
};
static_assert(sizeof(TlsDirectory) == 24, "TLS directory");

// blockSize counts this 8-byte header too, so a block of 24 bytes holds (24 - 8) / 2 = 8 entries.
struct RelocationBlock {
  uint32_t pageAddress;
  uint32_t blockSize;
};
static_assert(sizeof(RelocationBlock) == 8, "relocation block");

#pragma pack(pop)

}  // namespace pe
