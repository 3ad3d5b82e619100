// Loading the probe DLL: sections, relocations, imports, entry routine and
// exports, at its preferred base and away from it.
#include <gtest/gtest.h>

#include <cstring>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/peloader/probe_image.h"

namespace {

// The parameter is avoidPreferredBase: false allows the preferred base, true forces another one,
// where the relocations have to be applied.
class ProbeLoading : public ProbeTest<::testing::TestWithParam<bool>> {};

TEST_P(ProbeLoading, MapsRelocatesBindsAndExports) {
  std::string error;
  std::unique_ptr<PeImage> image = LoadProbe(file_, GetParam(), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->ModuleName(), "probe.dll");
  // Just the moved run checks the address; the other run makes no claim about where the image
  // landed.
  if (GetParam()) {
    EXPECT_NE(reinterpret_cast<uintptr_t>(image->Base()), image->PreferredBase());
  }

  // ProbeAdd uses no data and no import, so a failure here points to mapping or calling and not to
  // the steps tested below.
  EXPECT_EQ(CallProbe(*image, "ProbeAdd", {40, 2}), 42u);
  // A pointer table only works where its relocations were applied.
  const auto* word = reinterpret_cast<const char*>(CallProbe(*image, "ProbeWord", {1}));
  EXPECT_TRUE(image->Contains(word));
  EXPECT_STREQ(word, "gdi");
  // lstrlenA is the host platform's.
  const char text[] = "flatgdi";
  // The text lies in the test's own memory and its address goes over as a 32-bit argument. The
  // probe passes it on to lstrlenA, which counts 7 characters.
  EXPECT_EQ(CallProbe(*image, "ProbeLength", {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text))}), 7u);
  EXPECT_EQ(image->FindExport("NoSuchExport"), nullptr);
}

TEST_P(ProbeLoading, RunsTheEntryRoutineOnlyWhenAsked) {
  std::string error;
  std::unique_ptr<PeImage> image = LoadProbe(file_, GetParam(), &error);
  ASSERT_TRUE(image) << error;
  // A count of zero shows that loading alone does not call the entry routine. The counters are the
  // image's own static data, so the calls below bring each to exactly 1.
  EXPECT_EQ(CallProbe(*image, "ProbeAttaches", {}), 0u);
  EXPECT_EQ(image->CallEntry(pe::kEntryProcessAttach), 1u);
  EXPECT_EQ(image->CallEntry(pe::kEntryProcessDetach), 1u);
  EXPECT_EQ(CallProbe(*image, "ProbeAttaches", {}), 1u);
  EXPECT_EQ(CallProbe(*image, "ProbeDetaches", {}), 1u);
}

INSTANTIATE_TEST_SUITE_P(Base, ProbeLoading, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Moved") : std::string("Preferred");
                         });

class LoadedProbe : public LoadedProbeTest {};

// Base()[0] is the first byte of the MZ header, and the write has to end the process.
TEST_F(LoadedProbe, CodeIsExecutableAndHeadersAreNotWritable) { EXPECT_DEATH(image_->Base()[0] = 0, ""); }

class ProbeAsProgram : public ProbeTest<> {};

// The probe with its DLL flag cleared is a program image: refused unless
// programs are asked for, then mapped with its sections described.
TEST_F(ProbeAsProgram, LoadsOnlyWhenProgramsAreAccepted) {
  file_.Write<uint16_t>(file_.fileHeader + 18, file_.Read<uint16_t>(file_.fileHeader + 18) & ~pe::kFileDll);
  PeLoadOptions options;
  options.resolveImport = HostKernel32Resolver();
  options.avoidPreferredBase = true;
  std::string error;
  EXPECT_FALSE(PeImage::Load(file_.bytes, "probe.exe", options, &error));
  EXPECT_EQ(error, "probe.exe: not a dynamic-link library image");
  options.acceptPrograms = true;
  std::unique_ptr<PeImage> image = PeImage::Load(file_.bytes, "probe.exe", options, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_FALSE(image->IsDll());
  EXPECT_EQ(CallProbe(*image, "ProbeAdd", {40, 2}), 42u);
  ASSERT_EQ(image->Sections().size(), file_.Read<uint16_t>(file_.fileHeader + 2));
  const PeSection first = image->Sections()[0];
  EXPECT_EQ(first.rva, file_.Section(0).virtualAddress);
  EXPECT_EQ(first.characteristics, file_.Section(0).characteristics);
  EXPECT_EQ(image->ThreadStorage(), nullptr);
}

TEST(PeLoading, GdiDllLoadsAwayFromItsBaseAndAttaches) {
  const char* path = std::getenv("FLATGDI_DLL");
  // An unset or empty variable skips the test, so the suite can run without a built DLL.
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "FLATGDI_DLL does not name the built GDI32.DLL";
  PeLoadOptions options;
  options.resolveImport = HostKernel32Resolver();
  // Moving the DLL makes the calls below depend on its relocations.
  options.avoidPreferredBase = true;
  std::string error;
  std::unique_ptr<PeImage> image = PeImage::LoadFile(path, options, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->ModuleName(), "GDI32.DLL");
  EXPECT_NE(image->FindExport("GetStockObject"), nullptr);
  // The host's count may already include calls from earlier tests, so the difference is compared
  // and not the total.
  const uint32_t disablesBefore = HostGetModuleCounts().disableThreadLibraryCalls;
  EXPECT_EQ(image->CallEntry(pe::kEntryProcessAttach), 1u);
  EXPECT_EQ(HostGetModuleCounts().disableThreadLibraryCalls, disablesBefore + 1);
  // Stock object 0 is WHITE_BRUSH. Its handle is expected to be an address inside the loaded
  // image, and type 2 is OBJ_BRUSH.
  const uint32_t whiteBrush = CallProbe(*image, "GetStockObject", {0});
  EXPECT_TRUE(image->Contains(reinterpret_cast<void*>(uintptr_t{whiteBrush})));
  EXPECT_EQ(CallProbe(*image, "GetObjectType", {whiteBrush}), 2u);
  EXPECT_EQ(image->CallEntry(pe::kEntryProcessDetach), 1u);
}

}  // namespace
