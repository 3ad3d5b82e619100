// viewer_demo: draws a small scene through the GDI interface while the
// viewer shows it, and saves the screen as PNG.
//   viewer_demo [--depth 8|15|16|24|32] [--size WxH] [--png PATH]
//               [--hold MS] [--pointer X,Y] [--hide-pointer 1] [--scale N]
//               [--title TEXT]
// Prints "ready" on stdout once the scene is drawn and saved. The window
// stays until it is closed, or --hold MS after the scene is drawn; with
// nothing to see (SDL_VIDEODRIVER=offscreen or dummy) the program ends
// once the scene is drawn. Exit status 2 for a command line it does not
// understand, 0 for --help.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "include/flatgdi/gdi32.h"
#include "include/flatgdi/lfbdrv.h"
#include "platform/dpmi.h"
#include "include/flatgdi/viewer.h"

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
  for (int i = 0; i < 8; ++i) Fill(dc, bands[i], 8 + i * (w - 16) / 8, 8, (w - 16) / 8, 16);
  HBRUSH orange = CreateSolidBrush(RGB(255, 128, 0));
  FillRgn(dc, CreateRectRgn(w / 2, h / 2, w - 8, h - 8), orange);
  for (int i = 0; i < 8; ++i) {
    MoveToEx(dc, 8, 32 + i * 4, nullptr);
    LineTo(dc, w / 2 - 8, h - 8 - i * 4);
  }
  SetBkMode(dc, 1);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, 10, h / 2 - 4, "flatgdi", 7);
  if (options.hidePointer) CallMouseDriver(2);
  if (!options.png.empty() && !LfbSaveScreenPng(options.png.c_str())) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  return 0;
}

const char kUsage[] =
    "usage: viewer_demo [--depth 8|15|16|24|32] [--size WxH] [--png PATH] [--hold MS]\n"
    "                   [--pointer X,Y] [--hide-pointer 1] [--scale 1-8] [--title TEXT]\n"
    "Draws a small scene in the live viewer; prints \"ready\" once it is drawn and saved.\n"
    "  --hold MS  close the window MS milliseconds after the scene is drawn (default:\n"
    "             when it is closed; at once with nothing to see)\n";

[[noreturn]] void UsageError(const std::string& problem) {
  std::fprintf(stderr, "viewer_demo: %s\n%s", problem.c_str(), kUsage);
  std::exit(2);
}

// A whole number from low to high, or a usage error naming the option.
int WholeNumber(const std::string& option, const char* text, int low, int high) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (*text == 0 || *end != 0 || errno != 0 || value < low || value > high) {
    UsageError(option + " takes a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not '" + text + "'");
  }
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions demo;
  FlatgdiViewerOptions viewer;
  FlatgdiViewerDefaults(&viewer);
  viewer.title = "flatgdi viewer";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool known = arg == "--depth" || arg == "--size" || arg == "--png" || arg == "--hold" ||
                       arg == "--pointer" || arg == "--hide-pointer" || arg == "--scale" ||
                       arg == "--title";
    if (!known) UsageError("unknown option '" + arg + "'");
    if (i + 1 >= argc) UsageError(arg + " needs a value");
    const char* value = argv[++i];
    char rest = 0;
    if (arg == "--depth") {
      demo.depth = WholeNumber(arg, value, 1, 32);
    } else if (arg == "--size") {
      if (std::sscanf(value, "%dx%d%c", &demo.width, &demo.height, &rest) != 2 || demo.width < 16 ||
          demo.height < 16) {
        UsageError("--size takes WIDTHxHEIGHT, each at least 16, not '" + std::string(value) + "'");
      }
    } else if (arg == "--png") {
      demo.png = value;
    } else if (arg == "--hold") {
      viewer.holdMilliseconds = WholeNumber(arg, value, 0, 3600000);
    } else if (arg == "--pointer") {
      if (std::sscanf(value, "%d,%d%c", &viewer.pointerX, &viewer.pointerY, &rest) != 2) {
        UsageError("--pointer takes X,Y, not '" + std::string(value) + "'");
      }
    } else if (arg == "--hide-pointer") {
      demo.hidePointer = WholeNumber(arg, value, 0, 1) != 0;
    } else if (arg == "--scale") {
      viewer.scale = WholeNumber(arg, value, 1, 8);
    } else {
      viewer.title = value;
    }
  }
  if (!LfbSetGraphicsMode(demo.width, demo.height, demo.depth)) {
    std::fprintf(stderr, "viewer_demo: cannot set a %dx%d mode of %d bits\n", demo.width,
                 demo.height, demo.depth);
    return 1;
  }
  return FlatgdiRunInViewer(&viewer, DrawScene, &demo);
}
