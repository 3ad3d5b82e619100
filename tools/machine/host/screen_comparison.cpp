/*
 * Compares a capture of the emulated PC's screen with the host's frame buffer. HostPixel decodes a
 * stored pixel into channels at the width the mode keeps, and the capture's 8-bit channels are cut
 * to that width before the test. The host has to be in the screen's mode already; a wrong mode or
 * size is reported as a problem, not as a difference. Differing pixels are counted, but just the
 * first is described.
 */
#include "tools/machine/host/screen_comparison.h"

#include "platform/host/lfbdrv/lfbdrv_control.h"

namespace {

struct Pixel {
  uint32_t channel[3];  // red, green, blue at their kept widths
  uint32_t bits[3];
};

Pixel HostPixel(const uint8_t* row, uint32_t x, const MachineScreen& screen, const PALETTEENTRY* palette) {
  switch (screen.bitsPerPixel) {
    case 8: {
      const PALETTEENTRY& e = palette[row[x]];
      // A 6-bit DAC drops the low 2 bits of a palette channel, so 0xFF becomes 63.
      const uint32_t drop = 8u - screen.dacBits;
      return Pixel{{uint32_t{e.peRed} >> drop, uint32_t{e.peGreen} >> drop, uint32_t{e.peBlue} >> drop},
                   {screen.dacBits, screen.dacBits, screen.dacBits}};
    }
    case 15: {
      const uint32_t v = row[x * 2] | row[x * 2 + 1] << 8;
      return Pixel{{(v >> 10) & 31u, (v >> 5) & 31u, v & 31u}, {5, 5, 5}};
    }
    case 16: {
      const uint32_t v = row[x * 2] | row[x * 2 + 1] << 8;
      return Pixel{{(v >> 11) & 31u, (v >> 5) & 63u, v & 31u}, {5, 6, 5}};
    }
    default: {
      // Bytes lie blue, green, red; at 32 bits the fourth is not read.
      const uint8_t* p = row + x * (screen.bitsPerPixel / 8u);
      return Pixel{{p[2], p[1], p[0]}, {8, 8, 8}};
    }
  }
}

uint32_t StoredValue(const uint8_t* row, uint32_t x, uint32_t bitsPerPixel) {
  // Rounds up so that 15 bits take 2 bytes.
  const uint32_t bytes = (bitsPerPixel + 7) / 8;
  uint32_t value = 0;
  for (uint32_t i = 0; i < bytes; ++i) value |= uint32_t{row[x * bytes + i]} << (8 * i);
  return value;
}

// A channel of `bits` widened to 8 by repeating its top bits, for reports.
uint32_t Widened(uint32_t value, uint32_t bits) {
  uint32_t wide = value << (8 - bits);
  // With 5 bits, 21 (10101) starts as 168, and 168 >> 5 adds 5 to give 173; full scale 31 gives
  // 255.
  for (uint32_t have = bits; have < 8; have += bits) wide |= wide >> have;
  return wide & 0xFFu;
}

}  // namespace

bool CompareWithHostScreen(const MachineScreen& screen, const PpmImage& captured, ScreenDifference* difference,
                           std::string* problem) {
  // A capture may be a whole multiple of the mode: 640 x 400 for 320 x 200 gives a scale of 2 each
  // way. One smaller than the mode gives 0 and is refused.
  const uint32_t scaleX = captured.width / screen.width, scaleY = captured.height / screen.height;
  if (scaleX == 0 || scaleY == 0 || captured.width % screen.width != 0 || captured.height % screen.height != 0) {
    *problem = "the capture is " + std::to_string(captured.width) + " x " + std::to_string(captured.height) +
               " pixels, the mode " + std::to_string(screen.width) + " x " + std::to_string(screen.height);
    return false;
  }
  const LfbMode mode = LfbCurrentMode();
  if (mode.width != screen.width || mode.height != screen.height || mode.bitsPerPixel != screen.bitsPerPixel) {
    *problem = "the host screen is not in the mode";
    return false;
  }
  const uint8_t* screenBytes = LfbVisibleScreen();
  const PALETTEENTRY* palette = LfbHardwarePalette();
  *difference = ScreenDifference{};
  for (uint32_t y = 0; y < captured.height; ++y) {
    const uint8_t* row = screenBytes + static_cast<size_t>(y / scaleY) * LfbPitch();
    const uint8_t* machine = captured.rgb.data() + static_cast<size_t>(y) * captured.width * 3;
    for (uint32_t x = 0; x < captured.width; ++x) {
      const Pixel host = HostPixel(row, x / scaleX, screen, palette);
      bool same = true;
      // Only the kept top bits count: with 5 of them, machine values 0x80 to 0x87 all match
      // channel 16.
      for (int c = 0; c < 3; ++c) same = same && uint32_t{machine[x * 3 + c]} >> (8 - host.bits[c]) == host.channel[c];
      if (same) continue;
      // This counts capture pixels, so at scale 2 one wrong host pixel can add 4; the position
      // recorded below is in mode pixels.
      if (difference->pixels++ != 0) continue;
      difference->firstX = x / scaleX;
      difference->firstY = y / scaleY;
      difference->hostValue = StoredValue(row, x / scaleX, screen.bitsPerPixel);
      difference->machineRgb = machine[x * 3] << 16 | machine[x * 3 + 1] << 8 | machine[x * 3 + 2];
      difference->hostRgb = Widened(host.channel[0], host.bits[0]) << 16 |
                            Widened(host.channel[1], host.bits[1]) << 8 | Widened(host.channel[2], host.bits[2]);
    }
  }
  return true;
}
