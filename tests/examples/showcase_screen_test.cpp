// The showcase's screens drawn in the test's own process, where the screen's
// palette indexes and the platform's faults are within reach.
#include <gtest/gtest.h>

#include <string>

#include "examples/showcase/layout.h"
#include "examples/showcase/scene_fonts.h"
#include "examples/showcase/scene_palette.h"
#include "examples/showcase/screen.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/support/display_fixture.h"
#include "tests/support/font_file_builder.h"

namespace {

class ShowcaseScreenDrawing : public DisplayFixture {};

bool InsideARampBar(int x, int y, int* bar) {
  const Panel panel = PanelAt(8);
  const int left = panel.x + kRampBarLeft;
  if (y < panel.y + kRampBarTop || y >= panel.y + kRampBarBottom) return false;
  if (x < left || x >= left + kRampEntries * kRampBarWidth) return false;
  *bar = (x - left) / kRampBarWidth;
  return true;
}

// Animation changes exactly the pixels that hold an animated slot: those
// must be the ramp's bars, and nothing else.
TEST_F(ShowcaseScreenDrawing, OnlyTheRampUsesTheAnimatedSlots) {
  std::string problem;
  ASSERT_TRUE(DrawScreen(8, SceneFonts{}, &problem)) << problem;
  int misplaced = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int index = static_cast<int>(ScreenPixel(x, y));
      const bool animated = index >= kRampFirstSlot && index < kRampFirstSlot + kRampEntries;
      int bar = 0;
      const bool expected = InsideARampBar(x, y, &bar);
      if (animated != expected || (expected && index != kRampFirstSlot + bar)) {
        if (misplaced++ == 0) ADD_FAILURE() << "slot " << index << " at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(misplaced, 0);
  const PALETTEENTRY* hardware = LfbHardwarePalette();
  for (int i = 0; i < kRampEntries; ++i) {
    const COLORREF turned = RampColour(i, kRampEntries / 2);
    const PALETTEENTRY& slot = hardware[kRampFirstSlot + i];
    EXPECT_EQ(RGB(slot.peRed, slot.peGreen, slot.peBlue), turned) << "ramp slot " << i;
  }
}

// --height is the cell height in pixels: from a file of several sizes it
// chooses the font of that height, though the matcher scales what it is
// asked for by 72/120.
TEST_F(ShowcaseScreenDrawing, AFurtherFontIsChosenByItsHeightInPixels) {
  std::vector<FixtureFont> sizes;
  for (uint16_t height : {12, 14, 16, 20, 24, 32}) {
    FixtureFont font;
    font.pixHeight = height;
    font.face = "Sizes";
    sizes.push_back(font);
  }
  TempFile file(BuildFontFile(sizes));
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  for (int pixels : {12, 14, 16, 20, 24, 32}) {
    SCOPED_TRACE(pixels);
    Options options;
    options.convertedFont = file.path();
    options.convertedFace = "Sizes";
    options.convertedHeight = pixels;
    SceneFonts fonts;
    std::string problem;
    ASSERT_TRUE(LoadSceneFonts(options, &fonts, &problem)) << problem;
    SelectObject(dc, fonts.fonts.back().handle);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, pixels);
  }
  DeleteDC(dc);
}

TEST_F(ShowcaseScreenDrawing, SaysWhenTheDisplayLibraryIsMissing) {
  HostRefuseModule("LFBDRV");
  std::string problem;
  EXPECT_FALSE(DrawScreen(16, SceneFonts{}, &problem));
  EXPECT_NE(problem.find("LFBDRV cannot be loaded"), std::string::npos) << problem;
}

TEST_F(ShowcaseScreenDrawing, SaysWhenTheDisplayGivesNoMode) {
  LfbFailModeInfo(true);
  std::string problem;
  EXPECT_FALSE(DrawScreen(32, SceneFonts{}, &problem));
  EXPECT_NE(problem.find("no screen DC"), std::string::npos) << problem;
}

// Whichever allocation of a screen fails, the screen is not reported drawn.
// The first screen also builds what the library keeps (the screen DC, the
// stock objects), so the allocations are counted on the second.
TEST_F(ShowcaseScreenDrawing, ReportsEveryFailedAllocation) {
  std::string problem;
  ASSERT_TRUE(DrawScreen(8, SceneFonts{}, &problem)) << problem;
  HostResetHeapControl();
  ASSERT_TRUE(DrawScreen(8, SceneFonts{}, &problem)) << problem;
  const uint32_t allocations = HostGetHeapCounts().allocations;
  ASSERT_GT(allocations, 0u);
  for (uint32_t n = 1; n <= allocations; ++n) {
    HostFailAllocationNumber(n);
    problem.clear();
    EXPECT_FALSE(DrawScreen(8, SceneFonts{}, &problem)) << "allocation " << n << " failed unnoticed";
    EXPECT_FALSE(problem.empty());
    HostFailAllocationNumber(0);
  }
}

}  // namespace
