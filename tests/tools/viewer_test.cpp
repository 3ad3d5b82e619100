#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/command.h"
#include "tests/tools/png_image.h"
#include "tools/viewer/pointer_sprite.h"

namespace {

bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A virtual X server of its own for one test, gone with the object.
class VirtualDisplay {
 public:
  bool Start() {
    number_ = 100 + getpid() % 800;
    pid_ = fork();
    if (pid_ == 0) {
      const std::string display = ":" + std::to_string(number_);
      freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
    for (int tries = 0; tries < 100; ++tries) {
      if (access(socket.c_str(), F_OK) == 0) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::string name() const { return ":" + std::to_string(number_); }

 private:
  int number_ = 0;
  pid_t pid_ = -1;
};

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "viewer_" + std::to_string(getpid()) + "_" + name;
}

struct ViewerCase {
  int depth;
  bool pointer;  // true: the pointer shows at (20, 30); false: the program hides it
};

class ViewerWindow : public ::testing::TestWithParam<ViewerCase> {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("import")) GTEST_SKIP() << "Xvfb or ImageMagick's import missing";
    if (!display_.Start()) GTEST_SKIP() << "Xvfb did not start";
  }
  VirtualDisplay display_;
};

// The window, captured from the X server, shows what the program saved as
// PNG, with the pointer drawn over it while the mouse driver shows it.
TEST_P(ViewerWindow, AScreenshotMatchesTheSavedScreen) {
  const ViewerCase c = GetParam();
  const std::string png = TempPath("saved.png");
  const std::string shot = TempPath("shot.png");
  const std::string title = "viewer-test-" + std::to_string(getpid());
  const std::string env = "DISPLAY=" + display_.name() + " SDL_VIDEODRIVER=x11 ";
  const std::string demo = std::string(VIEWER_DEMO_PATH) + " --depth " + std::to_string(c.depth) +
                           " --png " + png + " --hold 4000 --title " + title +
                           (c.pointer ? " --pointer 20,30" : " --hide-pointer 1");
  FILE* run = popen((env + demo).c_str(), "r");
  ASSERT_NE(run, nullptr);
  char line[64] = {};
  ASSERT_NE(fgets(line, sizeof(line), run), nullptr) << "the demonstration did not draw";
  ASSERT_STREQ(line, "ready\n");

  RgbImage saved;
  ASSERT_TRUE(ReadPng(png, &saved));
  RgbImage expected = saved;
  if (c.pointer) {
    for (int y = 0; y < kPointerHeight; ++y) {
      for (int x = 0; x < kPointerWidth; ++x) {
        const uint8_t p = PointerPixel(x, y);
        if (p == 0) continue;
        uint8_t* rgb = &expected.rgb[((30 + y) * expected.width + 20 + x) * 3];
        const uint8_t value = p == 1 ? 0 : 255;  // black edge, white body
        rgb[0] = rgb[1] = rgb[2] = value;
      }
    }
  }
  // The window shows the final screen within a frame or two; allow for a
  // busy machine.
  bool same = false;
  uint32_t differing = 0;
  RgbImage captured;
  for (int attempt = 0; attempt < 10 && !same; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string capture = env + "import -window " + title + " " + shot + " 2>/dev/null";
    if (std::system(capture.c_str()) != 0 || !ReadPng(shot, &captured)) continue;
    if (captured.width != expected.width || captured.height != expected.height) continue;
    differing = 0;
    for (uint32_t y = 0; y < expected.height; ++y) {
      for (uint32_t x = 0; x < expected.width; ++x) differing += captured.At(x, y) != expected.At(x, y);
    }
    same = differing == 0;
  }
  pclose(run);
  EXPECT_EQ(captured.width, saved.width);
  EXPECT_EQ(captured.height, saved.height);
  EXPECT_TRUE(same) << differing << " pixels differ";
  std::remove(png.c_str());
  std::remove(shot.c_str());
}

struct DisplayCase {
  const char* what;
  const char* environment;
  int status;
  const char* says;
};

// SDL falls back to a driver that shows nothing when it finds no display:
// the viewer refuses that unless it was asked for by name.
TEST(ViewerWithoutADisplay, RefusesUnlessAnOffScreenRunWasAskedFor) {
  const DisplayCase cases[] = {
      {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1,
       "viewer: no display is available"},
      // "dummy" rather than "offscreen": the latter probes EGL, whose
      // libraries leave leaks that the sanitizer build would report.
      {"off-screen asked for", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy", 0, "ready"},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string command = std::string(c.environment) + " " + VIEWER_DEMO_PATH + " --hold 0 2>&1";
    const CommandRun run = RunCommand(command);
    EXPECT_NE(run.status, -1) << "did not run or did not exit";
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

// With nothing to see, a program that keeps its window until it is closed
// ends once it has drawn, since no one could close it; `timeout` turns a
// program that never ends into a failure.
TEST(ViewerWithoutADisplay, EndsOnceDrawnWhenThereIsNothingToSee) {
  const std::string environment = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 60 ";
  const CommandRun demo = RunCommand(environment + VIEWER_DEMO_PATH + " 2>&1");
  EXPECT_EQ(demo.status, 0);
  EXPECT_EQ(demo.output, "ready\n");
  const CommandRun fromC = RunCommand(environment + VIEWER_FROM_C_PATH + " 2>&1");
  EXPECT_EQ(fromC.status, 0);
  EXPECT_EQ(fromC.output, "drawn\n");
}

struct DemoCommandLine {
  const char* arguments;
  int status;
  const char* says;
};

TEST(ViewerDemo, AnswersHelpAndRefusesValuesOutsideTheirRange) {
  const DemoCommandLine cases[] = {
      {"--help", 0, "usage: viewer_demo"},
      {"--scale 9", 2, "viewer_demo: --scale takes a whole number from 1 to 8, not '9'\nusage: viewer_demo"},
      {"--scale 0", 2, "--scale takes a whole number from 1 to 8, not '0'"},
      {"--hold soon", 2, "--hold takes a whole number from 0 to 3600000, not 'soon'"},
      {"--size 8x8", 2, "--size takes WIDTHxHEIGHT, each at least 16, not '8x8'"},
      {"--colour red", 2, "unknown option '--colour'"},
      {"--png", 2, "--png needs a value"},
      {"--depth 12 --hold 0", 1, "LfbSetGraphicsMode: 12 bits per pixel is not a depth the display has"},
  };
  for (const DemoCommandLine& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandRun run = RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy ") +
                                      VIEWER_DEMO_PATH + " " + c.arguments + " 2>&1");
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, ViewerWindow,
                         ::testing::Values(ViewerCase{8, false}, ViewerCase{16, false},
                                           ViewerCase{32, true}, ViewerCase{8, true}),
                         [](const ::testing::TestParamInfo<ViewerCase>& info) {
                           return std::to_string(info.param.depth) + "Bits" +
                                  (info.param.pointer ? "WithPointer" : "");
                         });

}  // namespace
