/*
 * Fills the caller's viewer options with defaults; null is ignored.
 */
#include "include/flatgdi/viewer.h"

void FlatgdiViewerDefaults(FlatgdiViewerOptions* options) {
  if (options == nullptr) return;
  *options = FlatgdiViewerOptions{"flatgdi", 1, -1, -1, -1};
}
