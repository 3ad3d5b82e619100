// RunInViewer of a build made without SDL2.
#include <cstdio>

#include "tools/viewer/viewer.h"

int RunInViewer(const ViewerOptions&, ViewerProgram, void*) {
  std::fprintf(stderr,
               "viewer: this build has no live viewer: SDL2 was missing when it was configured "
               "(scripts/setup.sh viewer installs it; then configure again)\n");
  return kViewerUnavailable;
}
