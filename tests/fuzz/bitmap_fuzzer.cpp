// Bitmaps and DIBs from fuzzed headers, colour tables, sizes, start rows,
// line counts and colour-table indexes, moved to and from buffers of exactly
// the size a caller of those numbers owns.
#include <algorithm>

#include "tests/fuzz/fuzz_input.h"

namespace {

// Bitmaps a program could not have memory for are not asked for; sizes
// past 32 bits still are, as they must be refused. Rows are counted both
// unpadded and padded to 4 bytes, so that the answer holds for every row
// rounding.
bool ReasonableSize(int64_t width, int64_t height, uint32_t bitCount) {
  const uint64_t w = width < 0 ? -width : width;
  const uint64_t h = height < 0 ? -height : height;
  const uint64_t pixelBits = bitCount == 0 ? 32 : (bitCount == 15 ? 16 : bitCount);
  const uint64_t least = (w * pixelBits + 7) / 8 * h;
  const uint64_t most = (w * pixelBits + 31) / 32 * 4 * h;
  return most <= (64u << 20) || least > (uint64_t{1} << 32);
}

// Entries of the colour table (or masks) that follow a header, as the
// header declares them: what a caller passing that header holds.
uint64_t DeclaredEntries(const BITMAPINFOHEADER& h) {
  if (h.biClrUsed != 0) return h.biClrUsed;
  switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 24: return 0;
    default: return h.biCompression == BI_BITFIELDS ? 3 : 0;
  }
}

// A BITMAPINFO as a caller would pass it: the header, then exactly the
// table it declares, filled from the input. Empty when the declared table
// is more than a program would hold.
std::vector<uint8_t> FuzzedInfo(FuzzInput& in) {
  BITMAPINFOHEADER header{};
  header.biSize = 40 + 4 * (in.Byte() % 4 == 0 ? in.Byte() % 22 : 0);
  header.biWidth = in.Count();
  header.biHeight = in.Count();
  header.biPlanes = static_cast<WORD>(in.Byte() % 8 == 0 ? in.Byte() : 1);
  header.biBitCount = static_cast<WORD>(in.Byte() % 8 == 0 ? in.Byte() : kBitmapDepths[in.Below(7)]);
  header.biCompression = in.Byte() % 4 == 0 ? in.Byte() % 5 : 0;
  header.biClrUsed = in.Byte() % 4 == 0 ? static_cast<DWORD>(in.Count()) : 0;
  const uint64_t entries = DeclaredEntries(header);
  if (entries > 65536) return {};
  std::vector<uint8_t> info(header.biSize + 4 * entries, 0);
  std::memcpy(info.data(), &header, sizeof(header));
  const std::vector<uint8_t> table = in.Bytes(4u * in.Byte());
  if (!table.empty()) {
    std::memcpy(info.data() + header.biSize, table.data(), std::min(table.size(), info.size() - header.biSize));
  }
  return info;
}

HBITMAP MakeBitmap(FuzzInput& in, HDC memory, std::vector<uint8_t>* infoOut) {
  *infoOut = FuzzedInfo(in);
  if (infoOut->empty()) return nullptr;
  auto* info = reinterpret_cast<BITMAPINFO*>(infoOut->data());
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!ReasonableSize(h.biWidth, h.biHeight, h.biBitCount)) return nullptr;
  switch (in.Byte() % 4) {
    case 0: {
      void* bits = nullptr;
      return CreateDIBSection(memory, info, in.Byte() % 3, &bits, nullptr, 0);
    }
    case 1: {
      const uint32_t pixelBits = h.biBitCount == 15 ? 16 : h.biBitCount;  // two bytes a 15-bit pixel
      const uint64_t rowBytes = (uint64_t{static_cast<uint32_t>(h.biWidth)} * pixelBits + 31) / 32 * 4;
      const uint64_t imageBytes = rowBytes * (h.biHeight < 0 ? -int64_t{h.biHeight} : h.biHeight);
      const bool init = in.Byte() % 2 != 0 && imageBytes <= (64u << 20);
      CallerBuffer initial(init ? imageBytes : 0, 0x5A);
      return CreateDIBitmap(memory, &info->bmiHeader, init ? 4u : 0u, init ? initial.data() : nullptr, info, 0);
    }
    case 2: {
      const int32_t width = in.Count() % 4096;
      const int32_t height = in.Count() % 4096;
      const UINT bitCount = in.Byte() % 8 == 0 ? in.Byte() : kBitmapDepths[in.Below(7)];
      if (!ReasonableSize(width, height, bitCount)) return nullptr;
      return CreateBitmap(width, height, in.Byte() % 4 == 0 ? in.Byte() : 1, bitCount, nullptr);
    }
    default: {
      const int32_t width = in.Count() % 4096;
      const int32_t height = in.Count() % 4096;
      if (!ReasonableSize(width, height, 32)) return nullptr;
      return CreateCompatibleBitmap(memory, width, height);
    }
  }
}

// Rows of the bitmap's own row size that `first` and `rows` reach.
size_t RowsBytes(HBITMAP bitmap, uint32_t first, uint32_t rows) {
  BITMAP b{};
  if (GetObjectA(bitmap, sizeof(b), &b) != sizeof(b)) return 0;
  const uint64_t total = b.bmHeight < 0 ? -int64_t{b.bmHeight} : b.bmHeight;
  if (first >= total) return 0;
  const uint64_t reached = rows < total - first ? rows : total - first;
  const uint64_t rowSize = (uint64_t{static_cast<uint32_t>(b.bmWidth)} * (b.bmBitsPixel == 15 ? 16 : b.bmBitsPixel) + 7) / 8;
  return static_cast<size_t>(reached * rowSize);
}

uint32_t RoomFor(uint32_t bitCount) {
  if (bitCount <= 8) return 1u << bitCount;
  return bitCount == 16 || bitCount == 32 ? 3u : 0u;
}

void Exercise(FuzzInput& in, HDC display, HDC memory, HBITMAP bitmap) {
  HGDIOBJ old = SelectObject(memory, bitmap);
  for (int step = 0; step < 8 && !in.Empty(); ++step) {
    switch (in.Byte() % 9) {
      case 0:
      case 1: {
        const uint32_t first = static_cast<uint32_t>(in.Count());
        const uint32_t rows = static_cast<uint32_t>(in.Count());
        const size_t bytes = RowsBytes(bitmap, first, rows);
        if (bytes > (16u << 20)) break;
        CallerBuffer buffer(bytes, 0x33);
        if (step % 2) {
          GetDIBits(memory, bitmap, first, rows, buffer.data(), nullptr, 0);
        } else {
          SetDIBits(memory, bitmap, first, rows, buffer.data(), nullptr, 0);
        }
        break;
      }
      case 2: {
        const uint32_t bitCount = in.Byte() % 40;
        const uint32_t size = 40 + 4 * (in.Byte() % 4);
        CallerBuffer info(size + 4 * RoomFor(bitCount));
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        header->biSize = size;
        header->biBitCount = static_cast<WORD>(bitCount);
        GetDIBits(memory, bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), 0);
        break;
      }
      case 3:
      case 4: {
        const int32_t size = in.Count() % (4 << 20);
        CallerBuffer buffer(size > 0 ? size : 0, 0x44);
        // The size SetBitmapBits takes is unsigned: a caller owns all it says.
        if (step % 2) {
          GetBitmapBits(bitmap, size, buffer.data());
        } else if (size >= 0) {
          SetBitmapBits(bitmap, static_cast<DWORD>(size), buffer.data());
        }
        break;
      }
      case 5:
      case 6: {
        const UINT first = static_cast<UINT>(in.Count());
        const UINT count = static_cast<UINT>(in.Count()) % 1024;
        CallerBuffer table(4 * count, 0x55);
        if (step % 2) {
          GetDIBColorTable(memory, first, count, reinterpret_cast<RGBQUAD*>(table.data()));
        } else {
          SetDIBColorTable(memory, first, count, reinterpret_cast<RGBQUAD*>(table.data()));
        }
        break;
      }
      case 7: {
        const int sizes[] = {0, 1, 23, 24, 25, 83, 84, 85, -1, 4096};
        const int size = sizes[in.Below(10)];
        CallerBuffer buffer(size > 0 ? size : 0);
        GetObjectA(bitmap, size, in.Byte() % 4 == 0 ? nullptr : buffer.data());
        break;
      }
      default:
        BitBlt(display, in.Coordinate(), in.Coordinate(), in.Count(), in.Count(), memory,
               in.Coordinate(), in.Coordinate(), SRCCOPY);
        BitBlt(memory, in.Coordinate(), in.Coordinate(), in.Count(), in.Count(), display,
               in.Coordinate(), in.Coordinate(), SRCCOPY);
        GetPixel(memory, in.Coordinate(), in.Coordinate());
        SetPixel(memory, in.Coordinate(), in.Coordinate(), in.Word());
        break;
    }
  }
  if (old != nullptr) SelectObject(memory, old);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  SetFuzzDisplay(kDisplayDepths[in.Below(5)], 40, 24);
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(display);
  for (int n = 0; n < 3 && !in.Empty(); ++n) {
    std::vector<uint8_t> info;
    HBITMAP bitmap = MakeBitmap(in, memory, &info);
    if (bitmap == nullptr) continue;
    Exercise(in, display, memory, bitmap);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  DeleteDC(display);
  RestartModule();
  return 0;
}
