// The live viewer: a window that shows the simulated screen while a GDI
// program draws on it in the same process.
#pragma once

struct ViewerOptions {
  const char* title = "flatgdi";
  int scale = 1;  // window pixels per screen pixel, 1 to 8
  // How long the window stays after the program returns: 0 closes it at
  // once, a negative value keeps it until the user closes it.
  int holdMilliseconds = -1;
  // Where to place the mouse pointer when the window opens, in screen
  // pixels; a negative x leaves it where it is.
  int pointerX = -1;
  int pointerY = -1;
};

typedef int (*ViewerProgram)(void* context);

// What RunInViewer returns, without running the program, when there is no
// window to show it in.
constexpr int kViewerUnavailable = 1;

// Runs program(context) on a thread of its own while this thread shows the
// screen, refreshed about 60 times a second: palette modes through the
// hardware palette, the mouse pointer drawn where the mouse is while the
// mouse driver shows it. Returns the program's result once it has returned
// and the window has closed. Without a display it says so on stderr and
// returns kViewerUnavailable, unless SDL_VIDEODRIVER asks for SDL's
// off-screen ("offscreen") or "dummy" driver by name, which then runs it as
// usual with nothing to see.
int RunInViewer(const ViewerOptions& options, ViewerProgram program, void* context);
