// The nearest entry as the module answers it for palettes and bitmap colour
// tables, held to the plain 256-entry loop: tables laid out to defeat a grid
// over colour space, whole photographs converted to 8 bits, and answers
// after every kind of change to a table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "exports/gdi32.h"
#include "palette/search/nearest_entry_forms.h"
#include "platform/host/host_control.h"
#include "tests/palette/palette_test_support.h"
#include "tests/support/display_dc.h"
#include "tests/support/guarded_surface.h"
#include "tests/support/module_attach.h"

namespace {

using Words = std::vector<uint32_t>;

uint32_t Exchanged(uint32_t w) { return (w & 0xFF00u) | (w & 0xFFu) << 16 | ((w >> 16) & 0xFFu); }

Words Cycle(const Words& colours, uint32_t count = 256) {
  Words table(count);
  for (uint32_t i = 0; i < count; ++i) table[i] = colours[i % colours.size()];
  return table;
}

struct TableCase {
  const char* name;
  Words table;
};

// Each defeats a different shortcut: one candidate everywhere, candidates
// that tie across whole cells, entries crowded into one cell, entries that
// repeat with a later copy of an earlier one.
std::vector<TableCase> AdversarialTables() {
  TestRandom random(5);
  Words randomTable(256), clustered(256), spread(256), repeated(256), ties;
  for (uint32_t& e : randomTable) e = random.Next() & 0x00FFFFFFu;
  for (uint32_t& e : clustered) e = 0x00787878u + (random.Next() & 0x000F0F0Fu);
  for (uint32_t& e : spread) e = random.Next() & 0x00C0C0C0u;
  for (uint32_t i = 0; i < 256; ++i) repeated[i] = randomTable[(i * 7) % 19];
  // Pairs placed symmetrically about the cube's centre along each axis, so
  // that the colours between them lie at equal distances from both.
  for (uint32_t k = 1; ties.size() < 256; ++k) {
    for (uint32_t shift : {0u, 8u, 16u}) {
      const uint32_t d = (k * 5u) % 120u;
      ties.push_back(0x00808080u + (d << shift));
      ties.push_back(0x00808080u - (d << shift));
    }
  }
  ties.resize(256);
  Words ramp(256);
  for (uint32_t i = 0; i < 256; ++i) ramp[i] = i * 0x00010101u;
  Words shortTable(randomTable.begin(), randomTable.begin() + 17);
  return {
      {"all entries equal", Cycle({0x00808080u})},
      {"two entries", Cycle({0x00000000u, 0x00FFFFFFu})},
      {"two neighbours", Cycle({0x00101010u, 0x00111111u})},
      {"cube corners", Cycle({0x000000u, 0x0000FFu, 0x00FF00u, 0x00FFFFu, 0xFF0000u, 0xFF00FFu,
                              0xFFFF00u, 0xFFFFFFu})},
      {"ties", ties},
      {"clustered", clustered},
      {"coarse steps", spread},
      {"repeats", repeated},
      {"grey ramp", ramp},
      {"random", randomTable},
      {"17 entries", shortTable},
  };
}

// A lattice through the whole cube, colours on and beside every entry, and
// random colours.
Words Probes(const Words& table, uint32_t seed) {
  Words probes;
  for (uint32_t r = 0; r < 256; r += 11)
    for (uint32_t g = 0; g < 256; g += 11)
      for (uint32_t b = 0; b < 256; b += 11) probes.push_back(r | g << 8 | b << 16);
  TestRandom random(seed);
  for (uint32_t e : table) {
    probes.push_back(e);
    for (int k = 0; k < 4; ++k) {
      uint32_t p = 0;
      for (uint32_t shift : {0u, 8u, 16u}) {
        const int v = static_cast<int>((e >> shift) & 0xFFu) + random.Range(-3, 3);
        p |= static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)) << shift;
      }
      probes.push_back(p);
    }
  }
  for (int k = 0; k < 4000; ++k) probes.push_back(random.Next() & 0x00FFFFFFu);
  return probes;
}

HPALETTE PaletteOf(const Words& table, uint8_t flags = 0) {
  std::vector<PALETTEENTRY> entries(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const uint32_t w = table[i] | static_cast<uint32_t>(flags) << 24;
    std::memcpy(&entries[i], &w, 4);
  }
  return NewPalette(entries);
}

void ExpectPlainAnswers(HPALETTE palette, const Words& table, uint32_t seed, const char* step) {
  for (uint32_t colour : Probes(table, seed)) {
    ASSERT_EQ(GetNearestPaletteIndex(palette, colour),
              NearestColourTableIndexPlain(colour, table.data(), uint32_t(table.size())))
        << step << ", colour " << std::hex << colour;
  }
}

// The same, against the slots the palette reports.
void ExpectPlainAnswers(HPALETTE palette, uint32_t seed, const char* step) {
  ExpectPlainAnswers(palette, Slots(palette, 0, 256), seed, step);
}

TEST(NearestPaletteIndex, MatchesThePlainLoopOnAdversarialTables) {
  for (const TableCase& c : AdversarialTables()) {
    HPALETTE palette = PaletteOf(c.table);
    ExpectPlainAnswers(palette, c.table, 9, c.name);
    DeleteObject(palette);
  }
}

// A picture with the traits of a photograph: smooth gradients, grain, and
// flat areas with hard edges.
uint32_t PhotoColour(int x, int y) {
  TestRandom grain(static_cast<uint32_t>(y * 4096 + x));
  auto channel = [&](double phase) {
    const double v = 128 + 100 * std::sin(x / 97.0 + phase) * std::cos(y / 61.0 - phase) +
                     grain.Range(-6, 6);
    return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  };
  if ((x / 128 + y / 96) % 5 == 0) return 0x00203040u + static_cast<uint32_t>(x / 128) * 0x00101010u;
  return channel(0.0) << 16 | channel(1.3) << 8 | channel(2.9);
}

void StorePhoto(GuardedSurface& surface, int width, int height, uint32_t bitsPerPixel) {
  for (int y = 0; y < height; ++y) {
    uint8_t* row = surface.bits() + size_t(y) * surface.pitch();
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = PhotoColour(x, y);
      std::memcpy(row + x * (bitsPerPixel / 8), &colour, bitsPerPixel / 8);
    }
  }
}

// Every index of the converted picture against a plain search of the table
// in RGBQUAD order.
void ExpectPhotoIndexes(GuardedSurface& dst, int width, int height, const Words& quads,
                        const char* what) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = dst.bits() + size_t(y) * dst.pitch();
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(row[x], NearestColourTableIndexPlain(PhotoColour(x, y), quads.data(), uint32_t(quads.size())))
          << what << " at " << x << "," << y;
    }
  }
  EXPECT_TRUE(dst.GuardsIntact());
}

TEST(BitBltToEightBits, WholePhotographsMatchThePlainLoop) {
  constexpr int kWidth = 1024, kHeight = 768;
  const std::vector<TableCase> tables = AdversarialTables();
  for (uint16_t from : {uint16_t(24), uint16_t(32)}) {
    GuardedSurface src(kWidth, -kHeight, from);
    StorePhoto(src, kWidth, kHeight, from);
    // The destination's own table in RGBQUAD order.
    const Words& quads = tables[from == 24 ? 9 : 5].table;
    GuardedSurface own(kWidth, -kHeight, 8);
    SetDIBColorTable(own.dc(), 0, 256, reinterpret_cast<const RGBQUAD*>(quads.data()));
    ASSERT_TRUE(BitBlt(own.dc(), 0, 0, kWidth, kHeight, src.dc(), 0, 0, SRCCOPY));
    ExpectPhotoIndexes(own, kWidth, kHeight, quads, "own table");
    // A selected palette's slots, red first.
    const Words& slots = tables[from == 24 ? 4 : 7].table;
    Words exchanged(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) exchanged[i] = Exchanged(slots[i]);
    GuardedSurface onPalette(kWidth, -kHeight, 8);
    SelectPalette(onPalette.dc(), PaletteOf(slots), FALSE);
    ASSERT_TRUE(BitBlt(onPalette.dc(), 0, 0, kWidth, kHeight, src.dc(), 0, 0, SRCCOPY));
    ExpectPhotoIndexes(onPalette, kWidth, kHeight, exchanged, "palette");
  }
}

TEST(NearestPaletteIndex, FollowsEveryChangeOfThePalette) {
  TestRandom random(31);
  auto randomWords = [&](uint32_t count) {
    Words w(count);
    for (uint32_t& e : w) e = random.Next() & 0x00F0F0F0u;
    return w;
  };
  HPALETTE palette = PaletteOf(randomWords(256), PC_RESERVED);
  ExpectPlainAnswers(palette, 1, "created");
  const auto entriesOf = [](const Words& words) {
    std::vector<PALETTEENTRY> entries(words.size());
    std::memcpy(entries.data(), words.data(), 4 * words.size());
    return entries;
  };
  // Slots 10 to 69 lose their reserved flag, so animation leaves them alone.
  SetPaletteEntries(palette, 10, 60, entriesOf(randomWords(60)).data());
  ExpectPlainAnswers(palette, 2, "entries set");
  AnimatePalette(palette, 0, 256, entriesOf(randomWords(256)).data());
  ExpectPlainAnswers(palette, 3, "animated");
  ResizePalette(palette, 40);
  ExpectPlainAnswers(palette, 4, "shrunk");
  ResizePalette(palette, 200);
  ExpectPlainAnswers(palette, 5, "grown");
  // A new palette may be given the block of the one deleted.
  DeleteObject(palette);
  palette = PaletteOf(randomWords(256));
  ExpectPlainAnswers(palette, 6, "replaced");
}

void ExpectBlitIndexes(GuardedSurface& src, GuardedSurface& dst, const Words& quads, const char* step) {
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 64, 64, src.dc(), 0, 0, SRCCOPY));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint32_t colour;
      std::memcpy(&colour, src.bits() + size_t(y) * src.pitch() + 4 * x, 4);
      ASSERT_EQ(dst.bits()[size_t(y) * dst.pitch() + x],
                NearestColourTableIndexPlain(colour, quads.data(), uint32_t(quads.size())))
          << step << " at " << x << "," << y;
    }
  }
}

// Noise reaches every cell of colour space, here on a random table, in both
// source depths.
TEST(BitBltToEightBits, NoiseOverEveryCellMatchesThePlainLoop) {
  constexpr int kWidth = 1024, kHeight = 768;
  for (uint16_t from : {uint16_t(24), uint16_t(32)}) {
    GuardedSurface src(kWidth, -kHeight, from);
    src.Randomize(from);
    GuardedSurface dst(kWidth, -kHeight, 8);
    dst.Randomize(from + 1);
    const Words quads(dst.colourTable(), dst.colourTable() + 256);
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, kWidth, kHeight, src.dc(), 0, 0, SRCCOPY));
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          uint32_t colour = 0;
          std::memcpy(&colour, src.bits() + size_t(y) * src.pitch() + x * (from / 8), from / 8);
          ASSERT_EQ(dst.bits()[size_t(y) * dst.pitch() + x],
                    NearestColourTableIndexPlain(colour, quads.data(), 256))
              << from << " bits, pass " << pass << " at " << x << "," << y;
        }
      }
    }
    EXPECT_TRUE(dst.GuardsIntact());
  }
}

// Colour cubes as palettes: a 3-3-2 cube, and a 6 x 7 x 6 cube with a grey
// ramp. Noise reaches every cell of colour space, and a third of the cells
// or more have several answers.
Words CubePalette(bool threeThreeTwo) {
  Words quads;
  if (threeThreeTwo) {
    for (uint32_t i = 0; i < 256; ++i) {
      quads.push_back(((i >> 5) * 255 / 7) << 16 | (((i >> 2) & 7) * 255 / 7) << 8 | (i & 3) * 255 / 3);
    }
    return quads;
  }
  for (uint32_t r = 0; r < 6; ++r) {
    for (uint32_t g = 0; g < 7; ++g) {
      for (uint32_t b = 0; b < 6; ++b) quads.push_back((r * 51) << 16 | (g * 42) << 8 | b * 51);
    }
  }
  for (uint32_t grey = 0; quads.size() < 256; grey += 5) quads.push_back(grey * 0x010101u);
  return quads;
}

// The same answers however much memory the map's blocks can have: all they
// ask for, a first chunk of blocks and no second (so they run out, answer
// colours singly and are given up to be built anew), or none at all.
TEST(BitBltToEightBits, WholeCubeOnCubePalettesMatchesThePlainLoop) {
  constexpr int kWidth = 512, kHeight = 256;
  const struct {
    const char* name;
    uint32_t failedAllocation;  // counted from the BitBlt: the store, then each chunk
  } memories[] = {{"every chunk", 0}, {"one chunk", 3}, {"no chunk", 2}};
  for (bool threeThreeTwo : {true, false}) {
    const Words quads = CubePalette(threeThreeTwo);
    for (const auto& memory : memories) {
      SCOPED_TRACE(testing::Message() << (threeThreeTwo ? "3-3-2" : "6 x 7 x 6") << ", " << memory.name);
      DetachModule();
      AttachModule();
      GuardedSurface src(kWidth, -kHeight, 32);
      src.Randomize(threeThreeTwo ? 5 : 6);
      GuardedSurface dst(kWidth, -kHeight, 8);
      SetDIBColorTable(dst.dc(), 0, 256, reinterpret_cast<const RGBQUAD*>(quads.data()));
      HostFailAllocationNumber(memory.failedAllocation);
      for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, kWidth, kHeight, src.dc(), 0, 0, SRCCOPY));
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kWidth; ++x) {
            uint32_t colour;
            std::memcpy(&colour, src.bits() + size_t(y) * src.pitch() + 4 * x, 4);
            ASSERT_EQ(dst.bits()[size_t(y) * dst.pitch() + x], NearestColourTableIndexPlain(colour, quads.data(), 256))
                << "pass " << pass << " at " << x << "," << y;
          }
        }
      }
      HostFailAllocationNumber(0);
      EXPECT_TRUE(dst.GuardsIntact());
    }
  }
}

// Without memory for the maps, colours are searched for directly.
TEST(BitBltToEightBits, WithoutMemoryForAMapStillMatchesThePlainLoop) {
  DetachModule();
  AttachModule();
  GuardedSurface src(64, -64, 32);
  src.Randomize(21);
  GuardedSurface dst(64, -64, 8);
  dst.Randomize(22);
  const Words quads(dst.colourTable(), dst.colourTable() + 256);
  HostFailAllocationNumber(1);
  ExpectBlitIndexes(src, dst, quads, "no map");
  HostFailAllocationNumber(0);
  ExpectBlitIndexes(src, dst, quads, "map");
}

TEST(BitBltToEightBits, FollowsEveryChangeOfTheDestinationTable) {
  GuardedSurface src(64, -64, 32);
  src.Randomize(3);
  GuardedSurface dst(64, -64, 8);
  dst.Randomize(4);
  Words quads(dst.colourTable(), dst.colourTable() + 256);
  ExpectBlitIndexes(src, dst, quads, "first table");

  TestRandom random(8);
  for (uint32_t& e : quads) e = random.Next();
  SetDIBColorTable(dst.dc(), 0, 256, reinterpret_cast<const RGBQUAD*>(quads.data()));
  ExpectBlitIndexes(src, dst, quads, "table set");

  // Realizing a palette into the bitmap rewrites its table.
  Words slots(256);
  for (uint32_t& e : slots) e = random.Next() & 0x00FFFFFFu;
  SelectPalette(dst.dc(), PaletteOf(slots), FALSE);
  RealizePalette(dst.dc());
  // Selecting the bitmap again makes its table the DC's; the DC is then
  // pointed back at the guarded pixels.
  SelectObject(dst.dc(), GetCurrentObject(dst.dc(), OBJ_BITMAP));
  _SetDCBitPtr(dst.dc(), dst.bits());
  for (size_t i = 0; i < 256; ++i) quads[i] = Exchanged(slots[i]);
  ExpectBlitIndexes(src, dst, quads, "palette realized");
}

TEST(GetNearestColor, FollowsTheHardwarePaletteAsItIsRealized) {
  HDC screen = NewDisplayDc(8);
  TestRandom random(12);
  for (int round = 0; round < 3; ++round) {
    Words slots(256);
    for (uint32_t& e : slots) e = random.Next() & 0x00FFFFFFu;
    SelectPalette(screen, PaletteOf(slots), FALSE);
    RealizePalette(screen);
    for (uint32_t colour : Probes(slots, round)) {
      ASSERT_EQ(GetNearestColor(screen, colour),
                slots[NearestColourTableIndexPlain(colour, slots.data(), 256)])
          << "round " << round << ", colour " << std::hex << colour;
    }
  }
}

// The maps live in the private heap, which the last detach destroys: a later
// attach builds them afresh.
TEST(NearestPaletteIndex, AnAttachAfterTheLastDetachBuildsNewMaps) {
  TestRandom random(41);
  for (int attach = 0; attach < 2; ++attach) {
    Words table(256);
    for (uint32_t& e : table) e = random.Next() & 0x00FFFFFFu;
    HPALETTE palette = PaletteOf(table);
    ExpectPlainAnswers(palette, table, attach, attach == 0 ? "first attach" : "second attach");
    DetachModule();
    AttachModule();
  }
}

}  // namespace
