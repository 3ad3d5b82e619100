// The display state shared by the driver functions, the control interface
// and the screen capture.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/host/lfbdrv/lfbdrv_control.h"

struct FrameBuffer {
  std::unique_ptr<uint8_t[]> storage;  // guard, frame buffer, guard
  uint32_t size;                       // without the guards
  uint8_t* base() const { return storage.get() + kLfbGuardBytes; }
};

struct DisplayState {
  std::mutex lock;
  LfbMode mode;
  uint32_t pitch;
  LONG displayStart;
  bool failModeInfo;
  bool mousePresent;
  FrameBuffer* frameBuffer;
  std::vector<std::unique_ptr<FrameBuffer>> frameBuffers;  // current one last
  PALETTEENTRY palette[256];
  std::vector<LfbPaletteCall> paletteLog;
  LfbCallCounts counts;
};

// Created with the default mode on first use and never destroyed, since the
// library's detach may run after static destructors.
DisplayState& Display();
