/*
 * Checks that pixel format and buffer swap calls into the GDI library reach the wgl entries of
 * whatever OpenGL32 module is loaded, and answer 0 when there is none. A table pairs each exported
 * name with its expected entry and raw argument words. The recording module logs the calls it
 * receives in a record that lives inside the module, and the tests read it by position, so the
 * order of calls matters. The fixture resets module control around each test so that redirects and
 * refusals do not carry over.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "platform/kernel32.h"
#include "tests/opengl/recorded_calls.h"

namespace {

HDC const kDc = reinterpret_cast<HDC>(0x12345678);
PIXELFORMATDESCRIPTOR descriptor{};

struct Forwarding {
  const char* exportName;
  const char* entry;
  std::function<int()> call;
  std::vector<uintptr_t> arguments;
};

uintptr_t Bits(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

// Eight rows over five entries, since three names have a Gdi alias. The odd values test widening:
// -7 must arrive sign-extended, while 0xFFFFFFFF passed as an unsigned count must arrive with its
// upper half zero.
std::vector<Forwarding> AllSevenNames() {
  const uintptr_t dc = Bits(kDc);
  const uintptr_t pfd = Bits(&descriptor);
  // clang-format off
  return {
      {"ChoosePixelFormat", "wglChoosePixelFormat", [] { return ChoosePixelFormat(kDc, &descriptor); },
       {dc, pfd}},
      {"GetPixelFormat", "wglGetPixelFormat", [] { return GetPixelFormat(kDc); }, {dc}},
      {"SetPixelFormat", "wglSetPixelFormat", [] { return SetPixelFormat(kDc, -7, &descriptor); },
       {dc, static_cast<uintptr_t>(-7), pfd}},
      {"GdiSetPixelFormat", "wglSetPixelFormat",
       [] { return GdiSetPixelFormat(kDc, 3, &descriptor); }, {dc, 3, pfd}},
      {"DescribePixelFormat", "wglDescribePixelFormat",
       [] { return DescribePixelFormat(kDc, 2, 40, &descriptor); }, {dc, 2, 40, pfd}},
      {"GdiDescribePixelFormat", "wglDescribePixelFormat",
       [] { return GdiDescribePixelFormat(kDc, 5, 0xFFFFFFFFu, nullptr); },
       {dc, 5, 0xFFFFFFFFu, 0}},
      {"SwapBuffers", "wglSwapBuffers", [] { return SwapBuffers(kDc); }, {dc}},
      {"GdiSwapBuffers", "wglSwapBuffers", [] { return GdiSwapBuffers(nullptr); }, {0}},
  };
  // clang-format on
}

// The returned record is storage inside the module, and the module handle is not released here. A
// null result also covers a module that loads but does not export the record function.
CallRecord* LoadRecordingModule(const char* name) {
  HMODULE module = LoadLibraryA(name);
  EXPECT_NE(module, nullptr) << name << " was not built beside the test";
  if (module == nullptr) return nullptr;
  auto recorded = reinterpret_cast<RecordedCallsFn>(dlsym(module, kRecordedCallsName));
  return recorded != nullptr ? recorded() : nullptr;
}

// A failed ASSERT returns from this helper only, so the calling test goes on to its next name. The
// count is checked first because slots at or past it hold no call.
void ExpectReached(const CallRecord* record, uint32_t index, const Forwarding& f, int result) {
  ASSERT_GT(record->count, index) << f.exportName << " did not reach the module";
  const RecordedCall& call = record->calls[index];
  EXPECT_STREQ(call.entry, f.entry) << f.exportName;
  ASSERT_EQ(call.argumentCount, f.arguments.size()) << f.exportName;
  for (size_t i = 0; i < f.arguments.size(); ++i) {
    EXPECT_EQ(call.arguments[i], f.arguments[i]) << f.exportName << " argument " << i;
  }
  EXPECT_EQ(result, call.result) << f.exportName;
}

class PixelFormatForwarding : public ::testing::Test {
 protected:
  void SetUp() override { HostResetModuleControl(); }
  void TearDown() override { HostResetModuleControl(); }
};

TEST_F(PixelFormatForwarding, EveryNameAnswersZeroWhileOpenGl32IsNotLoaded) {
  ASSERT_EQ(GetModuleHandleA("OpenGL32"), nullptr);
  // The second round asks again after every name has already failed once.
  for (int round = 0; round < 2; ++round) {
    for (const Forwarding& f : AllSevenNames()) EXPECT_EQ(f.call(), 0) << f.exportName;
  }
  EXPECT_EQ(GetModuleHandleA("OpenGL32"), nullptr) << "the library must never load it";
}

TEST_F(PixelFormatForwarding, CallsReachALaterLoadedModuleWithTheirArgumentsAndResults) {
  const std::vector<Forwarding> names = AllSevenNames();
  for (const Forwarding& f : names) EXPECT_EQ(f.call(), 0) << f.exportName;
  CallRecord* record = LoadRecordingModule("OpenGL32");
  ASSERT_NE(record, nullptr);
  // The calls made before the load were never recorded, so row i of the table is call i of the
  // record. The first answer is 0x4000, the next 0x4001.
  for (uint32_t i = 0; i < names.size(); ++i) {
    const int result = names[i].call();
    ExpectReached(record, i, names[i], result);
  }
  EXPECT_EQ(record->count, names.size());
}

TEST_F(PixelFormatForwarding, EachAliasIsTheSameExportedEntryPoint) {
  // The loaded library answers to its soname.
  const std::string soname = "libgdi32.so." + std::to_string(FLATGDI_VERSION_MAJOR);
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so the addresses
  // compared belong to the copy under test.
  void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  const char* pairs[][2] = {{"SetPixelFormat", "GdiSetPixelFormat"},
                            {"DescribePixelFormat", "GdiDescribePixelFormat"},
                            {"SwapBuffers", "GdiSwapBuffers"}};
  for (const auto& pair : pairs) {
    void* first = dlsym(library, pair[0]);
    ASSERT_NE(first, nullptr) << pair[0];
    EXPECT_EQ(first, dlsym(library, pair[1])) << pair[1];
  }
  dlclose(library);
}

// A module without some entries answers 0 for them; SwapBuffers keeps
// looking until it finds its entry, then keeps the entry it found.
TEST_F(PixelFormatForwarding, MissingEntriesAnswerZeroAndTheSwapEntryIsFoundLater) {
  CallRecord* partial = LoadRecordingModule("OpenGL32_PARTIAL");
  ASSERT_NE(partial, nullptr);
  HostRedirectModule("OpenGL32", "OpenGL32_PARTIAL");
  EXPECT_EQ(SwapBuffers(kDc), 0);
  EXPECT_EQ(DescribePixelFormat(kDc, 1, 40, &descriptor), 0);
  // The two calls before this one found no entry and left no record, so this is call 0 and answers
  // 0x4000 + 0.
  EXPECT_EQ(GetPixelFormat(kDc), 0x4000);
  EXPECT_EQ(partial->count, 1u);

  HostResetModuleControl();
  CallRecord* full = LoadRecordingModule("OpenGL32");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(GdiSwapBuffers(kDc), 0x4000);
  ASSERT_EQ(full->count, 1u);
  EXPECT_STREQ(full->calls[0].entry, "wglSwapBuffers");

  // From here a lookup by name fails, so ChoosePixelFormat answers 0, while SwapBuffers still
  // reaches the full module through its kept entry as that module's second call.
  HostRefuseModule("OpenGL32");  // OpenGL32 can no longer be found by name
  EXPECT_EQ(ChoosePixelFormat(kDc, &descriptor), 0);
  EXPECT_EQ(SwapBuffers(kDc), 0x4001);
  EXPECT_EQ(full->count, 2u);
}

}  // namespace
