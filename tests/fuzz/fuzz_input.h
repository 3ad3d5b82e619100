// What the fuzz targets share: numbers taken from the input one by one
// (zeros once it is used up), and a fresh module over a simulated display
// for every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "exports/gdi32.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "platform/kernel32.h"
#include "runtime/module_entry.h"

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return used_ >= size_; }
  uint8_t Byte() { return used_ < size_ ? data_[used_++] : 0; }
  uint32_t Word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
  }
  // 0 ... count - 1.
  uint32_t Below(uint32_t count) { return count == 0 ? 0 : Word() % count; }
  // Mostly near the surfaces, sometimes anywhere in the int range and at its ends.
  int32_t Coordinate() {
    switch (Byte() % 8) {
      case 0: return static_cast<int32_t>(Word());
      case 1: return INT32_MIN + static_cast<int32_t>(Byte());
      case 2: return INT32_MAX - static_cast<int32_t>(Byte());
      default: return static_cast<int32_t>(Byte()) - 64;
    }
  }
  // A count or size: mostly small, sometimes negative or huge.
  int32_t Count() {
    switch (Byte() % 8) {
      case 0: return static_cast<int32_t>(Word());
      case 1: return -static_cast<int32_t>(Byte());
      default: return static_cast<int32_t>(Byte());
    }
  }
  // The rest of the input, at most `most` bytes.
  std::vector<uint8_t> Bytes(size_t most) {
    const size_t n = size_ - used_ < most ? size_ - used_ : most;
    std::vector<uint8_t> out(data_ + used_, data_ + used_ + n);
    used_ += n;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t used_ = 0;
};

// A BITMAPINFO with room for a full 256-entry table after its header.
struct DibInfo {
  BITMAPINFOHEADER header;
  uint32_t table[256];
};

constexpr uint8_t kDisplayDepths[] = {8, 15, 16, 24, 32};
constexpr uint8_t kBitmapDepths[] = {1, 4, 8, 15, 16, 24, 32};

// A display mode of this depth and size, one mode number for each, set
// only when it is not the current one: every mode set keeps its frame
// buffer for the rest of the process.
inline void SetFuzzDisplay(uint8_t bitsPerPixel, uint16_t width, uint16_t height) {
  // Held for the process, so that the module's own load and free at every
  // restart only count references instead of mapping the library anew.
  static HMODULE heldDisplayLibrary = LoadLibraryA("LFBDRV");
  (void)heldDisplayLibrary;
  const uint16_t number = static_cast<uint16_t>(0x4000 + ((bitsPerPixel * 64 + width) * 64 + height));
  if (LfbCurrentMode().number == number) return;
  LfbMode mode{number, width, height, bitsPerPixel, 0, kLfbGraphicsAttributes, 8, 16};
  LfbSetMode(mode);
}

// Every record goes with the private heap, and with them every pointer into
// the frame buffers of earlier modes; the next input starts afresh.
inline void RestartModule() {
  GdiEntry(nullptr, kProcessDetach, nullptr);
  GdiEntry(nullptr, kProcessAttach, nullptr);
  LfbReleaseEarlierFrameBuffers();
  LfbClearPaletteLog();
}

// A heap block of exactly `size` bytes holding `fill`, so that the
// sanitizers see any access past what a caller of that size owns.
class CallerBuffer {
 public:
  explicit CallerBuffer(size_t size, uint8_t fill = 0)
      : bytes_(static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size))) {
    std::memset(bytes_, fill, size == 0 ? 1 : size);
  }
  ~CallerBuffer() { std::free(bytes_); }
  CallerBuffer(const CallerBuffer&) = delete;
  CallerBuffer& operator=(const CallerBuffer&) = delete;
  uint8_t* data() { return bytes_; }

 private:
  uint8_t* bytes_;
};
