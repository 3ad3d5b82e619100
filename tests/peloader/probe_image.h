// The probe DLL built beside these tests, its bytes, and where its headers
// and tables lie in the file, for tests that call it or damage it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tools/peloader/checked_stdcall.h"
#include "tools/peloader/pe_image.h"
#include "tools/peloader/pe_layout.h"

struct ProbeFile {
  std::vector<uint8_t> bytes;
  uint32_t fileHeader = 0;  // offset of the file header
  uint32_t optional = 0;    // offset of the optional header
  uint32_t sections = 0;    // offset of the section table

  pe::OptionalHeader32 Optional() const;
  pe::SectionHeader Section(uint32_t index) const;
  // The file offset of an image address; 0 when no section holds it.
  uint32_t FileOffsetOf(uint32_t rva) const;
  uint32_t DirectoryOffset(uint32_t directory) const;
  // The offset of the first occurrence of text; 0 when absent.
  uint32_t Find(const std::string& text) const;

  template <class T>
  T Read(uint32_t offset) const {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
  }
  template <class T>
  void Write(uint32_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
  }
};

// Empty bytes when the probe was not built.
ProbeFile ReadProbeFile();
const char* ProbeDllPath();

std::unique_ptr<PeImage> LoadProbe(const ProbeFile& file, bool avoidPreferredBase, std::string* error);

// A standard call of an export with these arguments, checked for balance.
uint32_t CallProbe(const PeImage& image, const char* name, std::vector<uint32_t> args);

// A test over the probe DLL: its bytes are read before each test, which is
// skipped when the probe was not built (no MinGW cross compiler).
template <class Base = ::testing::Test>
class ProbeTest : public Base {
 protected:
  void SetUp() override {
    file_ = ReadProbeFile();
    if (file_.bytes.empty()) GTEST_SKIP() << "the probe DLL was not built (no MinGW cross compiler)";
  }
  ProbeFile file_;
};

// The same with the probe loaded at its preferred base.
class LoadedProbeTest : public ProbeTest<> {
 protected:
  void SetUp() override {
    ProbeTest::SetUp();
    if (IsSkipped()) return;
    std::string error;
    image_ = LoadProbe(file_, false, &error);
    ASSERT_TRUE(image_) << error;
  }
  std::unique_ptr<PeImage> image_;
};
