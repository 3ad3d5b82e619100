// Malformed and foreign images are refused with a message, never mapped
// half-way or followed out of bounds.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "tests/peloader/probe_image.h"

namespace {

// One way to spoil a good probe: apply edits the bytes, and message is a part of the expected
// refusal. avoidPreferredBase is used for the loads both before and after the damage. The letters
// and digits of what become the test's name, so they must differ between cases.
struct Damage {
  const char* what;
  std::function<void(ProbeFile&)> apply;
  const char* message;
  bool avoidPreferredBase;
};

// File offset of the first relocation block, which holds its page address at +0, its size in bytes
// at +4 and 16-bit entries from +8.
uint32_t FirstRelocationBlock(const ProbeFile& f) { return f.DirectoryOffset(pe::kDirectoryBaseRelocation); }

// File offset of the first lookup entry of the first import descriptor. An entry is the address of
// a name record, or an ordinal when its top bit is set.
uint32_t FirstImportLookup(const ProbeFile& f) {
  const auto descriptor = f.Read<pe::ImportDescriptor>(f.DirectoryOffset(pe::kDirectoryImport));
  return f.FileOffsetOf(descriptor.originalFirstThunk);
}

// fieldOffset counts from the start of the PE32 optional header: 16 is the entry point, 56 the
// image size, 92 the directory count, and the directories follow from 96 at eight bytes each,
// address before size.
void SetOptional(ProbeFile& f, uint32_t fieldOffset, uint32_t value) { f.Write(f.optional + fieldOffset, value); }

// clang-format off
const Damage kDamages[] = {
    {"no MZ header", [](ProbeFile& f) { f.bytes[0] = 'X'; }, "no MZ header", false},
    {"PE header beyond the file", [](ProbeFile& f) { f.Write<uint32_t>(pe::kMzNewHeaderOffset, 0x7FFFFFF0); },
     "no PE signature", false},
    {"truncated to its headers", [](ProbeFile& f) { f.bytes.resize(f.Optional().sizeOfHeaders); },
     "raw data beyond the end of the file", false},
    {"x86-64 machine", [](ProbeFile& f) { f.Write<uint16_t>(f.fileHeader, 0x8664); },
     "foreign machine type 0x8664, not i386", false},
    {"not a DLL", [](ProbeFile& f) { f.Write<uint16_t>(f.fileHeader + 18, pe::kFileExecutableImage); },
     "not a dynamic-link library", false},
    {"PE32+", [](ProbeFile& f) { f.Write<uint16_t>(f.optional, 0x020B); }, "not PE32 (optional header magic 0x20B)",
     false},
    {"oversized optional header", [](ProbeFile& f) { f.Write<uint16_t>(f.fileHeader + 16, 300); },
     "bad optional header size", false},
    {"too many directories", [](ProbeFile& f) { SetOptional(f, 92, 100); }, "more data directories", false},
    {"huge image", [](ProbeFile& f) { SetOptional(f, 56, 0x7FFFF000); }, "image size 0x7FFFF000 is out of range", false},
    {"no sections", [](ProbeFile& f) { f.Write<uint16_t>(f.fileHeader + 2, 0); }, "section count 0", false},
    {"raw data past the end", [](ProbeFile& f) { f.Write<uint32_t>(f.sections + 20, 0xFFFFFF00); },
     "section .text has raw data beyond the end of the file", false},
    {"section outside the image", [](ProbeFile& f) { f.Write<uint32_t>(f.sections + 12, 0xFFFFF000); },
     "section .text lies outside the image", false},
    {"import directory outside the image", [](ProbeFile& f) { SetOptional(f, 96 + 8 * 1, 0xFFFFFF00); },
     "data directory 1 lies outside the image", false},
    {"relocation block too short", [](ProbeFile& f) { f.Write<uint32_t>(FirstRelocationBlock(f) + 4, 3); },
     "bad base relocation block", false},
    {"relocation block too long", [](ProbeFile& f) { f.Write<uint32_t>(FirstRelocationBlock(f) + 4, 0x100000); },
     "bad base relocation block", false},
    {"unknown relocation type", [](ProbeFile& f) { f.Write<uint16_t>(FirstRelocationBlock(f) + 8, 0xA000); },
     "unsupported base relocation type 10", false},
    {"relocation outside the image", [](ProbeFile& f) { f.Write<uint32_t>(FirstRelocationBlock(f), 0x7FFFF000); },
     "base relocation at 0x7FFFF", false},
    {"no relocations, moved", [](ProbeFile& f) { SetOptional(f, 96 + 8 * 5 + 4, 0); },
     "cannot be moved from its preferred base", true},
    {"unknown import", [](ProbeFile& f) { f.bytes[f.Find("lstrlenA") + 7] = 'Q'; },
     "cannot resolve import KERNEL32.DLL!lstrlenQ", false},
    {"import from another module",
     [](ProbeFile& f) { std::memcpy(f.bytes.data() + f.Find("KERNEL32.DLL"), "USER32.DLL\0\0", 12); },
     "cannot resolve import USER32.DLL!lstrlenA", false},
    {"import by ordinal", [](ProbeFile& f) { f.Write<uint32_t>(FirstImportLookup(f), 0x80000007); },
     "cannot resolve import KERNEL32.DLL ordinal 7", false},
    {"import name outside the image",
     [](ProbeFile& f) { f.Write<uint32_t>(FirstImportLookup(f), f.Optional().sizeOfImage - 1); },
     "bad import name in KERNEL32.DLL", false},
    {"entry point in data", [](ProbeFile& f) { SetOptional(f, 16, f.Optional().dataDirectory[5].virtualAddress); },
     "entry point lies outside the code", false},
    {"image larger than its sections", [](ProbeFile& f) { SetOptional(f, 56, 0x0F000000); },
     "exceeds its sections'", false},
    {"sections far larger than the file", [](ProbeFile& f) {
       // Section headers are 40 bytes each, so this is the header of the last one.
       const uint32_t last = f.sections + 40u * (f.Read<uint16_t>(f.fileHeader + 2) - 1u);
       f.Write<uint32_t>(last + 8, 0x0E000000);
       // The image size grows along with the section; otherwise the section would lie outside the
       // image and be refused for that instead.
       SetOptional(f, 56, f.Read<uint32_t>(last + 12) + 0x0E000000);
     }, "bytes beyond a file of", false},
    {"more names than functions",
     [](ProbeFile& f) {
       const uint32_t directory = f.DirectoryOffset(pe::kDirectoryExport);
       // The export directory keeps its function count at +20 and its name count at +24, so this
       // claims one name more than there are functions.
       f.Write<uint32_t>(directory + 24, f.Read<uint32_t>(directory + 20) + 1);
     },
     "does not fit the export directory", false},
    {"export name twice", [](ProbeFile& f) {
       const uint32_t directory = f.DirectoryOffset(pe::kDirectoryExport);
       const uint32_t names = f.FileOffsetOf(f.Read<uint32_t>(directory + 32));
       // The table found through +32 holds a four-byte address for each name. Copying the first
       // over the second makes two exports share one string.
       f.Write<uint32_t>(names + 4, f.Read<uint32_t>(names));
     }, "is named twice", false},
    {"empty export name", [](ProbeFile& f) {
       const uint32_t directory = f.DirectoryOffset(pe::kDirectoryExport);
       const uint32_t names = f.FileOffsetOf(f.Read<uint32_t>(directory + 32));
       // Two lookups are needed: the directory gives the name table, and its first entry gives the
       // string, whose first byte becomes the terminator.
       f.bytes[f.FileOffsetOf(f.Read<uint32_t>(names))] = 0;
     }, "bad export name", false},
    {"export tables outside the image",
     [](ProbeFile& f) { f.Write<uint32_t>(f.DirectoryOffset(pe::kDirectoryExport) + 32, 0x7FFFFFF0); },
     "export tables lie outside the image", false},
};
// clang-format on

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.what; }

class MalformedImage : public ProbeTest<::testing::TestWithParam<Damage>> {};

TEST_P(MalformedImage, IsRefusedWithItsReason) {
  std::string error;
  // Loading the untouched file first, with the same base option, shows that the later refusal
  // comes from the damage.
  ASSERT_TRUE(LoadProbe(file_, GetParam().avoidPreferredBase, &error)) << "the undamaged probe loads: " << error;
  GetParam().apply(file_);
  EXPECT_FALSE(LoadProbe(file_, GetParam().avoidPreferredBase, &error));
  // rfind with position 0 can match only at the start, so the message must begin with the image's
  // name.
  EXPECT_EQ(error.rfind("probe.dll: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Damage, MalformedImage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "x86-64 machine" becomes "x8664machine" and "PE32+" becomes
                           // "PE32".
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST(MalformedFile, EmptyOrMissingFilesAreRefused) {
  std::string error;
  EXPECT_FALSE(PeImage::Load({}, "empty.dll", PeLoadOptions{}, &error));
  EXPECT_EQ(error, "empty.dll: not a PE image (no MZ header)");
  EXPECT_FALSE(PeImage::LoadFile("/nonexistent/GDI32.DLL", PeLoadOptions{}, &error));
  EXPECT_EQ(error, "/nonexistent/GDI32.DLL: cannot be read: No such file or directory");
  EXPECT_FALSE(PeImage::LoadFile("/tmp", PeLoadOptions{}, &error));
  EXPECT_EQ(error, "/tmp: is a folder, not a DLL file");
  EXPECT_FALSE(PeImage::LoadFile("/dev/null", PeLoadOptions{}, &error));
  EXPECT_EQ(error, "/dev/null: is not a regular file");
}

}  // namespace
