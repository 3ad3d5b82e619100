// A PE32 i386 dynamic-link library (or, when asked, a program) mapped into
// this process: sections laid out at their addresses, base relocations
// applied, imports bound through a resolver, exports found by name, the
// entry routine run on request. Malformed or foreign images are refused with
// a message.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Returns the address for module!name, or null when there is none.
using PeImportResolver = std::function<void*(const std::string& module, const std::string& name)>;

struct PeLoadOptions {
  PeImportResolver resolveImport;
  // Map the image away from its preferred base, so that its relocations
  // are applied.
  bool avoidPreferredBase = false;
  // Accept a program image (an EXE) as well as a dynamic-link library.
  bool acceptPrograms = false;
};

// A section as mapped: where it lies in the image and its characteristics.
struct PeSection {
  uint32_t rva;
  uint32_t size;
  uint32_t characteristics;
};

// The image's thread-local storage, every address checked to lie in the
// image: the bytes each thread's block starts as, the zeros after them, the
// slot where the block's index goes (null when none) and the callbacks to
// run as threads and the process start and end.
struct PeThreadStorage {
  const uint8_t* templateData = nullptr;
  uint32_t templateSize = 0;
  uint32_t zeroFill = 0;
  uint32_t* indexSlot = nullptr;
  std::vector<void*> callbacks;
};

class PeImage {
 public:
  // Null with *error set when the image is refused; label names the image
  // in the message.
  static std::unique_ptr<PeImage> Load(const std::vector<uint8_t>& file, const std::string& label,
                                       const PeLoadOptions& options, std::string* error);
  static std::unique_ptr<PeImage> LoadFile(const std::string& path, const PeLoadOptions& options,
                                           std::string* error);
  ~PeImage();
  PeImage(const PeImage&) = delete;
  PeImage& operator=(const PeImage&) = delete;

  // Null when the image exports no such name.
  void* FindExport(const std::string& name) const;
  // The name in the export directory ("GDI32.DLL").
  const std::string& ModuleName() const { return moduleName_; }

  uint8_t* Base() const { return base_; }
  uint32_t Size() const { return size_; }
  uint32_t PreferredBase() const { return preferredBase_; }
  bool Contains(const void* address) const;
  // Null when the image has no entry routine.
  void* EntryPoint() const { return entry_; }
  bool IsDll() const { return isDll_; }
  const std::vector<PeSection>& Sections() const { return sections_; }
  // Null when the image has no thread-local storage.
  const PeThreadStorage* ThreadStorage() const { return threadStorage_.get(); }

  // Runs the entry routine with this reason (1 attach, 0 detach) and
  // returns its result; TRUE when the image has no entry routine.
  uint32_t CallEntry(uint32_t reason) const;

 private:
  PeImage() = default;

  uint8_t* base_ = nullptr;
  uint32_t size_ = 0;
  uint32_t mappedSize_ = 0;
  uint32_t preferredBase_ = 0;
  void* entry_ = nullptr;
  bool isDll_ = true;
  std::vector<PeSection> sections_;
  std::unique_ptr<PeThreadStorage> threadStorage_;
  std::string moduleName_;
  std::map<std::string, void*> exports_;

  friend class PeImageBuilder;
};

// Resolves KERNEL32.DLL imports against the host platform library's KERNEL32
// functions, and nothing else.
PeImportResolver HostKernel32Resolver();
