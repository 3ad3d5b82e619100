// Pictures of colours spread over the whole cube, copied into an 8-bit
// bitmap whose table is fuzzed: every index written must be the nearest
// entry (the least sum of channel differences, the lowest index on ties).
// Enough passes use up the nearest maps' built blocks, answer colours singly
// and then give the blocks up and build them anew; a table changed between
// passes makes the maps start over.
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr uint32_t kPixels = kWidth * kHeight;
// A pass of kPixels colours builds some thousands of blocks; this many use
// them all up and answer colours singly until building them anew is cheaper.
constexpr uint32_t kLongRun = 48;

struct Random {
  uint32_t state;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

struct Dib {
  HDC dc = nullptr;
  uint8_t* bits = nullptr;
};

Dib NewDib(HDC screen, uint16_t bitCount, const uint32_t* table, uint32_t entries) {
  DibInfo info{};
  info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, bitCount, BI_RGB, 0, 0, 0, entries, 0};
  if (table != nullptr) std::memcpy(info.table, table, 4 * entries);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(screen);
  if (bitmap == nullptr || dc == nullptr || SelectObject(dc, bitmap) == nullptr) __builtin_trap();
  return Dib{dc, static_cast<uint8_t*>(bits)};
}

// The table's channels apart, so that the reference search stays cheap
// beside the sanitizers.
struct Channels {
  int red[256], green[256], blue[256];
  uint32_t entries;
};

Channels ChannelsOf(const uint32_t* table, uint32_t entries) {
  Channels c;
  c.entries = entries;
  for (uint32_t i = 0; i < entries; ++i) {
    c.red[i] = static_cast<int>((table[i] >> 16) & 0xFFu);
    c.green[i] = static_cast<int>((table[i] >> 8) & 0xFFu);
    c.blue[i] = static_cast<int>(table[i] & 0xFFu);
  }
  return c;
}

inline int Abs(int v) { return v < 0 ? -v : v; }

// Kept out of the coverage feedback: its comparisons say nothing about the
// library, and tracing them would cost most of the run.
__attribute__((no_sanitize("coverage"))) uint32_t NearestIndex(const Channels& c, uint32_t colour) {
  const int r = static_cast<int>((colour >> 16) & 0xFFu), g = static_cast<int>((colour >> 8) & 0xFFu),
            b = static_cast<int>(colour & 0xFFu);
  uint32_t best = 0;
  int bestDistance = 1 << 30;
  for (uint32_t i = 0; i < c.entries; ++i) {
    const int d = Abs(c.red[i] - r) + Abs(c.green[i] - g) + Abs(c.blue[i] - b);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// Source colours, as 0x00RRGGBB: from the input while it lasts, spread at
// random over the cube after that.
void PaintSource(FuzzInput& in, Random& random, uint16_t bitCount, uint8_t* bits, uint32_t* colours) {
  const uint32_t bytes = bitCount / 8;
  for (uint32_t i = 0; i < kPixels; ++i) {
    colours[i] = (in.Empty() ? random.Next() : in.Word()) & 0x00FFFFFFu;
    std::memcpy(bits + i * bytes, &colours[i], bytes);
  }
}

void CheckTarget(const uint32_t* table, uint32_t entries, const uint32_t* colours, const uint8_t* indexes) {
  const Channels channels = ChannelsOf(table, entries);
  for (uint32_t i = 0; i < kPixels; ++i) {
    if (indexes[i] != NearestIndex(channels, colours[i])) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  SetFuzzDisplay(32, 40, 24);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  Random random{in.Word() | 1u};
  const uint32_t entries = 17 + in.Below(240);
  const uint8_t mode = in.Byte();
  const uint32_t passes = mode == 0xB1 ? kLongRun : 1 + mode % 3;
  const uint16_t sourceBits = in.Byte() % 2 ? 24 : 32;
  uint32_t table[256];
  for (uint32_t i = 0; i < entries; ++i) table[i] = (in.Byte() % 4 == 3 ? in.Word() : random.Next()) & 0x00FFFFFFu;
  const Dib target = NewDib(screen, 8, table, entries);
  const Dib source = NewDib(screen, sourceBits, nullptr, 0);
  static uint32_t colours[kPixels];
  for (uint32_t pass = 0; pass < passes; ++pass) {
    if (in.Byte() % 8 == 7) {
      const uint32_t changed = in.Below(entries);
      table[changed] = in.Word() & 0x00FFFFFFu;
      SetDIBColorTable(target.dc, changed, 1, reinterpret_cast<const RGBQUAD*>(&table[changed]));
    }
    PaintSource(in, random, sourceBits, source.bits, colours);
    if (!BitBlt(target.dc, 0, 0, kWidth, kHeight, source.dc, 0, 0, SRCCOPY)) __builtin_trap();
    if (pass == 0 || pass + 1 == passes) CheckTarget(table, entries, colours, target.bits);
  }
  DeleteDC(target.dc);
  DeleteDC(source.dc);
  DeleteDC(screen);
  RestartModule();
  return 0;
}
