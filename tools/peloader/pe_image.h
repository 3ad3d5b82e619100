// A PE32 i386 dynamic-link library mapped into this process: sections laid
// out at their addresses, base relocations applied, imports bound through a
// resolver, exports found by name, the entry routine run on request.
// Malformed or foreign images are refused with a message.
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
  std::string moduleName_;
  std::map<std::string, void*> exports_;

  friend class PeImageBuilder;
};

// Resolves KERNEL32.DLL imports against the host platform library's KERNEL32
// functions, and nothing else.
PeImportResolver HostKernel32Resolver();
