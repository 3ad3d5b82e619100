#include "include/flatgdi/viewer.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "tools/viewer/pointer_sprite.h"
#include "tools/viewer/screen_snapshot.h"

namespace {

constexpr Uint32 kFrameMilliseconds = 16;

class ViewerWindow {
 public:
  explicit ViewerWindow(const FlatgdiViewerOptions& options) : options_(options) {}
  ~ViewerWindow() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  bool Open(const ScreenSnapshot& first) {
    window_ = SDL_CreateWindow(options_.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               first.width * Scale(), first.height * Scale(), 0);
    if (window_ == nullptr) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return false;
    // The host cursor is hidden because Show paints the simulated pointer into the picture
    // instead.
    SDL_ShowCursor(SDL_DISABLE);
    if (options_.pointerX >= 0) {
      SDL_WarpMouseInWindow(window_, options_.pointerX * Scale(), options_.pointerY * Scale());
    }
    return true;
  }

  // Paints the pointer straight into the caller's pixels, so each call needs a freshly taken
  // snapshot or old pointers would remain in it.
  void Show(ScreenSnapshot& screen) {
    if (!Fit(screen.width, screen.height)) return;
    int px = 0;
    int py = 0;
    if (screen.pointerShown && PointerInside(&px, &py)) {
      DrawPointer(screen.pixels.data(), screen.width, screen.height, px, py);
    }
    SDL_UpdateTexture(texture_, nullptr, screen.pixels.data(), screen.width * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  int Scale() const { return options_.scale < 1 ? 1 : (options_.scale > 8 ? 8 : options_.scale); }

  // A texture of the screen's size, and a window to match after a mode change.
  bool Fit(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // If creating the texture failed last time, texture_ is null and the next frame tries again
    // even at an unchanged size.
    if (texture_ != nullptr && width == width_ && height == height_) return true;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    width_ = width;
    height_ = height;
    SDL_SetWindowSize(window_, width * Scale(), height * Scale());
    return texture_ != nullptr;
  }

  // The mouse's screen pixel, from the pointer's place on the desktop, so
  // that it is right whether or not the window has the focus.
  bool PointerInside(int* x, int* y) const {
    int globalX = 0;
    int globalY = 0;
    int windowX = 0;
    int windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window_, &windowX, &windowY);
    *x = (globalX - windowX) / Scale();
    *y = (globalY - windowY) / Scale();
    // The left and top edges are tested before scaling because division rounds toward zero: at
    // scale 4, a mouse 3 pixels left of the window gives -3 / 4 = 0, which would look inside.
    return globalX >= windowX && globalY >= windowY && *x < width_ && *y < height_;
  }

  FlatgdiViewerOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

struct ProgramRun {
  FlatgdiViewerProgram program;
  void* context;
  int result = 0;
  std::atomic<bool> done{false};
};

void RunProgram(ProgramRun* run) {
  run->result = run->program(run->context);
  run->done = true;
}

// Shows the screen until the program has returned and the hold is over, or
// the window is closed. A hold of -1 lasts until the user closes the window.
void ShowWhileRunning(ViewerWindow& window, int holdMilliseconds, const ProgramRun& run) {
  ScreenSnapshot screen;
  Uint32 doneAt = 0;
  for (bool closed = false; !closed;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) closed = true;
    }
    TakeScreenSnapshot(&screen);
    window.Show(screen);
    if (run.done) {
      if (doneAt == 0) doneAt = SDL_GetTicks() | 1;
      const int held = static_cast<int>(SDL_GetTicks() - doneAt);
      if (holdMilliseconds >= 0 && held >= holdMilliseconds) closed = true;
    }
    SDL_Delay(kFrameMilliseconds);
  }
}

// SDL's drivers that draw nowhere, which it ends up with when it finds no
// display.
bool DrawsNowhere(const char* driver) {
  return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

// A driver that draws nowhere counts as a display only when the user asked
// for it by name.
bool DisplayAvailable() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (!DrawsNowhere(driver)) return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && SDL_strcasecmp(asked, driver) == 0;
}

}  // namespace

int FlatgdiRunInViewer(const FlatgdiViewerOptions* given, FlatgdiViewerProgram program, void* context) {
  FlatgdiViewerOptions options;
  FlatgdiViewerDefaults(&options);
  if (given != nullptr) options = *given;
  if (options.title == nullptr) options.title = "flatgdi";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "viewer: no display is available (%s)\n", SDL_GetError());
    return FLATGDI_VIEWER_UNAVAILABLE;
  }
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "viewer: no display is available (SDL fell back to its \"%s\" driver); "
                 "set SDL_VIDEODRIVER=%s to run without one on purpose\n",
                 SDL_GetCurrentVideoDriver(), SDL_GetCurrentVideoDriver());
    SDL_Quit();
    return FLATGDI_VIEWER_UNAVAILABLE;
  }
  // With nothing to see, no one could close the window.
  const int hold = options.holdMilliseconds < 0 && DrawsNowhere(SDL_GetCurrentVideoDriver())
                       ? 0
                       : options.holdMilliseconds;
  ProgramRun run{program, context};
  {
    ScreenSnapshot first;
    TakeScreenSnapshot(&first);
    ViewerWindow window(options);
    if (!window.Open(first)) {
      std::fprintf(stderr, "viewer: cannot open a window (%s)\n", SDL_GetError());
      run.result = FLATGDI_VIEWER_UNAVAILABLE;
    } else {
      std::thread drawing(RunProgram, &run);
      ShowWhileRunning(window, hold, run);
      drawing.join();
    }
  }
  SDL_Quit();
  return run.result;
}
