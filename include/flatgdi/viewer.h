/* The live viewer of the host build: a window that shows the simulated
 * screen while a GDI program draws on it in the same process. C99 or C++;
 * link with -lflatgdi_viewer (pkg-config flatgdi gives it). A build made
 * without SDL2 has the library too, answering FLATGDI_VIEWER_UNAVAILABLE. */
#ifndef FLATGDI_VIEWER_H
#define FLATGDI_VIEWER_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FlatgdiViewerOptions {
  const char* title;
  /* Window pixels per screen pixel, 1 to 8; others are taken as the
   * nearest of them. */
  int scale;
  /* How long the window stays after the program returns: 0 closes it at
   * once; a negative value keeps it until the user closes it, or closes it
   * at once when there is nothing to see (SDL's "offscreen" or "dummy"
   * driver), since no one could. */
  int holdMilliseconds;
  /* Where to place the mouse pointer when the window opens, in screen
   * pixels; a negative x leaves it where it is. */
  int pointerX;
  int pointerY;
} FlatgdiViewerOptions;

/* The defaults: title "flatgdi", scale 1, kept until closed, the pointer
 * left where it is. */
void FlatgdiViewerDefaults(FlatgdiViewerOptions* options);

typedef int (*FlatgdiViewerProgram)(void* context);

/* What FlatgdiRunInViewer returns, without running the program, when there
 * is no window to show it in. */
#define FLATGDI_VIEWER_UNAVAILABLE 1

/* Runs program(context) on a thread of its own while this thread shows the
 * screen, refreshed about 60 times a second: palette modes through the
 * hardware palette, the mouse pointer drawn where the mouse is while the
 * mouse driver shows it. Returns the program's result once it has returned
 * and the window has closed. Without a display it says so on stderr and
 * returns FLATGDI_VIEWER_UNAVAILABLE, unless SDL_VIDEODRIVER asks for SDL's
 * "offscreen" or "dummy" driver by name, which then runs it as usual with
 * nothing to see. Null options stand for the defaults. */
int FlatgdiRunInViewer(const FlatgdiViewerOptions* options, FlatgdiViewerProgram program,
                       void* context);

#ifdef __cplusplus
}
#endif

#endif /* FLATGDI_VIEWER_H */
