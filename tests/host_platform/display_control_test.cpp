// The C interface of the simulated display, as a program on Linux calls it:
// each refusal changes nothing and says why on stderr, in LfbErrorText and
// in the last error.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "include/flatgdi/lfbdrv.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"

namespace {

// Runs the simulated display's mode and screen-saving calls through failures and successes, and
// checks what each leaves behind. A table of refusals feeds one loop: a row's arrange function
// prepares the module control, its mode is asked for, and then the return value, last error, error
// text and stderr are compared. The current mode and the module redirections outlive a call, so
// each case has to start by resetting them. The successful switch is checked through a fresh
// screen DC.
struct ModeRefusal {
  const char* what;
  std::function<void()> arrange;
  int width, height, bitsPerPixel;
  DWORD error;
  std::string says;
};

TEST(DisplayControl, RefusesAModeItOrTheGdiCannotUseAndSaysWhy) {
  const auto nothing = [] {};
  // A depth of 264 cut to one byte would be 264 - 256 = 8, a depth the display has, so that row
  // proves the range is checked before any narrowing.
  const ModeRefusal cases[] = {
    {"depth", nothing, 320, 200, 12, 87,
     "LfbSetGraphicsMode: 12 bits per pixel is not a depth the display has (8, 15, 16, 24 or 32)"},
    {"no width", nothing, 0, 200, 16, 87, "LfbSetGraphicsMode: a screen of 0 x 200 pixels is outside"},
    {"depth beyond a byte", nothing, 320, 200, 264, 87, "264 bits per pixel is outside 0 to 255"},
    {"scan line", nothing, 20000, 10, 32, 87, "a scan line of 20000 pixels does not fit"},
    {"frame buffer", nothing, 16000, 65535, 24, 87, "the frame buffer would exceed 4 GiB"},
#if !defined(__SANITIZE_ADDRESS__)
    // 4 GiB less a little: more than a 32-bit process can hold.
    {"memory", nothing, 65532, 32000, 8, 8, "not enough memory for the frame buffer"},
#endif
    {"refused", [] { HostRefuseModule("LFBDRV"); }, 320, 200, 16, 126,
     "LfbSetGraphicsMode: no display library: cannot load LFBDRV: the host refuses to load it"},
    {"missing", [] { HostRedirectModule("LFBDRV", "NO_SUCH_DRIVER"); }, 320, 200, 16, 126,
     "cannot load LFBDRV: no NO_SUCH_DRIVER or NO_SUCH_DRIVER.so in /"},
    {"no mode functions", [] { HostRedirectModule("LFBDRV", "liblfbdrv_control.so"); }, 320, 200, 16,
     127, "no display library: LFBDRV has no \"GetVesaMode\""},
  };
  for (const ModeRefusal& c : cases) {
    SCOPED_TRACE(c.what);
    // Both resets must come before arrange: after it they would undo the row's own redirection,
    // and without them the previous row's would still be in force.
    LfbReset();
    HostResetModuleControl();
    c.arrange();
    testing::internal::CaptureStderr();
    EXPECT_EQ(LfbSetGraphicsMode(c.width, c.height, c.bitsPerPixel), 0);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GetLastError(), c.error);
    // The says field holds only a fragment, so a row can leave out the parts of the text it does
    // not care about.
    EXPECT_NE(std::string(LfbErrorText()).find(c.says), std::string::npos) << LfbErrorText();
    EXPECT_EQ(printed, std::string(LfbErrorText()) + "\n");
    EXPECT_EQ(LfbCurrentMode().number, kLfbDefaultMode.number);
  }
  // The last row leaves LFBDRV redirected, which would reach the later tests in this process.
  HostResetModuleControl();
}

// Before any mode is set the GDI draws on the default screen; a mode set
// clears the last refusal.
TEST(DisplayControl, StartsOnTheDefaultScreenAndSwitchesToTheModeSet) {
  LfbReset();
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 640);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 480);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
  DeleteDC(screen);

  // This refusal leaves an error text for the next, successful call to clear; capturing stderr
  // only keeps the expected message out of the test's output.
  testing::internal::CaptureStderr();
  EXPECT_EQ(LfbSetGraphicsMode(320, 200, 7), 0);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(LfbSetGraphicsMode(320, 200, 16), 1);
  EXPECT_STREQ(LfbErrorText(), "");
  screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 320);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 16);
  DeleteDC(screen);
}

TEST(DisplayControl, SavingTheScreenSaysWhyItCannot) {
  LfbReset();
  testing::internal::CaptureStderr();
  // The directory does not exist, so the write fails whatever rights the test runs with.
  EXPECT_EQ(LfbSaveScreenPng("/nonexistent/screen.png"), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(LfbErrorText(), "LfbSaveScreenPng: cannot write /nonexistent/screen.png: No such file or directory");
}

}  // namespace
