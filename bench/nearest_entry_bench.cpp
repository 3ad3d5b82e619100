// The nearest-entry search of a 256-entry table, once per colour: the
// module's own choice (through GetNearestPaletteIndex), its plain and SSE2
// forms, and SDL2's nearest-colour mapping onto an 8-bit palette format.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/reporting.h"
#include "exports/gdi32.h"
#include "palette/search/nearest_entry_forms.h"
#include "raster/formats/chosen_forms.h"

namespace {

// Times finding the closest of 256 table entries for 4096 fixed pseudo-random colours, through
// four routes. Each benchmark function prepares the same table in the form its route wants, then
// hands RunSearch a callable that takes one colour and returns an index. RunSearch owns the timed
// loop and the item count, so setup stays outside the measurement.
constexpr int kColours = 4096;

// The mask clears the top byte, leaving a plain 24-bit colour with red lowest. The output of
// mt19937 for a given seed is fixed by the standard, so runs compare like with like.
std::vector<uint32_t> RandomWords(uint32_t seed, int count) {
  std::mt19937 random(seed);
  std::vector<uint32_t> words(count);
  for (uint32_t& w : words) w = random() & 0x00FFFFFFu;
  return words;
}

const std::vector<uint32_t>& Table() {
  static const std::vector<uint32_t> table = RandomWords(5, 256);
  return table;
}

// Seeded differently from the table, so the queries are not simply the table's own entries.
const std::vector<uint32_t>& Colours() {
  static const std::vector<uint32_t> colours = RandomWords(7, kColours);
  return colours;
}

// The indexes are summed and the sum handed to DoNotOptimize, so the searches cannot be removed as
// unused; unsigned wrap-around is harmless there. Items are iterations times 4096.
template <typename Search>
void RunSearch(benchmark::State& state, Search search) {
  uint32_t sum = 0;
  for (auto _ : state) {
    for (uint32_t c : Colours()) sum += search(c);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(int64_t(state.iterations()) * kColours);
}

void NearestFlatgdi(benchmark::State& state) {
  // LOGPALETTE has a 4-byte header followed by 4 bytes per entry, 1028 bytes here; the struct
  // itself declares room for just one entry.
  std::vector<uint8_t> block(4 + 4 * 256);
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  // A little-endian word 0x00BBGGRR has the byte layout of a PALETTEENTRY: red, green, blue, then
  // flags, which the mask in RandomWords left zero.
  std::memcpy(lp->palPalEntry, Table().data(), 4 * 256);
  HPALETTE palette = CreatePalette(lp);
  RunSearch(state, [palette](uint32_t c) { return GetNearestPaletteIndex(palette, c); });
}

void NearestPlain(benchmark::State& state) {
  RunSearch(state, [](uint32_t c) { return NearestColourTableIndexPlain(c, Table().data(), 256); });
}

void NearestSse2(benchmark::State& state) {
  RunSearch(state, [](uint32_t c) { return Sse2NearestSearch(c, Table().data(), 256); });
}

void NearestSdl2(benchmark::State& state) {
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_INDEX8);
  SDL_Palette* palette = SDL_AllocPalette(256);
  std::vector<SDL_Color> colours(256);
  for (int i = 0; i < 256; ++i) {
    const uint32_t w = Table()[i];
    // Splits the word with red lowest, as the lambda below does with each query; both must use the
    // same order or SDL would search for swapped colours.
    colours[i] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), 0xFF};
  }
  SDL_SetPaletteColors(palette, colours.data(), 0, 256);
  // SDL_MapRGB returns an index only through the format's palette, so it is attached before the
  // search. The format holds its own reference, which is why the palette may be freed first below.
  SDL_SetPixelFormatPalette(format, palette);
  RunSearch(state, [format](uint32_t c) {
    return SDL_MapRGB(format, uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16));
  });
  SDL_FreePalette(palette);
  SDL_FreeFormat(format);
}

// The part before the slash is the shared workload and the part after it names the route. The
// extra statistic is computed over repetitions.
BENCHMARK(NearestFlatgdi)->Name("nearest_index_256/flatgdi")->ComputeStatistics("min", Minimum);
BENCHMARK(NearestPlain)->Name("nearest_index_256/flatgdi_plain")->ComputeStatistics("min", Minimum);
BENCHMARK(NearestSse2)->Name("nearest_index_256/flatgdi_sse2")->ComputeStatistics("min", Minimum);
BENCHMARK(NearestSdl2)->Name("nearest_index_256/sdl2")->ComputeStatistics("min", Minimum);

}  // namespace
