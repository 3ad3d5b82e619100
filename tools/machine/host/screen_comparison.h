// A screen of the host build against QEMU's capture of the machine's screen
// in the same mode. Channels are compared at the width the mode keeps: the
// DAC's width in palette modes, 5 or 6 bits at 15 and 16 bits per pixel, 8
// at 24 and 32; QEMU widens them to 8 bits, keeping their top bits.
#pragma once

#include <cstdint>
#include <string>

#include "tools/machine/host/machine_log.h"
#include "tools/machine/host/ppm_image.h"

struct ScreenDifference {
  uint64_t pixels = 0;  // captured pixels that differ
  uint32_t firstX = 0, firstY = 0;
  uint32_t hostRgb = 0, machineRgb = 0;  // at the first, 0xRRGGBB
  uint32_t hostValue = 0;                // the host's stored pixel there
};

// The host's current screen (the simulated LFBDRV's) against `captured`;
// false with *problem set when they cannot be compared at all.
bool CompareWithHostScreen(const MachineScreen& screen, const PpmImage& captured, ScreenDifference* difference,
                           std::string* problem);
