// viewer_demo: draws a small scene through the GDI interface while the
// viewer shows it, and saves the screen as PNG.
//   viewer_demo [--depth 8|15|16|24|32] [--size WxH] [--png PATH]
//               [--hold MS] [--pointer X,Y] [--hide-pointer 1] [--scale N]
//               [--title TEXT]
// Prints "ready" on stdout once the scene is drawn and saved.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "include/flatgdi/gdi32.h"
#include "include/flatgdi/lfbdrv.h"
#include "platform/dpmi.h"
#include "tools/viewer/viewer.h"

namespace {

struct DemoOptions {
  int depth = 8;
  int width = 160;
  int height = 120;
  std::string png;
  bool hidePointer = false;
};

// Puts the previously selected brush back afterwards, so calls can follow one another on the same
// DC.
void Fill(HDC dc, COLORREF colour, int x, int y, int w, int h) {
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ kept = SelectObject(dc, brush);
  PatBlt(dc, x, y, w, h, PATCOPY);
  SelectObject(dc, kept);
}

// Runs on the viewer's worker thread. The context is main's DemoOptions, which stays alive because
// RunInViewer joins that thread before returning.
int DrawScene(void* context) {
  const DemoOptions& options = *static_cast<const DemoOptions*>(context);
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (dc == nullptr) {
    std::fprintf(stderr, "viewer_demo: no display DC\n");
    return 1;
  }
  const int w = options.width;
  const int h = options.height;
  Fill(dc, RGB(0, 0, 128), 0, 0, w, h);
  const COLORREF bands[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                            RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255), RGB(128, 128, 128)};
  // Multiplying before dividing spreads the rounding over the row. At width 160 each band is 18
  // pixels wide, starting at 8, 26 and so on; at width 100 they are 10 wide, and a column of
  // background shows between some of them.
  for (int i = 0; i < 8; ++i) Fill(dc, bands[i], 8 + i * (w - 16) / 8, 8, (w - 16) / 8, 16);
  HBRUSH orange = CreateSolidBrush(RGB(255, 128, 0));
  FillRgn(dc, CreateRectRgn(w / 2, h / 2, w - 8, h - 8), orange);
  // The left ends move down while the right ends move up, so the lines cross. At 160x120 the first
  // runs from (8,32) to (72,112), the last from (8,60) to (72,84).
  for (int i = 0; i < 8; ++i) {
    MoveToEx(dc, 8, 32 + i * 4, nullptr);
    LineTo(dc, w / 2 - 8, h - 8 - i * 4);
  }
  // Mode 1 is GDI's TRANSPARENT, which keeps the background visible between the letter strokes.
  SetBkMode(dc, 1);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, 10, h / 2 - 4, "flatgdi", 7);
  if (options.hidePointer) CallMouseDriver(2);
  if (!options.png.empty() && !LfbSaveScreenPng(options.png.c_str())) {
    std::fprintf(stderr, "viewer_demo: cannot save %s\n", options.png.c_str());
    return 1;
  }
  std::printf("ready\n");
  // A piped stdout is usually buffered in full, so without the flush a waiting reader might not
  // see the line until the window closes and the process ends.
  std::fflush(stdout);
  return 0;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: viewer_demo [--depth 8|15|16|24|32] [--size WxH] [--png PATH] [--hold MS]\n"
               "                   [--pointer X,Y] [--hide-pointer 1] [--scale N] [--title TEXT]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions demo;
  ViewerOptions viewer;
  viewer.title = "flatgdi viewer";
  viewer.holdMilliseconds = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, even --hide-pointer, so a last argument standing alone is an
    // error.
    if (i + 1 >= argc) Usage();
    const char* value = argv[++i];
    if (arg == "--depth") {
      demo.depth = std::atoi(value);
    } else if (arg == "--size") {
      if (std::sscanf(value, "%dx%d", &demo.width, &demo.height) != 2) Usage();
    } else if (arg == "--png") {
      demo.png = value;
    } else if (arg == "--hold") {
      viewer.holdMilliseconds = std::atoi(value);
    } else if (arg == "--pointer") {
      if (std::sscanf(value, "%d,%d", &viewer.pointerX, &viewer.pointerY) != 2) Usage();
    } else if (arg == "--hide-pointer") {
      demo.hidePointer = std::atoi(value) != 0;
    } else if (arg == "--scale") {
      viewer.scale = std::atoi(value);
    } else if (arg == "--title") {
      viewer.title = value;
    } else {
      Usage();
    }
  }
  // The minimum of 16 keeps w - 16 in DrawScene from going negative. The mode must be set before
  // RunInViewer, which sizes its window from the current screen.
  if (demo.width < 16 || demo.height < 16 ||
      !LfbSetGraphicsMode(demo.width, demo.height, demo.depth)) {
    std::fprintf(stderr, "viewer_demo: cannot set a %dx%d mode of %d bits\n", demo.width,
                 demo.height, demo.depth);
    return 1;
  }
  return RunInViewer(viewer, DrawScene, &demo);
}
