/*
 * Loads a 32-bit PE file into memory so that its code can run in this process. A builder checks
 * the headers and sections against the file, maps the image, copies and relocates it, fills in its
 * imports, reads its exports and thread storage, and sets page access last. Each step relies on
 * the bounds that earlier steps proved, and the first failure ends the load with a reason and
 * unmaps whatever was mapped. The finished image owns the mapping and hands out pointers into it,
 * which die with it.
 */
#include "tools/peloader/pe_image.h"

#include <dlfcn.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/kernel32.h"
#include "tools/peloader/checked_stdcall.h"
#include "tools/peloader/pe_layout.h"

namespace {

// These limits bound loops and allocations whose counts come from the file, so a malformed one
// fails with a message instead of running on.
constexpr uint32_t kLargestImage = 256u << 20;
constexpr uint16_t kMostSections = 96;
constexpr uint32_t kLongestName = 4096;
constexpr uint32_t kMostImportedModules = 4096;
constexpr uint32_t kMostThreadCallbacks = 1024;
// Bytes of zero fill (virtual size beyond raw data) an image may ask for
// beyond what its file holds.
constexpr uint64_t kMostZeroFill = 16u << 20;

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof(text), "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// Whether [offset, offset + length) lies within [0, limit).
bool Within(uint64_t offset, uint64_t length, uint64_t limit) { return offset <= limit && length <= limit - offset; }

uint32_t PageSize() { return static_cast<uint32_t>(sysconf(_SC_PAGESIZE)); }

// 0x1234 in units of 0x1000 gives 0x2000, and 0 stays 0. The sum can wrap near 4 GiB, so callers
// pass sizes that CheckSections has held to kLargestImage.
uint32_t RoundUp(uint32_t value, uint32_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

// Does the work of PeImage::Load step by step; each step returns false with
// the reason in error_.
class PeImageBuilder {
 public:
  // The builder keeps references to its arguments, so they must outlive it; Load builds and uses
  // it within one expression.
  PeImageBuilder(const std::vector<uint8_t>& file, const std::string& label, const PeLoadOptions& options)
      : file_(file), label_(label), options_(options), image_(new PeImage) {}

  std::unique_ptr<PeImage> Build(std::string* error) {
    // The order matters. InImage and ReadImage need the size and base that Map sets, thread
    // storage holds addresses that Relocate must adjust first, and Relocate and BindImports write
    // to pages that Protect may close.
    if (ReadHeaders() && CheckSections() && Map() && CopySections() && Relocate() && BindImports() &&
        ReadExports() && ReadThreadStorage() && Protect()) {
      return std::move(image_);
    }
    if (error != nullptr) *error = label_ + ": " + error_;
    return nullptr;
  }

 private:
  // Returns false so that a step can record its reason and stop in one return statement.
  bool Fail(const std::string& reason) {
    error_ = reason;
    return false;
  }

  template <class T>
  bool ReadFile(uint64_t offset, T* out) const {
    if (!Within(offset, sizeof(T), file_.size())) return false;
    // Copying avoids an unaligned access, since an offset taken from the file can be odd.
    std::memcpy(out, file_.data() + offset, sizeof(T));
    return true;
  }

  // Holds only once Map has set the size; the file checks before that use Within directly.
  bool InImage(uint64_t rva, uint64_t length) const { return Within(rva, length, image_->size_); }

  template <class T>
  bool ReadImage(uint64_t rva, T* out) const {
    if (!InImage(rva, sizeof(T))) return false;
    std::memcpy(out, image_->base_ + rva, sizeof(T));
    return true;
  }

  bool StringInImage(uint32_t rva, std::string* out) const {
    // The bound is tested before each byte is read, so an unterminated string at the end of the
    // image fails without reading past it. The longest string accepted has 4095 characters. An
    // empty one succeeds, so callers that need a name test for that.
    for (uint32_t length = 0; length < kLongestName && InImage(rva, length + 1u); ++length) {
      if (image_->base_[rva + length] == 0) {
        out->assign(reinterpret_cast<const char*>(image_->base_ + rva), length);
        return true;
      }
    }
    return false;
  }

  bool ReadHeaders() {
    uint16_t mz = 0;
    if (!ReadFile(0, &mz) || mz != pe::kMzSignature) return Fail("not a PE image (no MZ header)");
    uint32_t peOffset = 0;
    uint32_t signature = 0;
    // The offset of the PE header comes from the file and may be any 32-bit value; ReadFile
    // refuses one that points past the end.
    if (!ReadFile(pe::kMzNewHeaderOffset, &peOffset) || !ReadFile(peOffset, &signature) ||
        signature != pe::kPeSignature) {
      return Fail("not a PE image (no PE signature where the MZ header points)");
    }
    if (!ReadFile(uint64_t{peOffset} + 4, &fileHeader_)) return Fail("truncated file header");
    if (fileHeader_.machine != pe::kMachineI386) {
      return Fail("foreign machine type " + Hex(fileHeader_.machine) + ", not i386");
    }
    if ((fileHeader_.characteristics & pe::kFileExecutableImage) == 0) return Fail("not an executable image");
    image_->isDll_ = (fileHeader_.characteristics & pe::kFileDll) != 0;
    if (!image_->isDll_ && !options_.acceptPrograms) return Fail("not a dynamic-link library image");
    const uint64_t optionalOffset = uint64_t{peOffset} + 4 + sizeof(pe::FileHeader);
    uint16_t magic = 0;
    if (!ReadFile(optionalOffset, &magic)) return Fail("truncated optional header");
    if (magic != pe::kOptionalMagicPe32) return Fail("not PE32 (optional header magic " + Hex(magic) + ")");
    if (fileHeader_.sizeOfOptionalHeader < pe::kOptionalHeaderFixedPart ||
        fileHeader_.sizeOfOptionalHeader > sizeof(pe::OptionalHeader32) ||
        !Within(optionalOffset, fileHeader_.sizeOfOptionalHeader, file_.size())) {
      return Fail("bad optional header size " + Hex(fileHeader_.sizeOfOptionalHeader));
    }
    // The header may be shorter than the structure, so what the file leaves out must read as zero.
    std::memset(&optional_, 0, sizeof(optional_));
    std::memcpy(&optional_, file_.data() + optionalOffset, fileHeader_.sizeOfOptionalHeader);
    // Counts the whole directory entries after the fixed part. With the standard PE32 sizes, a
    // header of 224 bytes leaves (224 - 96) / 8 = 16.
    const uint32_t directoryRoom =
        (fileHeader_.sizeOfOptionalHeader - pe::kOptionalHeaderFixedPart) / sizeof(pe::DataDirectory);
    if (optional_.numberOfRvaAndSizes > directoryRoom) return Fail("more data directories than the header holds");
    // Entries past the declared count may still have been copied from the file. Clearing them lets
    // later steps take size 0 as the one sign of an absent directory.
    for (uint32_t i = optional_.numberOfRvaAndSizes; i < pe::kDirectoryCount; ++i) optional_.dataDirectory[i] = {};
    // The section table follows the optional header at its declared size, not at the size of the
    // structure.
    sectionTableOffset_ = optionalOffset + fileHeader_.sizeOfOptionalHeader;
    return true;
  }

  bool CheckSections() {
    if (optional_.sizeOfImage == 0 || optional_.sizeOfImage > kLargestImage) {
      return Fail("image size " + Hex(optional_.sizeOfImage) + " is out of range");
    }
    // Both limits are needed, because CopySections copies this many bytes from the file to the
    // image without a further check.
    if (optional_.sizeOfHeaders > optional_.sizeOfImage || optional_.sizeOfHeaders > file_.size()) {
      return Fail("headers of " + Hex(optional_.sizeOfHeaders) + " bytes do not fit the file and image");
    }
    if (fileHeader_.numberOfSections == 0 || fileHeader_.numberOfSections > kMostSections) {
      return Fail("section count " + std::to_string(fileHeader_.numberOfSections) + " is out of range");
    }
    sections_.resize(fileHeader_.numberOfSections);
    for (uint32_t i = 0; i < sections_.size(); ++i) {
      pe::SectionHeader& section = sections_[i];
      if (!ReadFile(sectionTableOffset_ + uint64_t{i} * sizeof(section), &section)) {
        return Fail("truncated section table");
      }
      // A name that fills its field has no terminator, so the length is bounded by the field.
      const std::string name(section.name, strnlen(section.name, sizeof(section.name)));
      // A section without raw data may carry any file pointer, as nothing is copied from it.
      if (section.sizeOfRawData != 0 && !Within(section.pointerToRawData, section.sizeOfRawData, file_.size())) {
        return Fail("section " + name + " has raw data beyond the end of the file");
      }
      // Sections must start at or after the end of the headers, so copying one cannot overwrite
      // them.
      if (!Within(section.virtualAddress, VirtualExtent(section), optional_.sizeOfImage) ||
          section.virtualAddress < optional_.sizeOfHeaders) {
        return Fail("section " + name + " lies outside the image");
      }
    }
    if (!ImageSizeFitsSections()) return false;
    // These four directories are the ones later steps read. Once they are known to lie in the
    // image, their address plus an offset within their size cannot overflow.
    for (uint32_t d : {pe::kDirectoryExport, pe::kDirectoryImport, pe::kDirectoryBaseRelocation, pe::kDirectoryTls}) {
      const pe::DataDirectory& directory = optional_.dataDirectory[d];
      if (!Within(directory.virtualAddress, directory.size, optional_.sizeOfImage)) {
        return Fail("data directory " + std::to_string(d) + " lies outside the image");
      }
    }
    return true;
  }

  // The image spans its headers and sections, rounded up to the section
  // alignment, and no more; and the sections may not ask for much more
  // memory than the file holds, so that a small file cannot map a huge image.
  bool ImageSizeFitsSections() {
    uint64_t end = optional_.sizeOfHeaders;
    uint64_t zeroFill = 0;
    for (const pe::SectionHeader& section : sections_) {
      const uint64_t extent = VirtualExtent(section);
      // With headers of 0x400 bytes and a last section at 0x3000 of extent 0x234, the end is
      // 0x3234. Alignment 0x1000 makes that 0x4000, so an image size of 0x5000 is refused.
      end = std::max(end, uint64_t{section.virtualAddress} + extent);
      // Summed in 64 bits, because 96 sections of up to 256 MiB each can exceed 32 bits.
      if (extent > section.sizeOfRawData) zeroFill += extent - section.sizeOfRawData;
    }
    // An alignment of 0 counts as 1, which avoids a division by zero.
    const uint64_t alignment = std::max<uint32_t>(optional_.sectionAlignment, 1u);
    const uint64_t spanned = (end + alignment - 1) / alignment * alignment;
    if (optional_.sizeOfImage > spanned) {
      return Fail("image size " + Hex(optional_.sizeOfImage) + " exceeds its sections' " + Hex(spanned));
    }
    if (zeroFill > file_.size() + kMostZeroFill) {
      return Fail("sections ask for " + Hex(zeroFill) + " bytes beyond a file of " + Hex(file_.size()));
    }
    return true;
  }

  // The start is compared first so that the unsigned subtraction cannot wrap for an offset below
  // the section.
  bool InExecutableSection(uint32_t rva) const {
    for (const pe::SectionHeader& section : sections_) {
      if ((section.characteristics & pe::kSectionExecute) != 0 && rva >= section.virtualAddress &&
          rva - section.virtualAddress < VirtualExtent(section)) {
        return true;
      }
    }
    return false;
  }

  // Data the loader copies out after Protect() must lie in pages that
  // Protect() leaves readable: each page takes the access of the last
  // section that covers it, the headers' pages read-only, the rest the
  // mapping's own read and write.
  bool InReadableMemory(uint32_t rva, uint32_t length) const {
    const uint32_t page = PageSize();
    if (length == 0 || AllPagesOpen()) return true;
    // Starts at the page that holds the first byte. With 4 KiB pages, 0x20 bytes at 0x1FF0 test
    // the pages at 0x1000 and 0x2000.
    for (uint64_t at = rva / page * uint64_t{page}; at < uint64_t{rva} + length; at += page) {
      if ((PageProtection(static_cast<uint32_t>(at)) & PROT_READ) == 0) return false;
    }
    return true;
  }

  // Predicts what Protect will set for one page, so the two must change together. Sections are
  // taken in table order with no early exit, because a later mprotect replaces an earlier one.
  int PageProtection(uint32_t rva) const {
    const uint32_t page = PageSize();
    int protection = rva < RoundUp(optional_.sizeOfHeaders, page) ? PROT_READ : PROT_READ | PROT_WRITE;
    for (const pe::SectionHeader& section : sections_) {
      if (rva >= section.virtualAddress && rva - section.virtualAddress < RoundUp(VirtualExtent(section), page)) {
        protection = SectionProtection(section);
      }
    }
    return protection;
  }

  // Sections not aligned to pages share them, so every page stays open.
  bool AllPagesOpen() const {
    const uint32_t page = PageSize();
    return optional_.sectionAlignment < page || optional_.sectionAlignment % page != 0;
  }

  // Write and execute access bring read access with them. A section with none of the three flags
  // becomes inaccessible.
  static int SectionProtection(const pe::SectionHeader& section) {
    int protection = 0;
    if (section.characteristics & pe::kSectionRead) protection |= PROT_READ;
    if (section.characteristics & pe::kSectionWrite) protection |= PROT_READ | PROT_WRITE;
    if (section.characteristics & pe::kSectionExecute) protection |= PROT_READ | PROT_EXEC;
    return protection;
  }

  // A virtual size of 0 falls back to the raw size: 0 and 0x200 give 0x200, while 0x1234 and
  // 0x1400 give 0x1234. Bounds, copying and protection share this rule, so they agree on where a
  // section ends.
  static uint32_t VirtualExtent(const pe::SectionHeader& section) {
    return section.virtualSize != 0 ? section.virtualSize : section.sizeOfRawData;
  }

  // The pages start readable and writable so that later steps can fill them in, and anonymous
  // memory starts as zeros, which serves as the sections' zero fill.
  bool Map() {
    image_->size_ = optional_.sizeOfImage;
    image_->mappedSize_ = RoundUp(optional_.sizeOfImage, PageSize());
    image_->preferredBase_ = optional_.imageBase;
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS;
    void* base = MAP_FAILED;
    if (!options_.avoidPreferredBase) {
      // The preferred base spares relocation. The flag makes the call fail if something already
      // lives there, where plain MAP_FIXED would replace it.
      base = mmap(reinterpret_cast<void*>(uintptr_t{optional_.imageBase}), image_->mappedSize_,
                  PROT_READ | PROT_WRITE, flags | MAP_FIXED_NOREPLACE, -1, 0);
    }
    // Reached when the preferred base was skipped or refused; the system picks the place and
    // Relocate adjusts the image to it.
    if (base == MAP_FAILED) base = mmap(nullptr, image_->mappedSize_, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (base == MAP_FAILED) return Fail("cannot map " + Hex(image_->mappedSize_) + " bytes");
    image_->base_ = static_cast<uint8_t*>(base);
    return true;
  }

  bool CopySections() {
    std::memcpy(image_->base_, file_.data(), optional_.sizeOfHeaders);
    for (const pe::SectionHeader& section : sections_) {
      image_->sections_.push_back({section.virtualAddress, VirtualExtent(section), section.characteristics});
      // Raw data may be padded beyond the virtual size, so the smaller one is copied. Extent
      // 0x1234 with raw size 0x1400 copies 0x1234 bytes; extent 0x1000 with raw size 0x200 leaves
      // 0xE00 bytes zero.
      const uint32_t bytes = std::min(section.sizeOfRawData, VirtualExtent(section));
      if (bytes != 0) {
        std::memcpy(image_->base_ + section.virtualAddress, file_.data() + section.pointerToRawData, bytes);
      }
    }
    return true;
  }

  bool Relocate() {
    // The difference is taken modulo 2^32, so moving down works too. From 0x10000000 to 0x0F000000
    // it is 0xFF000000, and adding that to 0x10001234 wraps to 0x0F001234.
    const uint32_t delta = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image_->base_)) - optional_.imageBase;
    const pe::DataDirectory& directory = optional_.dataDirectory[pe::kDirectoryBaseRelocation];
    if (directory.size == 0) {
      // Without relocations the image works only at its preferred base.
      return delta == 0 || Fail("cannot be moved from its preferred base (no base relocations)");
    }
    uint32_t offset = 0;
    while (offset < directory.size) {
      pe::RelocationBlock block;
      // A block at least as long as its own header makes the loop advance, and one no longer than
      // the bytes left keeps the offset within the directory.
      if (directory.size - offset < sizeof(block) || !ReadImage(directory.virtualAddress + offset, &block) ||
          block.blockSize < sizeof(block) || block.blockSize % 2 != 0 || block.blockSize > directory.size - offset) {
        return Fail("bad base relocation block at " + Hex(directory.virtualAddress + offset));
      }
      // The rest of the block holds 16-bit entries: a size of 12 less the 8-byte header leaves
      // two.
      const uint32_t entries = (block.blockSize - sizeof(block)) / 2;
      for (uint32_t i = 0; i < entries; ++i) {
        uint16_t entry = 0;
        ReadImage(directory.virtualAddress + offset + sizeof(block) + 2 * i, &entry);
        // Runs even when the delta is 0, so bad entries are refused at the preferred base as well.
        if (!ApplyRelocation(block.pageAddress, entry, delta)) return false;
      }
      offset += block.blockSize;
    }
    return true;
  }

  bool ApplyRelocation(uint32_t page, uint16_t entry, uint32_t delta) {
    // The top four bits are the type and the low twelve the offset in the page: 0x3A10 on page
    // 0x1000 is type 3 at 0x1A10.
    const uint16_t type = entry >> 12;
    const uint64_t rva = uint64_t{page} + (entry & 0x0FFFu);
    // Absolute entries only pad a block and change nothing.
    if (type == pe::kRelocationAbsolute) return true;
    if (type != pe::kRelocationHighLow) return Fail("unsupported base relocation type " + std::to_string(type));
    if (!InImage(rva, 4)) return Fail("base relocation at " + Hex(rva) + " lies outside the image");
    uint32_t value;
    std::memcpy(&value, image_->base_ + rva, 4);
    value += delta;
    std::memcpy(image_->base_ + rva, &value, 4);
    return true;
  }

  bool BindImports() {
    const pe::DataDirectory& directory = optional_.dataDirectory[pe::kDirectoryImport];
    if (directory.size == 0) return true;
    for (uint32_t index = 0; index < kMostImportedModules; ++index) {
      pe::ImportDescriptor descriptor;
      if (!ReadImage(directory.virtualAddress + uint64_t{index} * sizeof(descriptor), &descriptor)) {
        return Fail("import table runs past the end of the image");
      }
      // An empty descriptor ends the table. The directory's size is not used to stop, so
      // kMostImportedModules and the end of the image bound the walk.
      if (descriptor.name == 0 && descriptor.firstThunk == 0) return true;
      std::string module;
      if (!StringInImage(descriptor.name, &module)) return Fail("bad imported module name");
      if (!BindModule(module, descriptor)) return false;
    }
    return Fail("import table has no end");
  }

  bool BindModule(const std::string& module, const pe::ImportDescriptor& descriptor) {
    // The lookup table keeps the import names while the first thunk table receives the addresses.
    // When one table serves as both, this still works, because each entry is read before its own
    // slot is overwritten.
    const uint32_t lookup = descriptor.originalFirstThunk != 0 ? descriptor.originalFirstThunk : descriptor.firstThunk;
    for (uint32_t i = 0;; ++i) {
      uint32_t thunk;
      const uint64_t slot = uint64_t{descriptor.firstThunk} + 4ull * i;
      if (!ReadImage(uint64_t{lookup} + 4ull * i, &thunk) || !InImage(slot, 4)) {
        return Fail("import thunks of " + module + " run past the end of the image");
      }
      // A zero thunk ends the module's list.
      if (thunk == 0) return true;
      // The high bit marks an import by number, such as 0x80000007 for ordinal 7. The resolver
      // takes names only, so the load fails.
      if ((thunk & pe::kImportByOrdinal) != 0) {
        return Fail("cannot resolve import " + module + " ordinal " + std::to_string(thunk & 0xFFFFu));
      }
      std::string name;
      // Skips the 16-bit hint before the name. The high bit is known to be clear here, so adding 2
      // cannot wrap.
      if (!StringInImage(thunk + 2u, &name) || name.empty()) return Fail("bad import name in " + module);
      // Without a resolver, an image that imports a name cannot load.
      void* address = options_.resolveImport ? options_.resolveImport(module, name) : nullptr;
      if (address == nullptr) return Fail("cannot resolve import " + module + "!" + name);
      const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
      std::memcpy(image_->base_ + slot, &value, 4);
    }
  }

  bool ReadExports() {
    // An entry point of 0 means there is none; CallEntry then reports success without a call.
    if (optional_.addressOfEntryPoint != 0) {
      if (!InExecutableSection(optional_.addressOfEntryPoint)) return Fail("entry point lies outside the code");
      image_->entry_ = image_->base_ + optional_.addressOfEntryPoint;
    }
    const pe::DataDirectory& directory = optional_.dataDirectory[pe::kDirectoryExport];
    if (directory.size == 0) return true;
    pe::ExportDirectory exports;
    if (directory.size < sizeof(exports) || !ReadImage(directory.virtualAddress, &exports)) {
      return Fail("export directory is too small");
    }
    if (!StringInImage(exports.name, &image_->moduleName_)) return Fail("bad module name in the export directory");
    // The products are formed in 64 bits, as a count from the file times 4 could wrap in 32. These
    // checks let the loop below ignore the results of its table reads.
    if (!InImage(exports.addressOfFunctions, 4ull * exports.numberOfFunctions) ||
        !InImage(exports.addressOfNames, 4ull * exports.numberOfNames) ||
        !InImage(exports.addressOfNameOrdinals, 2ull * exports.numberOfNames)) {
      return Fail("export tables lie outside the image");
    }
    // Each name names a function, and the name tables lie in the directory.
    const auto inDirectory = [&](uint64_t rva, uint64_t length) {
      return rva >= directory.virtualAddress && Within(rva - directory.virtualAddress, length, directory.size);
    };
    if (exports.numberOfNames > exports.numberOfFunctions ||
        !inDirectory(exports.addressOfNames, 4ull * exports.numberOfNames) ||
        !inDirectory(exports.addressOfNameOrdinals, 2ull * exports.numberOfNames)) {
      return Fail("export name count " + std::to_string(exports.numberOfNames) +
                  " does not fit the export directory");
    }
    for (uint32_t i = 0; i < exports.numberOfNames; ++i) {
      uint32_t nameRva = 0;
      uint16_t ordinal = 0;
      uint32_t functionRva = 0;
      ReadImage(exports.addressOfNames + 4ull * i, &nameRva);
      ReadImage(exports.addressOfNameOrdinals + 2ull * i, &ordinal);
      std::string name;
      if (!StringInImage(nameRva, &name) || name.empty()) return Fail("bad export name");
      if (image_->exports_.count(name) != 0) return Fail("export " + name + " is named twice");
      // The ordinal is an index into the function table, counted from 0 without the directory's
      // ordinal base.
      if (ordinal >= exports.numberOfFunctions) return Fail("export " + name + " has no function");
      ReadImage(exports.addressOfFunctions + 4ull * ordinal, &functionRva);
      // An address inside the export directory is not code but the text of a forwarder to another
      // module.
      if (inDirectory(functionRva, 1)) {
        return Fail("export " + name + " is forwarded, which this loader does not follow");
      }
      if (!InImage(functionRva, 1)) return Fail("export " + name + " lies outside the image");
      image_->exports_[name] = image_->base_ + functionRva;
    }
    return true;
  }

  // An address the image holds, as an offset into it; false when it lies
  // outside or length bytes from it do not fit.
  bool ImageOffset(uint32_t address, uint64_t length, uint32_t* rva) const {
    *rva = address - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image_->base_));
    // An address below the base wraps to a large offset, which this refuses: with base 0x10000000,
    // 0x0FFFFFF0 becomes 0xFFFFFFF0, far beyond the largest image.
    return InImage(*rva, length);
  }

  // The directory holds absolute addresses, not offsets, so they match the mapping only after
  // Relocate has run.
  bool ReadThreadStorage() {
    const pe::DataDirectory& directory = optional_.dataDirectory[pe::kDirectoryTls];
    if (directory.size == 0) return true;
    pe::TlsDirectory tls;
    if (directory.size < sizeof(tls) || !ReadImage(directory.virtualAddress, &tls)) {
      return Fail("thread storage directory is too small");
    }
    auto storage = std::make_unique<PeThreadStorage>();
    uint32_t rva = 0;
    // An empty template skips the address check, leaving the offset 0 and the size 0, so its
    // address may hold any value.
    if (tls.endOfRawData < tls.startOfRawData ||
        (tls.endOfRawData != tls.startOfRawData &&
         !ImageOffset(tls.startOfRawData, tls.endOfRawData - tls.startOfRawData, &rva))) {
      return Fail("thread storage template lies outside the image");
    }
    if (!InReadableMemory(rva, tls.endOfRawData - tls.startOfRawData)) {
      return Fail("thread storage template lies in memory that cannot be read");
    }
    storage->templateData = image_->base_ + rva;
    storage->templateSize = tls.endOfRawData - tls.startOfRawData;
    if (tls.sizeOfZeroFill > kMostZeroFill) return Fail("thread storage asks for too much zero fill");
    storage->zeroFill = tls.sizeOfZeroFill;
    // The index slot is optional, but four bytes must fit in the image when it is given.
    if (tls.addressOfIndex != 0) {
      if (!ImageOffset(tls.addressOfIndex, 4, &rva)) return Fail("thread storage index lies outside the image");
      storage->indexSlot = reinterpret_cast<uint32_t*>(image_->base_ + rva);
    }
    for (uint32_t i = 0; tls.addressOfCallbacks != 0; ++i) {
      uint32_t callback = 0;
      // The zero that ends the list must come within the first 1024 entries, so at most 1023
      // callbacks are accepted.
      if (i >= kMostThreadCallbacks || !ImageOffset(tls.addressOfCallbacks + 4u * i, 4, &rva) ||
          !ReadImage(rva, &callback)) {
        return Fail("thread storage callbacks run past the end of the image");
      }
      if (callback == 0) break;
      // A callback must lie in an executable section, since calling it elsewhere would fault or
      // run data.
      if (!ImageOffset(callback, 1, &rva) || !InExecutableSection(rva)) {
        return Fail("a thread storage callback lies outside the code");
      }
      storage->callbacks.push_back(image_->base_ + rva);
    }
    image_->threadStorage_ = std::move(storage);
    return true;
  }

  // Page-aligned sections get their own protection; an image with smaller
  // section alignment stays readable, writable and executable throughout.
  bool Protect() {
    const uint32_t page = PageSize();
    if (AllPagesOpen()) {
      return mprotect(image_->base_, image_->mappedSize_, PROT_READ | PROT_WRITE | PROT_EXEC) == 0 ||
             Fail("cannot make the image executable");
    }
    // The headers come first, so that a section sharing their last page decides its access, as
    // PageProtection assumes.
    mprotect(image_->base_, RoundUp(optional_.sizeOfHeaders, page), PROT_READ);
    for (const pe::SectionHeader& section : sections_) {
      const uint32_t length = RoundUp(VirtualExtent(section), page);
      // Empty sections are skipped, which matches PageProtection, where they cover no page.
      if (length != 0 && mprotect(image_->base_ + section.virtualAddress, length, SectionProtection(section)) != 0) {
        return Fail("cannot protect a section");
      }
    }
    return true;
  }

  const std::vector<uint8_t>& file_;
  const std::string& label_;
  const PeLoadOptions& options_;
  std::unique_ptr<PeImage> image_;
  std::string error_;
  pe::FileHeader fileHeader_{};
  pe::OptionalHeader32 optional_{};
  uint64_t sectionTableOffset_ = 0;
  std::vector<pe::SectionHeader> sections_;
};

std::unique_ptr<PeImage> PeImage::Load(const std::vector<uint8_t>& file, const std::string& label,
                                       const PeLoadOptions& options, std::string* error) {
  // The bytes are copied into the mapping, so the file's buffer may go once this returns.
  return PeImageBuilder(file, label, options).Build(error);
}

std::unique_ptr<PeImage> PeImage::LoadFile(const std::string& path, const PeLoadOptions& options,
                                           std::string* error) {
  // Gives the same "path: reason" form as Build, so callers see one style of message.
  const auto refuse = [&](const std::string& reason) -> std::unique_ptr<PeImage> {
    if (error != nullptr) *error = path + ": " + reason;
    return nullptr;
  };
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
  // Folders are turned away before opening, because a stream can open one on Linux and fail only
  // when read.
  if (S_ISDIR(status.st_mode)) return refuse(options.acceptPrograms ? "is a folder, not a PE image" : "is a folder, not a DLL file");
  if (!S_ISREG(status.st_mode)) return refuse("is not a regular file");
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return refuse(std::string("cannot be read: ") + std::strerror(errno));
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) return refuse("cannot be read");
  return Load(file, path, options, error);
}

PeImage::~PeImage() {
  // Unmaps the page-rounded size that Map requested, and does nothing if mapping failed. Entry,
  // export and callback pointers are invalid afterwards.
  if (base_ != nullptr) munmap(base_, mappedSize_);
}

// The match is exact, including case.
void* PeImage::FindExport(const std::string& name) const {
  auto found = exports_.find(name);
  return found != exports_.end() ? found->second : nullptr;
}

bool PeImage::Contains(const void* address) const {
  const auto* byte = static_cast<const uint8_t*>(address);
  // Uses the image's own size, so the rest of the last mapped page does not count as part of it.
  return byte >= base_ && byte < base_ + size_;
}

uint32_t PeImage::CallEntry(uint32_t reason) const {
  // An image without an entry routine has nothing to refuse, so this reports success.
  if (entry_ == nullptr) return 1;
  // The routine takes three 4-byte arguments, 12 bytes in all, and removes them itself under
  // stdcall.
  const CheckedStdcallTarget target{entry_, 12, "the entry routine"};
  const uint32_t args[3] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base_)), reason, 0};
  return static_cast<uint32_t>(CallCheckedStdcall(&target, args));
}

PeImportResolver HostKernel32Resolver() {
  return [](const std::string& module, const std::string& name) -> void* {
    // The module name is compared without regard to case, the function names exactly.
    if (strcasecmp(module.c_str(), "KERNEL32.DLL") != 0) return nullptr;
    Dl_info info;
    // HeapCreate serves as a landmark: whichever loaded object holds it is taken as the platform
    // library.
    if (dladdr(reinterpret_cast<void*>(&HeapCreate), &info) == 0 || info.dli_fname == nullptr) return nullptr;
    // RTLD_NOLOAD only takes a handle on the object already in the process, so closing it below
    // does not unload it.
    void* platform = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (platform == nullptr) return nullptr;
    void* address = dlsym(platform, name.c_str());
    dlclose(platform);
    Dl_info owner;
    // dlsym also searches the libraries the object depends on. Comparing load bases refuses a name
    // found there, so a missing platform function cannot bind to an unrelated symbol.
    const bool fromPlatform = address != nullptr && dladdr(address, &owner) != 0 && owner.dli_fbase == info.dli_fbase;
    return fromPlatform ? address : nullptr;
  };
}
