// How costs grow with the size of the work, from one pixel to 4096 x 4096 at
// 32 bits (64 MiB, far beyond the caches): square fills, copies, two
// conversions and triangles through flatgdi's exports, and small 8-bit fills,
// beside memset, memcpy and pixman on buffers placed alike (and, for the
// fills, Allegro's rectfill on a bitmap of the same shape). At the small end
// the figure to read is the time per call, at the large end the ratio to
// memset and memcpy. Also the cost of a deep stack of saved states.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/allegro_peer.h"
#include "bench/reporting.h"
#include "bench/surfaces.h"
#include "exports/gdi32.h"

namespace {

constexpr int kSides[] = {1, 4, 16, 64, 256, 1024, 4096};
// Where the fixed cost of a small fill shows at 8 bits.
constexpr int kSmallSides[] = {1, 2, 4, 8, 16, 32};

std::string Name(const char* kind, int side) {
  return std::string("scale_") + kind + "_" + std::to_string(side) + "x" + std::to_string(side);
}

// A peer's frame of the same shape as flatgdi's, filled with a pattern.
struct PeerSquare {
  uint32_t pitch;
  PeerMemory memory;
  PeerSquare(int side, int depth)
      : pitch(PitchFor(side, depth)), memory(size_t(pitch) * side, side, side, depth) {
    for (size_t i = 0; i < size_t(pitch) * side; ++i) memory.data()[i] = uint8_t(i * 131u >> 3);
  }
};

void AddFill(int side, int depth) {
  const double pixels = double(side) * side;
  const std::string kind = "fill" + std::to_string(depth);
  Add(Name(kind.c_str(), side), "flatgdi", pixels, [=](benchmark::State& state) {
    GdiSurface s = MakeGdiSurface(side, side, depth);
    HGDIOBJ kept = SelectObject(s.dc, CreateSolidBrush(0x00563412));
    for (auto _ : state) {
      PatBlt(s.dc, 0, 0, side, side, PATCOPY);
      benchmark::ClobberMemory();
    }
    DeleteObject(SelectObject(s.dc, kept));
    FreeGdiSurface(&s);
  });
  Add(Name(kind.c_str(), side), "memset", pixels, [=](benchmark::State& state) {
    PeerSquare f(side, depth);
    for (auto _ : state) {
      std::memset(f.memory.data(), 0x12, size_t(f.pitch) * side);
      benchmark::ClobberMemory();
    }
  });
  Add(Name(kind.c_str(), side), "pixman", pixels, [=](benchmark::State& state) {
    PeerSquare f(side, depth);
    for (auto _ : state) {
      pixman_fill(reinterpret_cast<uint32_t*>(f.memory.data()), int(f.pitch / 4), depth, 0, 0, side,
                  side, 0x00563412u);
      benchmark::ClobberMemory();
    }
  });
  Add(Name(kind.c_str(), side), "allegro4", pixels, [=](benchmark::State& state) {
    void* b = AllegroBitmap(side, side, depth);
    const int colour = AllegroColour(depth, 0x00563412u);
    for (auto _ : state) {
      AllegroRectFill(b, side, side, colour);
      benchmark::ClobberMemory();
    }
    AllegroFreeBitmap(b);
  });
}

// flatgdi's BitBlt from a `from`-bit square to a `to`-bit one, and pixman's
// composite (or memcpy for equal forms) on the same shapes.
void AddTransfer(const char* kind, int from, int to, int side) {
  const double pixels = double(side) * side;
  Add(Name(kind, side), "flatgdi", pixels, [=](benchmark::State& state) {
    GdiSurface src = MakeGdiSurface(side, side, from);
    GdiSurface dst = MakeGdiSurface(side, side, to);
    for (size_t i = 0; i < size_t(src.pitch) * side; ++i) src.bits[i] = uint8_t(i * 131u >> 3);
    for (auto _ : state) {
      BitBlt(dst.dc, 0, 0, side, side, src.dc, 0, 0, SRCCOPY);
      benchmark::ClobberMemory();
    }
    FreeGdiSurface(&src);
    FreeGdiSurface(&dst);
  });
  if (from == to) {
    Add(Name(kind, side), "memcpy", pixels, [=](benchmark::State& state) {
      PeerSquare src(side, from), dst(side, to);
      for (auto _ : state) {
        std::memcpy(dst.memory.data(), src.memory.data(), size_t(src.pitch) * side);
        benchmark::ClobberMemory();
      }
    });
  }
  Add(Name(kind, side), from == to ? "pixman_blt" : "pixman", pixels, [=](benchmark::State& state) {
    PeerSquare src(side, from), dst(side, to);
    if (from == to) {
      for (auto _ : state) {
        pixman_blt(reinterpret_cast<uint32_t*>(src.memory.data()),
                   reinterpret_cast<uint32_t*>(dst.memory.data()), int(src.pitch / 4),
                   int(dst.pitch / 4), from, to, 0, 0, 0, 0, side, side);
        benchmark::ClobberMemory();
      }
      return;
    }
    pixman_image_t* s = MakePixmanImage(side, side, from, src.memory.data(), src.pitch);
    pixman_image_t* d = MakePixmanImage(side, side, to, dst.memory.data(), dst.pitch);
    for (auto _ : state) {
      pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, side, side);
      benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
  });
}

// The lower-left half of the square, as one filled triangle.
void AddTriangle(int side) {
  const double pixels = double(side) * side / 2;
  Add(Name("triangle32", side), "flatgdi", pixels, [=](benchmark::State& state) {
    GdiSurface s = MakeGdiSurface(side, side, 32);
    HGDIOBJ keptBrush = SelectObject(s.dc, CreateSolidBrush(0x00563412));
    HGDIOBJ keptPen = SelectObject(s.dc, GetStockObject(NULL_PEN));
    const POINT corners[3] = {{0, 0}, {0, side}, {side, side}};
    for (auto _ : state) {
      Polygon(s.dc, corners, 3);
      benchmark::ClobberMemory();
    }
    SelectObject(s.dc, keptPen);
    DeleteObject(SelectObject(s.dc, keptBrush));
    FreeGdiSurface(&s);
  });
  Add(Name("triangle32", side), "pixman", pixels, [=](benchmark::State& state) {
    PeerSquare f(side, 32);
    pixman_image_t* dst = MakePixmanImage(side, side, 32, f.memory.data(), f.pitch);
    const pixman_color_t colour{0x1212, 0x3434, 0x5656, 0xFFFF};
    pixman_image_t* src = pixman_image_create_solid_fill(&colour);
    pixman_triangle_t t;
    t.p1 = {pixman_int_to_fixed(0), pixman_int_to_fixed(0)};
    t.p2 = {pixman_int_to_fixed(0), pixman_int_to_fixed(side)};
    t.p3 = {pixman_int_to_fixed(side), pixman_int_to_fixed(side)};
    for (auto _ : state) {
      pixman_composite_triangles(PIXMAN_OP_SRC, src, dst, PIXMAN_a8, 0, 0, 0, 0, 1, &t);
      benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
  });
}

// 50,000 nested saves, then as many restores of the newest state.
void AddSavedStates() {
  constexpr int kDepth = 50000;
  Add("saved_states_50000", "flatgdi", kDepth, [](benchmark::State& state) {
    GdiSurface s = MakeGdiSurface(16, 16, 32);
    for (auto _ : state) {
      for (int i = 0; i < kDepth; ++i) SaveDC(s.dc);
      for (int i = 0; i < kDepth; ++i) RestoreDC(s.dc, -1);
    }
    FreeGdiSurface(&s);
  });
}

struct Registration {
  Registration() {
    for (int side : kSides) {
      AddFill(side, 32);
      AddTransfer("copy32", 32, 32, side);
      AddTransfer("convert32_to_16", 32, 16, side);
      AddTransfer("convert24_to_32", 24, 32, side);
      AddTriangle(side);
    }
    for (int side : kSmallSides) AddFill(side, 8);
    AddSavedStates();
  }
} registration;

}  // namespace
