// The two hello programs as a user runs them: examples/hello.c against
// libgdi32.so, and the Win32 program of the same scene under flatgdi-run,
// against GDI32.DLL and against libgdi32.so. Every screen must show the
// rectangle, the line, the bitmap the right way up and the text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "examples/showcase/png_image.h"
#include "include/flatgdi/gdi32.h"
#include "tests/support/command.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

Rgb PixelAt(const RgbImage& image, int x, int y) {
  // Rows are packed with three bytes a pixel and no padding: (2, 1) in an image 320 wide starts at
  // byte (320 + 2) * 3 = 966. The cast comes first so that the product is not computed in int.
  // Nothing checks the range, so callers compare the image's size beforehand.
  const size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
  return Rgb{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

// Colours as a 5-6-5 screen keeps them and the PNG widens them again.
constexpr Rgb kRectangleBlue = {0, 130, 255};
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kYellow = {255, 255, 0};
constexpr Rgb kBlack = {0, 0, 0};

struct Probe {
  const char* what;
  int x, y;
  Rgb expected;
};

// Components of five and six bits are widened by repeating their top bits: a green of 20 becomes
// 20 * 4 + 1 = 81, and one of 60 becomes 60 * 4 + 3 = 243. The two bitmap probes are 40 rows apart
// and differ in green alone, which has to grow downwards.
const Probe kProbes[] = {
    {"rectangle interior", 80, 60, kRectangleBlue},
    {"rectangle's right edge, inside the outline", 138, 60, kRectangleBlue},
    {"middle of the line", 160, 150, kRed},
    {"bitmap pixel (10, 20)", 210, 40, {41, 81, 132}},
    {"bitmap pixel (10, 60), below it in a top-down bitmap", 210, 80, {41, 243, 132}},
    {"background", 300, 190, kBlack},
};

void ExpectHelloScene(const std::string& path) {
  RgbImage screen;
  // A failed ASSERT leaves this helper only; the calling test goes on and still removes its file.
  ASSERT_TRUE(ReadPng(path, screen)) << path;
  ASSERT_EQ(screen.width, 320);
  ASSERT_EQ(screen.height, 200);
  for (const Probe& probe : kProbes) {
    const Rgb got = PixelAt(screen, probe.x, probe.y);
    EXPECT_TRUE(got == probe.expected) << probe.what << ": " << got.r << "," << got.g << "," << got.b;
  }
  // Counts yellow pixels in a box of 144 by 16 instead of comparing glyph shapes. Each comparison
  // adds 0 or 1.
  int textPixels = 0;
  for (int y = 130; y < 146; ++y) {
    for (int x = 20; x < 20 + 18 * 8; ++x) textPixels += PixelAt(screen, x, y) == kYellow;
  }
  EXPECT_GT(textPixels, 200) << "the text's glyphs";
}

std::string TemporaryPng(const char* name) {
  // The process id keeps test processes that run at the same time from writing to one file.
  return testing::TempDir() + name + "-" + std::to_string(getpid()) + ".png";
}

TEST(HelloExample, ReadmeShowsItInFull) {
  const std::string program = ReadTextFile(FLATGDI_SOURCE_DIR "/examples/hello.c");
  const std::string readme = ReadTextFile(FLATGDI_SOURCE_DIR "/README.md");
  // The program must stand in the README byte for byte, with its last newline directly before the
  // closing fence.
  EXPECT_NE(readme.find("```c\n" + program + "```\n"), std::string::npos);
}

TEST(HelloExample, DrawsTheSceneThroughTheHostLibrary) {
  const std::string png = TemporaryPng("hello");
  const std::string command = std::string(FLATGDI_BINARY_DIR) + "/bin/hello " + png;
  const CommandRun run = RunCommand(command);
  EXPECT_EQ(run.status, 0) << command;
  EXPECT_EQ(run.output, png + "\n");
  ExpectHelloScene(png);
  std::remove(png.c_str());
}

// FLATGDI_DLL names GDI32.DLL, which flatgdi-run maps; --host-library binds
// the program to the build's libgdi32.so instead. Both draw the same screen.
TEST(HelloExample, Win32ProgramDrawsTheSameSceneThroughEitherLibrary) {
  const char* dll = std::getenv("FLATGDI_DLL");
  if (dll == nullptr || *dll == '\0') GTEST_SKIP() << "FLATGDI_DLL does not name a built GDI32.DLL";
  if (*HELLO_WIN32_EXE == '\0') GTEST_SKIP() << "no MinGW-w64 to build the Win32 program";
  const std::string runner = std::string("'") + FLATGDI_BINARY_DIR "/bin/flatgdi-run' --mode 320x200x16 ";
  const std::string kHostLibrary = "libgdi32.so." + std::to_string(FLATGDI_VERSION_MAJOR);
  // The DLL's first line is compared only up to the bracket, the host library's with its full
  // path.
  const struct {
    std::string library;
    std::string options;
    std::string firstLine;
  } kRuns[] = {
      {"GDI32.DLL", std::string("--dll '") + dll + "'", "flatgdi-run: GDI32 is GDI32.DLL ("},
      {"libgdi32.so", "--host-library",
       "flatgdi-run: GDI32 is " + kHostLibrary + " (" FLATGDI_BINARY_DIR "/bin/" + kHostLibrary + ")"},
  };
  std::string screens[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kRuns[i].library);
    const std::string png = TemporaryPng(("hello-win32-" + std::to_string(i)).c_str());
    const std::string command = runner + kRuns[i].options + " --png " + png + " " HELLO_WIN32_EXE;
    const CommandRun run = RunCommand(command);
    EXPECT_EQ(run.status, 0) << command;
    // Compares a prefix, so this has to be the very start of the output.
    EXPECT_EQ(run.output.compare(0, kRuns[i].firstLine.size(), kRuns[i].firstLine), 0) << run.output;
    EXPECT_NE(run.output.find("\nhello_win32: drew on a 320 x 200 screen of 16 bits per pixel\n"), std::string::npos)
        << run.output;
    ExpectHelloScene(png);
    // Read before the file is removed, for the comparison after the loop.
    screens[i] = ReadTextFile(png);
    std::remove(png.c_str());
  }
  // Two empty strings would compare equal, so at least one screen must have content. The files are
  // compared as bytes, which is stricter than comparing pixels.
  EXPECT_FALSE(screens[0].empty());
  EXPECT_TRUE(screens[0] == screens[1]) << "the two libraries drew different screens";
}

}  // namespace
