// Runs the showcase as a user would and checks that its screens show what
// each panel is meant to show.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "examples/showcase/layout.h"
#include "examples/showcase/png_image.h"
#include "tests/support/temporary_file.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const RgbImage& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
  return Rgb{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// Runs the showcase once per test process into a fresh folder.
const std::string& OutputDir() {
  static std::string dir;
  if (dir.empty()) {
    dir = NewTemporaryFolder("showcase-test");
    const std::string command = std::string(FLATGDI_BINARY_DIR) + "/bin/showcase --out " + dir +
                                " > " + dir + "/paths.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  return dir;
}

struct Probe {
  const char* what;
  int panel;
  int x;
  int y;
  Rgb expected;
};

// Points inside each panel and the colour the scene puts there.
const Probe kProbes[] = {
    {"red square of the fills", 0, 35, 51, {220, 40, 40}},
    {"rectangle interior", 1, 50, 56, {120, 200, 250}},
    {"paper below the zigzags", 2, 200, 175, {250, 248, 240}},
    {"triangle clipped away outside the clip box", 3, 130, 150, {250, 248, 240}},
    {"first kite moved by the viewport origin", 3, 160, 60, {250, 180, 0}},
    {"region painted with the selected brush", 4, 30, 40, {60, 120, 200}},
    {"region filled with a given brush", 4, 100, 120, {250, 140, 20}},
    {"backdrop of the text panel", 5, 240, 176, {255, 230, 150}},
    {"first hue band of the 32-bit bitmap", 6, 8 + 5 * 40 + 2, 32, {230, 30, 30}},
    {"first hue band of the 24-bit bitmap, top-down", 6, 8 + 4 * 40 + 2, 102, {230, 30, 30}},
    {"lower half of the 32-bit bitmap, bottom-up", 6, 8 + 5 * 40 + 2, 30 + kBitmapSize - 2, {30, 30, 30}},
    // At 8 bits a blit copies the 8-bit bitmap's indexes as they stand.
    {"first hue band of the 8-bit bitmap", 6, 8 + 2 * 40 + 2, 32, {230, 30, 30}},
    {"fifth hue band of the 8-bit bitmap, top-down", 6, 8 + 2 * 40 + 4 * kBitmapSize / 8 + 2, 102, {30, 180, 220}},
};

class ShowcaseScreen : public testing::TestWithParam<int> {};

int Tolerance(int bitsPerPixel) {
  if (bitsPerPixel == 8) return 26;  // the nearest entry of a 6-step colour cube
  if (bitsPerPixel <= 16) return 8;  // five bits of each component
  return 0;
}

TEST_P(ShowcaseScreen, PanelsShowTheirDrawing) {
  const int depth = GetParam();
  RgbImage screen;
  const std::string path = OutputDir() + "/showcase-" + std::to_string(depth) + "bpp.png";
  ASSERT_TRUE(ReadPng(path, screen)) << path;
  ASSERT_EQ(screen.width, kScreenWidth);
  ASSERT_EQ(screen.height, kScreenHeight);
  const int tolerance = Tolerance(depth);
  for (const Probe& probe : kProbes) {
    const Panel panel = PanelAt(probe.panel);
    const Rgb got = PixelAt(screen, panel.x + probe.x, panel.y + probe.y);
    EXPECT_NEAR(got.r, probe.expected.r, tolerance) << probe.what;
    EXPECT_NEAR(got.g, probe.expected.g, tolerance) << probe.what;
    EXPECT_NEAR(got.b, probe.expected.b, tolerance) << probe.what;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, ShowcaseScreen, testing::Values(8, 15, 16, 24, 32));

bool InsideAPanel(int x, int y) {
  for (int i = 0; i < 9; ++i) {
    const Panel panel = PanelAt(i);
    if (x >= panel.x && x < panel.x + kPanelWidth && y >= panel.y && y < panel.y + kPanelHeight) {
      return true;
    }
  }
  return false;
}

// Below the title, whatever lies outside the panels is the frame: no panel
// draws past its own edges.
TEST_P(ShowcaseScreen, LeavesTheFrameAroundThePanelsAlone) {
  const int depth = GetParam();
  RgbImage screen;
  ASSERT_TRUE(ReadPng(OutputDir() + "/showcase-" + std::to_string(depth) + "bpp.png", screen));
  const Rgb frame = PixelAt(screen, 0, kScreenHeight - 1);
  int strays = 0;
  for (int y = kTitleHeight; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (InsideAPanel(x, y)) continue;
      const Rgb got = PixelAt(screen, x, y);
      if (got.r != frame.r || got.g != frame.g || got.b != frame.b) {
        if (strays++ == 0) ADD_FAILURE() << "first stray pixel at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(strays, 0);
}

// Captions keep a margin from their panel's edges: the columns at the right
// edge of the bitmaps panel are paper beside its line of text.
TEST_P(ShowcaseScreen, TheBitmapsCaptionKeepsClearOfThePanelEdge) {
  const int depth = GetParam();
  RgbImage screen;
  ASSERT_TRUE(ReadPng(OutputDir() + "/showcase-" + std::to_string(depth) + "bpp.png", screen));
  const Panel panel = PanelAt(6);
  const Rgb paper = PixelAt(screen, panel.x + kPanelWidth - 1, panel.y + kPanelHeight - 1);
  int inked = 0;
  for (int y = panel.y + 150; y < panel.y + 166; ++y) {
    for (int x = panel.x + kPanelWidth - 6; x < panel.x + kPanelWidth; ++x) {
      const Rgb got = PixelAt(screen, x, y);
      inked += got.r != paper.r || got.g != paper.g || got.b != paper.b;
    }
  }
  EXPECT_EQ(inked, 0);
}

TEST(Showcase, AnimatesThePaletteRampAtEightBits) {
  RgbImage eight;
  RgbImage sixteen;
  ASSERT_TRUE(ReadPng(OutputDir() + "/showcase-8bpp.png", eight));
  ASSERT_TRUE(ReadPng(OutputDir() + "/showcase-16bpp.png", sixteen));
  const Panel panel = PanelAt(8);
  // The first bar is red before animation, and cyan once the ramp has
  // turned half-way round the hue circle.
  const Rgb animated = PixelAt(eight, panel.x + kRampBarLeft + 1, panel.y + 100);
  EXPECT_EQ(animated.r, 0);
  EXPECT_EQ(animated.g, 255);
  EXPECT_EQ(animated.b, 255);
  const Rgb still = PixelAt(sixteen, panel.x + kRampBarLeft + 1, panel.y + 100);
  EXPECT_NEAR(still.r, 255, 8);
  EXPECT_NEAR(still.g, 0, 8);
  EXPECT_NEAR(still.b, 0, 8);
}

TEST(Showcase, WritesAContactSheetAndPrintsEveryPath) {
  RgbImage sheet;
  ASSERT_TRUE(ReadPng(OutputDir() + "/showcase-contact-sheet.png", sheet));
  EXPECT_GT(sheet.width, kScreenWidth);
  FILE* paths = std::fopen((OutputDir() + "/paths.txt").c_str(), "r");
  ASSERT_NE(paths, nullptr);
  int lines = 0;
  char line[512];
  while (std::fgets(line, sizeof(line), paths) != nullptr) ++lines;
  std::fclose(paths);
  EXPECT_EQ(lines, 6);
}

}  // namespace
