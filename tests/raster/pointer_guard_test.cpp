// Every raster operation hides the mouse pointer once and shows it once,
// on every path out, failures included.
#include <gtest/gtest.h>

#include <functional>

#include "dc/records/brush_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/support/display_dc.h"
#include "tests/support/guarded_surface.h"

namespace {

// Counts the host's hide and show calls around raster calls on a display DC and on memory
// surfaces. The first test walks a table of named lambdas, refused, clipped and null-DC calls
// among them, and wants both counts to equal the row's pairs, with visibility back at 0. The
// second turns the mouse off and wants no mouse calls at all. Both reset the counters after their
// setup, so that only the calls under test are counted.
struct GuardCase {
  const char* name;
  std::function<void()> call;
  // Compared with hides and shows alike; the 0 in the StretchBlt and SetDIBitsToDevice rows means
  // those calls must leave the pointer alone.
  uint32_t pairs;
};

TEST(PointerGuard, OnePairPerCallOnEveryPath) {
  LfbSetMousePresent(true);
  HDC screen = NewDisplayDc(16);
  GuardedSurface memory(8, -8, 32);
  HBITMAP tile = CreateBitmap(2, 2, 1, 8, nullptr);
  GuardedSurface patterned(16, -16, 16);
  SelectObject(patterned.dc(), CreatePatternBrush(tile));
  // The lambdas capture by reference, so the DCs and surfaces above must outlive the loop that
  // calls them.
  const GuardCase cases[] = {
      {"BitBlt", [&] { BitBlt(screen, 0, 0, 8, 8, memory.dc(), 0, 0, SRCCOPY); }, 1},
      {"BitBlt refused", [&] { BitBlt(screen, 0, 0, 8, 8, memory.dc(), 0, 0, 0); }, 1},
      {"BitBlt no DC", [&] { BitBlt(nullptr, 0, 0, 8, 8, memory.dc(), 0, 0, SRCCOPY); }, 1},
      {"MaskBlt", [&] { MaskBlt(memory.dc(), 0, 0, 8, 8, screen, 0, 0, nullptr, 0, 0, SRCCOPY); }, 1},
      {"PatBlt solid", [&] { PatBlt(screen, 0, 0, 8, 8, PATCOPY); }, 1},
      {"PatBlt pattern", [&] { PatBlt(patterned.dc(), 0, 0, 16, 16, PATCOPY); }, 1},
      {"PatBlt refused", [&] { PatBlt(screen, 0, 0, 8, 8, 0); }, 1},
      {"SetPixel", [&] { SetPixel(memory.dc(), 1, 1, 0); }, 1},
      {"SetPixel clipped", [&] { SetPixel(screen, -1, 0, 0); }, 1},
      {"SetPixel no DC", [&] { SetPixel(nullptr, 1, 1, 0); }, 1},
      {"GetPixel", [&] { GetPixel(screen, 1, 1); }, 1},
      {"GetPixel outside", [&] { GetPixel(screen, -1, 1); }, 1},
      {"StretchBlt", [&] { StretchBlt(screen, 0, 0, 8, 8, memory.dc(), 0, 0, 4, 4, SRCCOPY); }, 0},
      {"SetDIBitsToDevice", [&] { SetDIBitsToDevice(screen, 0, 0, 1, 1, 0, 0, 0, 1, nullptr, nullptr, 0); }, 0},
  };
  for (const GuardCase& c : cases) {
    HostResetMouse();
    c.call();
    const HostMouseState state = HostGetMouseState();
    EXPECT_EQ(state.hideCalls, c.pairs) << c.name;
    EXPECT_EQ(state.showCalls, c.pairs) << c.name;
    EXPECT_EQ(state.visibility, 0) << c.name;
    EXPECT_EQ(state.otherCalls, 0u) << c.name;
  }
}

TEST(PointerGuard, NoMouseNoInterrupts) {
  LfbSetMousePresent(false);
  HDC screen = NewDisplayDc(32);
  HostResetMouse();
  PatBlt(screen, 0, 0, 4, 4, PATCOPY);
  SetPixel(screen, 0, 0, 0);
  BitBlt(screen, 0, 0, 4, 4, screen, 4, 4, SRCCOPY);
  const HostMouseState state = HostGetMouseState();
  EXPECT_EQ(state.hideCalls + state.showCalls + state.otherCalls, 0u);
}

}  // namespace
