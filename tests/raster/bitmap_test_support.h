// Caller buffers with guard bytes around them, and views of a bitmap's
// record for the bitmap tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "dc/records/bitmap_object.h"

// Keeps a test's payload between two runs of guard bytes, so that data() can be handed out and
// GuardsIntact() asked later whether anything was written beside it. The free functions read the
// header, pixels, row stride and colour table behind an HBITMAP. MakeDibInfo fills an uncompressed
// description, which AsInfo passes on as a BITMAPINFO without copying it.
class GuardedBuffer {
 public:
  static constexpr size_t kGuard = 64;
  static constexpr uint8_t kPattern = 0xA5;

  explicit GuardedBuffer(size_t size, uint8_t fill = 0)
      : bytes_(size + 2 * kGuard, kPattern), size_(size) {
    std::memset(data(), fill, size);
  }
  uint8_t* data() { return bytes_.data() + kGuard; }
  size_t size() const { return size_; }
  bool GuardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i) {
      // The second guard starts at kGuard + size_, so the first byte past the payload is its byte
      // 0.
      if (bytes_[i] != kPattern || bytes_[kGuard + size_ + i] != kPattern) return false;
    }
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t size_;
};

inline const BITMAPINFOHEADER& HeaderOf(HBITMAP bitmap) { return BitmapHeader(AsBitmap(bitmap)); }
inline uint8_t* BitsOf(HBITMAP bitmap) { return BitmapBits(AsBitmap(bitmap)); }
inline uint32_t StrideOf(HBITMAP bitmap) { return BitmapRowStride(AsBitmap(bitmap)); }

inline uint32_t TableEntry(HBITMAP bitmap, uint32_t index) {
  uint32_t word;
  // Copied as bytes, so the table need not be aligned for a uint32_t.
  std::memcpy(&word, BitmapColourTable(AsBitmap(bitmap)) + 4 * index, 4);
  return word;
}

// A BITMAPINFO with room for 256 table entries after a 40-byte header.
struct DibInfo {
  BITMAPINFOHEADER header;
  uint32_t table[256];
};

inline DibInfo MakeDibInfo(int32_t width, int32_t height, uint16_t bitCount, uint32_t clrUsed = 0) {
  DibInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = bitCount;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = clrUsed;
  // A grey ramp: entry 128 becomes 0x00808080.
  for (uint32_t i = 0; i < 256; ++i) info.table[i] = 0x00010101u * i;
  return info;
}

inline BITMAPINFO* AsInfo(DibInfo& info) { return reinterpret_cast<BITMAPINFO*>(&info); }
