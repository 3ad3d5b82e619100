// FlatgdiRunInViewer of a build made without SDL2.
#include <cstdio>

#include "include/flatgdi/viewer.h"

// Ignores its arguments and never calls the program; the caller gets the reason on stderr and the
// unavailable code.
int FlatgdiRunInViewer(const FlatgdiViewerOptions*, FlatgdiViewerProgram, void*) {
  std::fprintf(stderr,
               "viewer: this build has no live viewer: SDL2 was missing when it was configured "
               "(scripts/setup.sh viewer installs it; then configure again)\n");
  return FLATGDI_VIEWER_UNAVAILABLE;
}
