// Binding the display-mode library: loaded once, bound as far as its names
// go, and the mouse pointer guard that depends on "VesaMouseInit".
#include <gtest/gtest.h>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/support/display_fixture.h"
#include "tests/support/module_attach.h"

namespace {

using DisplayBinding = DisplayFixture;

HDC NewDisplayDc() { return CreateDCA("DISPLAY", nullptr, nullptr, nullptr); }

TEST_F(DisplayBinding, BindsOnceAndReleasesOnce) {
  ASSERT_NE(NewDisplayDc(), nullptr);
  ASSERT_NE(NewDisplayDc(), nullptr);
  EXPECT_EQ(HostGetModuleCounts().loadLibraryCalls, 1u);
  EXPECT_EQ(LfbGetCallCounts().mouseInit, 1u);
  DetachModule();
  EXPECT_EQ(HostGetModuleCounts().freeLibraryCalls, 1u);
}

TEST_F(DisplayBinding, RetriesAfterTheLibraryFailedToLoad) {
  HostRefuseModule("LFBDRV");
  EXPECT_EQ(NewDisplayDc(), nullptr);
  HostResetModuleControl();
  EXPECT_NE(NewDisplayDc(), nullptr);
  const HostModuleCounts counts = HostGetModuleCounts();
  EXPECT_EQ(counts.loadLibraryCalls, 2u);
  EXPECT_EQ(counts.loadLibraryFailures, 1u);
}

// Which functions each build of the library offers shows in which of them
// the module calls: an 8-bit mode realizes the default palette at once.
struct Variant {
  const char* library;
  bool mouseInit;
  bool paletteAndStart;
};

class BindingVariants : public DisplayFixture, public ::testing::WithParamInterface<Variant> {};

TEST_P(BindingVariants, BindsTheFunctionsTheLibraryOffers) {
  HostRedirectModule("LFBDRV", GetParam().library);
  SetDisplayMode(8, 32, 16);
  ASSERT_NE(NewDisplayDc(), nullptr);
  SetDisplayMode(8, 32, 16);
  ASSERT_NE(NewDisplayDc(), nullptr);
  const LfbCallCounts calls = LfbGetCallCounts();
  EXPECT_EQ(HostGetModuleCounts().loadLibraryCalls, 1u);
  EXPECT_EQ(calls.mouseInit, GetParam().mouseInit ? 1u : 0u);
  EXPECT_GT(calls.getMode, 0u);
  EXPECT_GT(calls.getModeInfo, 0u);
  EXPECT_EQ(calls.setPalette > 0, GetParam().paletteAndStart);
  EXPECT_EQ(calls.getDisplayStart > 0, GetParam().paletteAndStart);
}

INSTANTIATE_TEST_SUITE_P(Libraries, BindingVariants,
                         ::testing::Values(Variant{"LFBDRV", true, true}, Variant{"LFBDRV_NOMOUSE", false, true},
                                           Variant{"LFBDRV_NOPALETTE", true, false}),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                           return std::string(info.param.library);
                         });

// One hide before and one show after each guarded operation, and no call to
// the mouse driver at all when there is no pointer to guard.
struct MouseCase {
  const char* name;
  const char* library;
  bool mousePresent;
  uint32_t callsPerOperation;
};

class PointerGuard : public DisplayFixture, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(PointerGuard, PairsHideAndShowAroundDrawing) {
  HostRedirectModule("LFBDRV", GetParam().library);
  LfbSetMousePresent(GetParam().mousePresent);
  SetDisplayMode(16, 32, 16);
  HDC dc = NewDisplayDc();
  ASSERT_NE(dc, nullptr);
  HostResetMouse();
  SetPixel(dc, 1, 1, RGB(255, 255, 255));
  GetPixel(dc, 1, 1);
  SetPixel(dc, 1000, 1000, RGB(255, 255, 255));
  const HostMouseState mouse = HostGetMouseState();
  EXPECT_EQ(mouse.hideCalls, 3 * GetParam().callsPerOperation);
  EXPECT_EQ(mouse.showCalls, 3 * GetParam().callsPerOperation);
  EXPECT_EQ(mouse.visibility, 0);
  EXPECT_EQ(mouse.otherCalls, 0u);
}

INSTANTIATE_TEST_SUITE_P(Mice, PointerGuard,
                         ::testing::Values(MouseCase{"MousePresent", "LFBDRV", true, 1},
                                           MouseCase{"NoMouse", "LFBDRV", false, 0},
                                           MouseCase{"NoMouseInit", "LFBDRV_NOMOUSE", true, 0}),
                         [](const ::testing::TestParamInfo<MouseCase>& info) {
                           return std::string(info.param.name);
                         });

// The display start moves the screen's first row; -1 counts as 0.
class DisplayStart : public DisplayFixture, public ::testing::WithParamInterface<LONG> {};

TEST_P(DisplayStart, ScreenBeginsAtTheDisplayStart) {
  SetDisplayMode(32, 32, 16);
  ASSERT_TRUE(LfbSetDisplayStart(GetParam()));
  HDC dc = NewDisplayDc();
  ASSERT_NE(dc, nullptr);
  SetPixel(dc, 3, 0, RGB(0x10, 0x20, 0x30));
  const uint32_t firstLine = GetParam() > 0 ? static_cast<uint32_t>(GetParam()) : 0;
  EXPECT_EQ(LoadPixel(LfbFrameBuffer() + firstLine * LfbPitch(), 3, 32), 0x102030u);
  EXPECT_EQ(ScreenPixel(3, 0), 0x102030u);
}

INSTANTIATE_TEST_SUITE_P(Starts, DisplayStart, ::testing::Values(-1, 0, 7, 16));

}  // namespace
