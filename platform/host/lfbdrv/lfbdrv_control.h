// Control interface of the simulated display-mode library LFBDRV, for the
// programs that host it. Every LFBDRV variant serves the same display state,
// so a test reaches it whichever variant the library loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

struct LfbMode {
  uint16_t number;
  uint16_t width;
  uint16_t height;
  uint8_t bitsPerPixel;       // 8, 15, 16, 24 or 32
  uint16_t bytesPerScanLine;  // 0: the packed width, rounded up to 4 bytes
  uint16_t modeAttributes;
  uint8_t xCharSize;
  uint8_t yCharSize;
};

// Supported, colour, graphics, linear frame buffer.
constexpr uint16_t kLfbGraphicsAttributes = 0x009B;
constexpr LfbMode kLfbDefaultMode = {0x101, 640, 480, 8, 640, kLfbGraphicsAttributes, 8, 16};

// Bytes of guard pattern before and after every frame buffer.
constexpr uint32_t kLfbGuardBytes = 4096;
constexpr uint8_t kLfbGuardPattern = 0xA5;

// Makes `mode` current with a fresh, zeroed frame buffer that has room for
// `height` more scan lines of display-start moves, resets the display
// start to 0 and, as a BIOS mode set does, reloads the hardware palette
// (with black). Frame buffers of earlier modes stay allocated, so a surface
// that still points at one never reaches freed memory. False, changing
// nothing, for an unsupported depth, a pitch too small for the width or a
// frame buffer there is no memory for; `problem`, when given, then says which.
struct LfbModeProblem {
  bool outOfMemory;
  std::string text;
};
bool LfbSetMode(const LfbMode& mode, LfbModeProblem* problem = nullptr);
// Frees the frame buffers of earlier modes, for a host that knows nothing
// points into them any more (a fuzzer between inputs, after the last detach).
void LfbReleaseEarlierFrameBuffers();
LfbMode LfbCurrentMode();
// Bytes per scan line of the current mode (the default filled in).
uint32_t LfbPitch();

// What "GetVesaDisplayStart" reports: -1, or 0 up to the current height.
bool LfbSetDisplayStart(LONG firstLine);
LONG LfbDisplayStart();

// "GetVesaModeInfo" fails while set.
void LfbFailModeInfo(bool fail);
// The low byte "VesaMouseInit" returns: 1 when a mouse is present.
void LfbSetMousePresent(bool present);
bool LfbMousePresent();

// The frame buffer as PhysBasePtr gives it, its size without the guards,
// and the first byte on display.
uint8_t* LfbFrameBuffer();
uint32_t LfbFrameBufferSize();
uint8_t* LfbVisibleScreen();
// Whether both guard areas of the current frame buffer still hold the pattern.
bool LfbGuardBytesIntact();

// The 256 hardware palette registers: red, green, blue, flags.
PALETTEENTRY* LfbHardwarePalette();

struct LfbPaletteCall {
  bool isSet;  // "SetVesaPaletteEntries", else "GetVesaPaletteEntries"
  uint32_t first;
  uint32_t count;
  std::vector<PALETTEENTRY> entries;  // loaded, or handed back
};
const std::vector<LfbPaletteCall>& LfbPaletteLog();
void LfbClearPaletteLog();

struct LfbCallCounts {
  uint32_t mouseInit;
  uint32_t getMode;
  uint32_t getModeInfo;
  uint32_t setPalette;
  uint32_t getPalette;
  uint32_t getDisplayStart;
};
LfbCallCounts LfbGetCallCounts();

// The visible screen as three bytes (red, green, blue) a pixel, rows from the
// top, taken in one piece even while another thread changes the mode;
// palette modes go through the hardware palette, 15- and 16-bit fields are
// widened by repeating their top bits.
struct LfbScreenImage {
  uint32_t width;
  uint32_t height;
  std::vector<uint8_t> rgb;
};
LfbScreenImage LfbCaptureScreen();

// Writes the visible screen, as LfbCaptureScreen gives it, as a PNG.
bool LfbSavePng(const char* path);

// Back to the default mode, a cleared palette and log, a mouse present, no
// injected failure.
void LfbReset();
