// Fills, copies, format conversions and single pixels: flatgdi and its peers
// (memset/memcpy, pixman, SDL2, Allegro 4) on the same surfaces, one run,
// then flatgdi's throughput as a ratio to each peer.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/allegro_peer.h"
#include "bench/reporting.h"
#include "bench/surfaces.h"
#include "dc/records/brush_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"

namespace {

// Registers timed fills, copies, depth conversions and single-pixel calls for flatgdi and the
// peers, then runs them from main. Runs of one workload share a name, with pixels and bytes per
// iteration passed along, which lets the reporter relate them. Each closure builds its own
// surfaces when it runs: GdiFrame, PeerFrame and AllegroFrame store the same generated content in
// three kinds of memory. Conversions to 8 bits are also checked against a plain search loop before
// timing.
struct Area {
  const char* name;
  int width;
  int height;
};

// The order matters: other functions take entry 0 as the whole frame and entry 1 as the smaller
// area.
constexpr Area kAreas[] = {{"1024x768", 1024, 768}, {"64x64", 64, 64}, {"16x16", 16, 16}};
// As a COLORREF this is red 0x12, green 0x34, blue 0x56; the same colour in RGBQUAD order is
// 0x00123456.
constexpr uint32_t kFillColour = 0x00563412;

// 15-bit pixels occupy two bytes, but 15 / 8 would give 1, hence the special case. A depth of 1
// would give 0; callers pass destination depths, which start at 8.
uint32_t StoredBytes(int depth) { return depth == 15 ? 2u : uint32_t(depth) / 8u; }

// A zero b means a single depth: 32 and 0 with 64x64 give fill32_64x64, while 8 and 16 give
// convert8_to_16_64x64. Peers must use the same string to be grouped as one workload.
std::string Name(const char* kind, int a, int b, const Area& area) {
  char text[64];
  if (b != 0) {
    std::snprintf(text, sizeof text, "%s%d_to_%d_%s", kind, a, b, area.name);
  } else {
    std::snprintf(text, sizeof text, "%s%d_%s", kind, a, area.name);
  }
  return text;
}

// A frame buffer for the peers that draw into memory they are given.
struct PeerFrame {
  // Declared before memory because members are initialised in declaration order and the size of
  // memory is computed from pitch.
  uint32_t pitch;
  PeerMemory memory;
  PeerFrame(int depth, Content content)
      : pitch(PitchFor(kFrameWidth, depth)),
        memory(size_t(pitch) * kFrameHeight + 64, kFrameWidth, kFrameHeight, depth) {
    std::vector<uint32_t> colours;
    FrameColours(content, &colours);
    StoreFrame(bits(), pitch, kFrameWidth, kFrameHeight, depth, colours);
  }
  uint8_t* bits() { return memory.data(); }
};

// The caller owns the surface and releases it with FreeGdiSurface.
GdiSurface GdiFrame(int depth, Content content) {
  GdiSurface s = MakeGdiSurface(kFrameWidth, kFrameHeight, depth);
  std::vector<uint32_t> colours;
  FrameColours(content, &colours);
  StoreFrame(s.bits, s.pitch, kFrameWidth, kFrameHeight, depth, colours);
  return s;
}

void* AllegroFrame(int depth, Content content) {
  void* bitmap = AllegroBitmap(kFrameWidth, kFrameHeight, depth);
  uint32_t pitch;
  // Allegro chooses its own row distance, so the content is stored with the pitch it reports, not
  // with PitchFor's. The caller frees the bitmap.
  uint8_t* rows = AllegroRows(bitmap, &pitch);
  std::vector<uint32_t> colours;
  FrameColours(content, &colours);
  StoreFrame(rows, pitch, kFrameWidth, kFrameHeight, depth, colours);
  return bitmap;
}

void AddFills() {
  for (int depth : {8, 16, 24, 32}) {
    for (const Area& area : kAreas) {
      const std::string w = Name("fill", depth, 0, area);
      const int cw = area.width, ch = area.height;
      // Bytes count the pixels written, without row padding: 64x64 at 24 bits is 4096 pixels and
      // 12288 bytes.
      const double pixels = double(cw) * ch, bytes = pixels * StoredBytes(depth);
      Add(w, "flatgdi", pixels, bytes, [=](benchmark::State& state) {
        GdiSurface s = MakeGdiSurface(kFrameWidth, kFrameHeight, depth);
        HBRUSH brush = CreateSolidBrush(kFillColour);
        HGDIOBJ kept = SelectObject(s.dc, brush);
        for (auto _ : state) {
          PatBlt(s.dc, 0, 0, cw, ch, PATCOPY);
          benchmark::ClobberMemory();
        }
        // The surface's original brush goes back before the surface is freed, so the DC no longer
        // holds the solid one.
        SelectObject(s.dc, kept);
        FreeGdiSurface(&s);
      });
      Add(w, "memset", pixels, bytes, [=](benchmark::State& state) {
        PeerFrame f(depth, Content::Noise);
        const uint32_t rowBytes = uint32_t(cw) * StoredBytes(depth);
        for (auto _ : state) {
          // A full-width area is one run of memory, padding included, and takes a single memset.
          // Narrower areas go row by row, so the pixels to their right stay untouched.
          if (cw == kFrameWidth) {
            std::memset(f.bits(), 0x12, size_t(f.pitch) * ch);
          } else {
            for (int y = 0; y < ch; ++y) std::memset(f.bits() + size_t(y) * f.pitch, 0x12, rowBytes);
          }
          benchmark::ClobberMemory();
        }
      });
      // pixman_fill gets no 24-bit run, so that depth has one peer fewer.
      if (depth != 24) {
        Add(w, "pixman", pixels, bytes, [=](benchmark::State& state) {
          PeerFrame f(depth, Content::Noise);
          for (auto _ : state) {
            // pixman counts the stride in 32-bit words, not bytes: a pitch of 2048 is passed as
            // 512.
            pixman_fill(reinterpret_cast<uint32_t*>(f.bits()), int(f.pitch / 4), depth, 0, 0, cw, ch,
                        0x00563412u);
            benchmark::ClobberMemory();
          }
        });
      }
      Add(w, "sdl2", pixels, bytes, [=](benchmark::State& state) {
        PeerFrame f(depth, Content::Noise);
        SDL_Surface* s = MakeSdlSurface(kFrameWidth, kFrameHeight, depth, f.bits(), f.pitch);
        const SDL_Rect r{0, 0, cw, ch};
        for (auto _ : state) {
          SDL_FillRect(s, &r, 0x00563412u);
          benchmark::ClobberMemory();
        }
        SDL_FreeSurface(s);
      });
      Add(w, "allegro4", pixels, bytes, [=](benchmark::State& state) {
        void* b = AllegroBitmap(kFrameWidth, kFrameHeight, depth);
        const int colour = AllegroColour(depth, kFillColour);
        for (auto _ : state) {
          AllegroRectFill(b, cw, ch, colour);
          benchmark::ClobberMemory();
        }
        AllegroFreeBitmap(b);
      });
    }
  }
}

// Pattern brushes over a whole frame beside the solid fill of the same area:
// a 1 x 1 pattern of the frame's depth and an 8 x 8 one of 1 bit per pixel,
// the classic hatch. The ratio says what the tiling costs over the fill.
void AddPatternFills() {
  // CreateBitmap expects rows padded to 16 bits, so each 8-pixel row takes two bytes and the 8
  // rows take 16.
  const uint8_t hatch[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  // Four bytes hold one padded pixel row at every depth used here, so CreateBitmap can read the 1
  // x 1 bitmap straight from this variable.
  const uint32_t dot = kFillColour;
  for (int depth : {8, 16, 24, 32}) {
    for (int size : {1, 8}) {
      const Area& area = kAreas[0];
      char name[48];
      std::snprintf(name, sizeof name, "pattern%dx%d_%d_%s", size, size, depth, area.name);
      const double pixels = double(area.width) * area.height, bytes = pixels * StoredBytes(depth);
      // Shared by both runs so that they differ only in the brush. The bitmap is made in either
      // case, outside the timed loop.
      auto run = [=](benchmark::State& state, bool pattern) {
        GdiSurface s = MakeGdiSurface(kFrameWidth, kFrameHeight, depth);
        HBITMAP bitmap = size == 1 ? CreateBitmap(1, 1, 1, uint32_t(depth), &dot) : CreateBitmap(8, 8, 1, 1, hatch);
        HBRUSH brush = pattern ? CreatePatternBrush(bitmap) : CreateSolidBrush(kFillColour);
        HGDIOBJ kept = SelectObject(s.dc, brush);
        for (auto _ : state) {
          PatBlt(s.dc, 0, 0, area.width, area.height, PATCOPY);
          benchmark::ClobberMemory();
        }
        // The brush has to leave the DC before it is deleted, since a selected object must not be.
        // A pattern brush does not own the bitmap it was made from, so the bitmap is deleted
        // separately.
        SelectObject(s.dc, kept);
        DeleteObject(brush);
        DeleteObject(bitmap);
        FreeGdiSurface(&s);
      };
      Add(name, "flatgdi", pixels, bytes, [=](benchmark::State& state) { run(state, true); });
      Add(name, "solid_fill", pixels, bytes, [=](benchmark::State& state) { run(state, false); });
    }
  }
}

// SDL2's blit of an area from a `from`-bit frame to a `to`-bit one, whose
// colours (below 8 bits and at 8) are the palette's.
void AddSdlBlit(const std::string& w, int from, int to, const Area& area, Content content,
                const uint32_t* (*palette)(), double pixels, double bytes) {
  const int cw = area.width, ch = area.height;
  Add(w, "sdl2", pixels, bytes, [=](benchmark::State& state) {
    // The SDL surfaces wrap this memory rather than owning it, so the frames must live until both
    // surfaces are freed; as locals of the closure they do.
    PeerFrame src(from, content), dst(to, Content::Noise);
    // The palette function is called when the benchmark runs, and both surfaces get the same
    // table, so indexes mean the same colours on either side.
    SDL_Surface* s = MakeSdlSurface(kFrameWidth, kFrameHeight, from, src.bits(), src.pitch, palette());
    SDL_Surface* d = MakeSdlSurface(kFrameWidth, kFrameHeight, to, dst.bits(), dst.pitch, palette());
    for (auto _ : state) {
      // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so both
      // are set afresh for each blit.
      SDL_Rect sr{0, 0, cw, ch}, dr{0, 0, cw, ch};
      SDL_BlitSurface(s, &sr, d, &dr);
      benchmark::ClobberMemory();
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
  });
}

// Every transfer from a `from`-bit frame to a `to`-bit frame, by each peer
// that has the pair.
void AddTransfer(const char* kind, int from, int to, const Area& area, Content content,
                 bool withAllegro) {
  // Equal depths pass 0 to Name, which gives copy16_64x64 rather than a name with 16_to_16.
  const std::string w = Name(kind, from, from == to ? 0 : to, area);
  const int cw = area.width, ch = area.height;
  // Bytes are those written to the destination, so 24 to 32 bits counts 4 per pixel, not 3.
  const double pixels = double(cw) * ch, bytes = pixels * StoredBytes(to);
  Add(w, "flatgdi", pixels, bytes, [=](benchmark::State& state) {
    GdiSurface src = GdiFrame(from, content);
    GdiSurface dst = MakeGdiSurface(kFrameWidth, kFrameHeight, to);
    for (auto _ : state) {
      BitBlt(dst.dc, 0, 0, cw, ch, src.dc, 0, 0, SRCCOPY);
      benchmark::ClobberMemory();
    }
    FreeGdiSurface(&src);
    FreeGdiSurface(&dst);
  });
  // Only equal depths can be moved as raw bytes, so memcpy and pixman_blt are left out of
  // conversions.
  if (from == to) {
    Add(w, "memcpy", pixels, bytes, [=](benchmark::State& state) {
      PeerFrame src(from, content), dst(to, Content::Noise);
      const uint32_t rowBytes = uint32_t(cw) * StoredBytes(to);
      for (auto _ : state) {
        // Both frames have the same depth and so the same pitch, which lets a full-width copy run
        // across the row ends in one call.
        if (cw == kFrameWidth) {
          std::memcpy(dst.bits(), src.bits(), size_t(src.pitch) * ch);
        } else {
          for (int y = 0; y < ch; ++y) {
            std::memcpy(dst.bits() + size_t(y) * dst.pitch, src.bits() + size_t(y) * src.pitch, rowBytes);
          }
        }
        benchmark::ClobberMemory();
      }
    });
    // pixman_blt is registered for 16 and 32 bits only; 8 and 24-bit copies still get the
    // composite run below.
    if (from == 16 || from == 32) {
      Add(w, "pixman_blt", pixels, bytes, [=](benchmark::State& state) {
        PeerFrame src(from, content), dst(to, Content::Noise);
        for (auto _ : state) {
          pixman_blt(reinterpret_cast<uint32_t*>(src.bits()), reinterpret_cast<uint32_t*>(dst.bits()),
                     int(src.pitch / 4), int(dst.pitch / 4), from, to, 0, 0, 0, 0, cw, ch);
          benchmark::ClobberMemory();
        }
      });
    }
  }
  // Every pair goes through pixman's compositing except 1 to 8 bits. The source operator with no
  // mask replaces the destination, as SRCCOPY does.
  if (from != 1 || to != 8) {
    Add(w, "pixman", pixels, bytes, [=](benchmark::State& state) {
      PeerFrame src(from, content), dst(to, Content::Noise);
      pixman_image_t* s = MakePixmanImage(kFrameWidth, kFrameHeight, from, src.bits(), src.pitch);
      pixman_image_t* d = MakePixmanImage(kFrameWidth, kFrameHeight, to, dst.bits(), dst.pitch);
      for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, cw, ch);
        benchmark::ClobberMemory();
      }
      pixman_image_unref(s);
      pixman_image_unref(d);
    });
  }
  AddSdlBlit(w, from, to, area, content, BenchPalette, pixels, bytes);
  if (withAllegro) {
    Add(w, "allegro4", pixels, bytes, [=](benchmark::State& state) {
      void* s = AllegroFrame(from, content);
      void* d = AllegroBitmap(kFrameWidth, kFrameHeight, to);
      for (auto _ : state) {
        AllegroBlit(s, d, cw, ch);
        benchmark::ClobberMemory();
      }
      AllegroFreeBitmap(s);
      AllegroFreeBitmap(d);
    });
  }
}

void AddCopies() {
  for (int depth : {8, 16, 24, 32}) {
    for (const Area& area : kAreas) AddTransfer("copy", depth, depth, area, Content::Noise, true);
  }
}

void AddConversions() {
  // clang-format off
  const int pairs[][2] = {{8, 16}, {8, 24}, {8, 32}, {15, 24}, {15, 32}, {16, 24}, {16, 32}, {24, 32},
                          {32, 24}, {32, 16}, {24, 16}, {1, 8}, {1, 16}, {1, 24}, {1, 32}};
  // clang-format on
  for (const auto& p : pairs) {
    // The list holds copies that live only for this loop; AddTransfer takes the width and height
    // out by value before building its closures, so none refers back to them.
    for (const Area& area : {kAreas[0], kAreas[1]}) {
      // The last argument turns Allegro off for 1-bit sources.
      AddTransfer("convert", p[0], p[1], area, Content::Photo, p[0] != 1);
    }
  }
}

// The exact nearest entry, one plain 256-entry search per pixel: the
// reference that the 8-bit conversions are measured against.
uint8_t PlainNearest(uint32_t c, const uint32_t* table) {
  // The distance is the sum of the absolute channel differences: 0x00102030 against 0x00112233
  // gives 3 + 2 + 1 = 6. Only a strictly smaller distance replaces the best, so the lowest index
  // wins a tie, and a faster search must keep that rule to match. The top byte is ignored.
  // Stopping at distance 0 changes no result, as nothing can beat it.
  uint32_t best = 0xFFFFFFFFu, index = 0;
  for (uint32_t i = 0; i < 256; ++i) {
    const uint32_t e = table[i];
    const uint32_t d = uint32_t(std::abs(int(e & 255) - int(c & 255)) +
                                std::abs(int((e >> 8) & 255) - int((c >> 8) & 255)) +
                                std::abs(int((e >> 16) & 255) - int((c >> 16) & 255)));
    if (d < best) {
      best = d;
      index = i;
      if (d == 0) break;
    }
  }
  return uint8_t(index);
}

void PlainToIndexes(const uint8_t* src, uint32_t srcPitch, int from, uint8_t* dst, uint32_t dstPitch,
                    int width, int height, const uint32_t* table) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + size_t(y) * srcPitch;
    uint8_t* d = dst + size_t(y) * dstPitch;
    for (int x = 0; x < width; ++x) {
      uint32_t c;
      // 24-bit pixels are put together from three bytes, lowest first, giving the same word layout
      // as a 32-bit pixel. Any other value of from is read as 32 bits, with memcpy so that
      // alignment does not matter.
      if (from == 24) {
        c = s[3 * x] | uint32_t(s[3 * x + 1]) << 8 | uint32_t(s[3 * x + 2]) << 16;
      } else {
        std::memcpy(&c, s + 4 * x, 4);
      }
      d[x] = PlainNearest(c, table);
    }
  }
}

void AddIndexConversions() {
  for (int from : {24, 32}) {
    const Area& area = kAreas[0];
    AddTransfer("convert", from, 8, area, Content::Photo, true);
    const std::string w = Name("convert", from, 8, area);
    const double pixels = double(area.width) * area.height;
    Add(w, "plain_loop", pixels, pixels, [=](benchmark::State& state) {
      GdiSurface src = GdiFrame(from, Content::Photo);
      GdiSurface dst = MakeGdiSurface(kFrameWidth, kFrameHeight, 8);
      // Uses the pitch of dst so the two buffers line up byte for byte and one memcmp can compare
      // them whole.
      std::vector<uint8_t> plain(size_t(dst.pitch) * kFrameHeight);
      PlainToIndexes(src.bits, src.pitch, from, plain.data(), dst.pitch, kFrameWidth, kFrameHeight,
                     BenchPalette());
      BitBlt(dst.dc, 0, 0, kFrameWidth, kFrameHeight, src.dc, 0, 0, SRCCOPY);
      // Checked once, before timing. After SkipWithError the loop below runs no iterations, so a
      // mismatch reports an error instead of a time.
      if (std::memcmp(plain.data(), dst.bits, plain.size()) != 0) {
        state.SkipWithError("flatgdi's indexes differ from the plain loop's");
      }
      // This times the plain loop; flatgdi's own time for the same name comes from AddTransfer
      // above.
      for (auto _ : state) {
        PlainToIndexes(src.bits, src.pitch, from, plain.data(), dst.pitch, kFrameWidth, kFrameHeight,
                       BenchPalette());
        benchmark::ClobberMemory();
      }
      FreeGdiSurface(&src);
      FreeGdiSurface(&dst);
    });
  }
}

// Exact conversion of random pixels, whose colours fill the whole cube, onto
// a 6 x 7 x 6 cube with a grey ramp (the bench palette) and onto a 3-3-2
// cube, against SDL2's approximate map onto the same palette. flatgdi's
// indexes are checked against the plain loop's before it is timed.
void AddWholeCubeConversions() {
  const struct {
    const char* name;
    const uint32_t* (*palette)();
  } palettes[] = {{"cube676", BenchPalette}, {"cube332", Palette332}};
  for (const auto& p : palettes) {
    for (int from : {24, 32}) {
      char w[64];
      std::snprintf(w, sizeof w, "convert%d_to_8_%s_1024x768", from, p.name);
      const double pixels = double(kFrameWidth) * kFrameHeight;
      // Kept as a function pointer, so the table is fetched when the benchmark runs and the
      // surface, the plain loop and SDL all get the same one.
      const uint32_t* (*palette)() = p.palette;
      Add(w, "flatgdi", pixels, pixels, [=](benchmark::State& state) {
        GdiSurface src = GdiFrame(from, Content::Noise);
        GdiSurface dst = MakeGdiSurface(kFrameWidth, kFrameHeight, 8, palette());
        std::vector<uint8_t> plain(size_t(dst.pitch) * kFrameHeight);
        // The expected indexes are computed from the palette given to dst; with a different table
        // the comparison would fail even for a correct conversion.
        PlainToIndexes(src.bits, src.pitch, from, plain.data(), dst.pitch, kFrameWidth, kFrameHeight, palette());
        BitBlt(dst.dc, 0, 0, kFrameWidth, kFrameHeight, src.dc, 0, 0, SRCCOPY);
        if (std::memcmp(plain.data(), dst.bits, plain.size()) != 0) {
          state.SkipWithError("flatgdi's indexes differ from the plain loop's");
        }
        for (auto _ : state) {
          BitBlt(dst.dc, 0, 0, kFrameWidth, kFrameHeight, src.dc, 0, 0, SRCCOPY);
          benchmark::ClobberMemory();
        }
        FreeGdiSurface(&src);
        FreeGdiSurface(&dst);
      });
      // Registered under the same name as the flatgdi run, so the two are reported as one
      // workload; an 8-bit destination makes bytes equal to pixels.
      AddSdlBlit(w, from, 8, kAreas[0], Content::Noise, palette, pixels, pixels);
    }
  }
}

std::vector<AllegroPoint> Points() {
  std::vector<AllegroPoint> points(4096);
  // The starting state is fixed, so each call returns the same points and both libraries visit the
  // same pixels in the same order.
  uint32_t state = 99;
  for (AllegroPoint& p : points) {
    state = state * 1664525u + 1013904223u;
    // With a width of 1024, x uses bits 8 to 17 of the state and y is taken from bits 20 to 31, so
    // the two do not share bits.
    p = AllegroPoint{int((state >> 8) % kFrameWidth), int((state >> 20) % kFrameHeight)};
  }
  return points;
}

void AddPixels() {
  const Area single{"single", 1, 1};
  for (int depth : {8, 16, 32}) {
    // Has to equal the size of the vector from Points(), or the rate per call is wrong.
    const double calls = 4096;
    Add(Name("setpixel", depth, 0, single), "flatgdi", calls, calls, [=](benchmark::State& state) {
      GdiSurface s = MakeGdiSurface(kFrameWidth, kFrameHeight, depth);
      const std::vector<AllegroPoint> points = Points();
      for (auto _ : state) {
        for (const AllegroPoint& p : points) SetPixel(s.dc, p.x, p.y, kFillColour);
        benchmark::ClobberMemory();
      }
      // At 8 bits x is the byte offset in the row, so this is the index stored for the first
      // point. For other depths the byte is read but not compared.
      const uint8_t stored = s.bits[size_t(points[0].y) * s.pitch + points[0].x];
      // The expected index is looked up in RGBQUAD order: the COLORREF 0x00563412 is 0x00123456
      // there. The loop writes one colour only, so a repeated point cannot alter the result.
      if (depth == 8 && stored != BenchNearestIndex(0x00123456u)) {
        state.SkipWithError("SetPixel stored another index than the exact search's");
      }
      FreeGdiSurface(&s);
    });
    Add(Name("setpixel", depth, 0, single), "allegro4", calls, calls, [=](benchmark::State& state) {
      void* b = AllegroBitmap(kFrameWidth, kFrameHeight, depth);
      const std::vector<AllegroPoint> points = Points();
      const int colour = AllegroColour(depth, kFillColour);
      for (auto _ : state) {
        AllegroPutPixels(b, points.data(), int(points.size()), colour);
        benchmark::ClobberMemory();
      }
      AllegroFreeBitmap(b);
    });
    Add(Name("getpixel", depth, 0, single), "flatgdi", calls, calls, [=](benchmark::State& state) {
      GdiSurface s = GdiFrame(depth, Content::Noise);
      const std::vector<AllegroPoint> points = Points();
      for (auto _ : state) {
        uint32_t sum = 0;
        for (const AllegroPoint& p : points) sum += GetPixel(s.dc, p.x, p.y);
        // Consuming the sum in each iteration keeps the reads from being dropped as unused.
        benchmark::DoNotOptimize(sum);
      }
      FreeGdiSurface(&s);
    });
    Add(Name("getpixel", depth, 0, single), "allegro4", calls, calls, [=](benchmark::State& state) {
      void* b = AllegroFrame(depth, Content::Noise);
      const std::vector<AllegroPoint> points = Points();
      for (auto _ : state) benchmark::DoNotOptimize(AllegroGetPixels(b, points.data(), int(points.size())));
      AllegroFreeBitmap(b);
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The photo is optional. If the variable is unset nothing is loaded, and if the file cannot be
  // read a message is printed and the run goes on. It is loaded before any benchmark stores its
  // content.
  const char* photo = std::getenv("FLATGDI_BENCH_PHOTO");
  if (photo != nullptr && !LoadPhoto(photo)) std::fprintf(stderr, "cannot read %s\n", photo);
  // No mouse driver: the measured cost is the library's own.
  LfbSetMousePresent(false);
  // Comes before the benchmarks run, since they create Allegro bitmaps and ask for Allegro
  // colours. It receives the same palette the flatgdi and SDL conversions use by default.
  AllegroStart(BenchPalette());
  AddFills();
  AddPatternFills();
  AddCopies();
  AddConversions();
  AddIndexConversions();
  AddWholeCubeConversions();
  AddPixels();
  // Takes the library's own options, such as a name filter, out of the command line; it must
  // precede the run.
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratios need the results of both sides, so they are printed only after all the selected
  // benchmarks have reported.
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
