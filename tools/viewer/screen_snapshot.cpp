/*
 * Captures the simulated screen once and repacks its three-byte pixels into one 32-bit word each,
 * resizing the caller's vector to fit.
 */
#include "tools/viewer/screen_snapshot.h"

#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"

void TakeScreenSnapshot(ScreenSnapshot* snapshot) {
  const LfbScreenImage screen = LfbCaptureScreen();
  snapshot->width = static_cast<int>(screen.width);
  snapshot->height = static_cast<int>(screen.height);
  snapshot->pixels.resize(static_cast<size_t>(screen.width) * screen.height);
  for (size_t i = 0; i < snapshot->pixels.size(); ++i) {
    const uint8_t* rgb = &screen.rgb[3 * i];
    snapshot->pixels[i] = static_cast<uint32_t>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
  }
  // Only a visibility of exactly 0 counts as shown, and only with a mouse present.
  snapshot->pointerShown = LfbMousePresent() && HostGetMouseState().visibility == 0;
}
