/*
 * Checks SetPixel and GetPixel against the stored bytes of a surface and against small models of
 * the pixel formats. The models turn a COLORREF into a stored value and a stored value back into a
 * COLORREF, using the pack and expand functions of the blit model. Some tests draw random points
 * and compare all of memory, others use fixed values worked out by hand. Across them one
 * difference returns: SetPixel is limited by the clip rectangle, while GetPixel is limited by the
 * surface alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "tests/palette/palette_test_support.h"
#include "tests/raster/blit_reference.h"
#include "tests/support/display_dc.h"
#include "tests/support/guarded_surface.h"

namespace {

// Swaps the lowest and third bytes and drops the top one: 0xAB123456 becomes 0x00563412.
COLORREF QuadToColorRef(uint32_t quad) {
  return ((quad & 0xFF) << 16) | (quad & 0xFF00) | ((quad >> 16) & 0xFF);
}

// What GetPixel answers for a stored value, from the stored formats.
COLORREF ModelColour(uint16_t depth, uint32_t stored, const uint32_t* table) {
  // The table is used at 8 bits only, so other depths may pass null. The index is not checked
  // here: the table must reach as far as the stored value.
  switch (depth) {
    case 8: return QuadToColorRef(table[stored]);
    case 15: return QuadToColorRef(ModelExpand555(stored));
    case 16: return QuadToColorRef(ModelExpand565(stored));
    default: return QuadToColorRef(stored & 0xFFFFFF);
  }
}

// Drops the top byte, so a PALETTERGB colour gives the same pixel as its plain form. There is no
// case for 8 bits, where the result would not be an index; callers leave that depth out.
uint32_t ModelPixel(uint16_t depth, COLORREF c) {
  const uint32_t quad = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  switch (depth) {
    case 15: return ModelPack555(quad);
    case 16: return ModelPack565(quad);
    default: return quad;
  }
}

// Random points and colours at every depth, with a moved DC origin, a
// viewport origin and a clip rectangle: SetPixel writes exactly the model's
// bytes, and GetPixel reads back the stored value's colour.
TEST(SetPixel, RoundTripsAtEveryDepth) {
  TestRandom random(53);
  for (uint16_t depth : {8, 15, 16, 24, 32}) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    GuardedSurface surface(20, random.Range(0, 1) ? 12 : -12, depth);
    surface.Randomize(random.Next());
    HDC dc = surface.dc();
    const int originColumn = 3, originRow = 2;
    SetDCOrgEx(dc, originColumn, originRow);
    SetViewportOrgEx(dc, -2, 1, nullptr);
    const RECT clip{-1, -2, 15, 8};
    SelectClipRect(dc, clip);
    for (int trial = 0; trial < 300; ++trial) {
      const int x = random.Range(-8, 22), y = random.Range(-6, 14);
      // Plain colours, and PALETTERGB ones, which take the long way.
      const COLORREF colour = random.Next() & (random.Range(0, 3) == 0 ? 0x02FFFFFFu : 0x00FFFFFFu);
      // Viewport and DC origin together make the surface column x + 1 and the row y + 3. The clip
      // rectangle then covers columns 2 to 17 and rows 0 to 9, which leaves points that are on the
      // surface but outside the clip.
      const int dx = x - 2, dy = y + 1;
      const int col = dx + originColumn, row = dy + originRow;
      const bool onSurface = col >= 0 && col < 20 && row >= 0 && row < 12;
      const bool drawn = onSurface && dx >= clip.left && dx < clip.right && dy >= clip.top &&
                         dy < clip.bottom;
      std::vector<uint8_t> expected = surface.memory();
      // Both pointers lead to the expected bytes, so the model can be written here and read again
      // for the GetPixel check.
      const SurfaceModel model{expected.data() + kSurfaceGuardBytes,
                               expected.data() + kSurfaceGuardBytes, 20, 12, surface.pitch(),
                               depth, false, 0, 0, 0, 0, nullptr, 0, 0, 0};
      const COLORREF answer = SetPixel(dc, x, y, colour);
      if (drawn) {
        // Read from the real surface, because the model has no way to find the index at 8 bits.
        const uint32_t stored = ModelRead(SurfaceModel{surface.bits(), nullptr, 20, 12, surface.pitch(),
                                                       depth, false, 0, 0, 0, 0, nullptr, 0, 0, 0},
                                          col, row);
        // At 8 bits the index comes from the DC's palette, searched elsewhere.
        if (depth != 8) {
          EXPECT_EQ(stored, ModelPixel(depth, colour)) << x << "," << y;
        }
        // The value found is copied into the expected bytes, so the comparison below proves that
        // no other byte changed. At the other depths the value itself was checked just above.
        ModelWrite(model, col, row, stored);
        EXPECT_EQ(answer, ModelColour(depth, stored, surface.colourTable()));
      } else {
        EXPECT_EQ(answer, CLR_INVALID) << x << "," << y;
      }
      ASSERT_EQ(surface.memory(), expected) << x << "," << y;
      const COLORREF read = GetPixel(dc, x, y);
      // The clip rectangle plays no part in this test: a point that SetPixel refused can still be
      // read.
      if (onSurface) {
        EXPECT_EQ(read, ModelColour(depth, ModelRead(model, col, row), surface.colourTable()));
      } else {
        EXPECT_EQ(read, CLR_INVALID);
      }
    }
  }
}

struct KnownValue {
  uint16_t depth;
  COLORREF colour;
  // In memory order; the count is also the size of one pixel in bytes.
  std::vector<uint8_t> bytes;
  COLORREF readBack;
};

TEST(SetPixel, StoresTheDeviceFormAndReadsItBack) {
  // Red 255 at 16 bits is 31 << 11 = 0xF800. Read back, red is 31 * 8 + 4 = 0xFC, green 0 * 4 + 2
  // = 2 and blue 0 * 8 + 4 = 4, which gives 0x000402FC. At 15 bits green has five bits and also
  // reads as 4.
  const KnownValue cases[] = {
      {16, 0x000000FF, {0x00, 0xF8}, 0x000402FC},
      {15, 0x000000FF, {0x00, 0x7C}, 0x000404FC},
      {24, 0x00123456, {0x12, 0x34, 0x56}, 0x00123456},
      {32, 0x00123456, {0x12, 0x34, 0x56, 0x00}, 0x00123456},
  };
  for (const KnownValue& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth);
    GuardedSurface surface(4, -4, c.depth);
    EXPECT_EQ(SetPixel(surface.dc(), 1, 2, c.colour), c.readBack);
    const uint8_t* at = surface.bits() + 2 * surface.pitch() + c.bytes.size();
    EXPECT_EQ(std::vector<uint8_t>(at, at + c.bytes.size()), c.bytes);
    EXPECT_EQ(GetPixel(surface.dc(), 1, 2), c.readBack);
    EXPECT_TRUE(surface.GuardsIntact());
  }
}

TEST(GetPixel, EightBitsAnswersTheTableEntryAsAColour) {
  GuardedSurface surface(4, -4, 8);
  surface.colourTable()[7] = 0xAB123456;
  surface.bits()[surface.pitch() + 2] = 7;
  EXPECT_EQ(GetPixel(surface.dc(), 2, 1), 0x00563412u);

  // A palette's slots are COLORREFs already, flags byte included.
  HDC screen = NewDisplayDc(8, 16, 8);
  const DeviceContext* record = AsDc(screen);
  LfbVisibleScreen()[3] = 5;
  const uint32_t slot = static_cast<const uint32_t*>(record->pColorTable)[5];
  // Compared with the slot as it stands, without the byte swap a bitmap's table entry needs.
  EXPECT_EQ(GetPixel(screen, 3, 0), slot);
}

// An index past a short table reads as black, and SetPixel answers the
// colour the pixel then holds.
TEST(GetPixel, IndexBeyondAShortTableReadsAsBlack) {
  GuardedSurface surface(4, -4, 8, 10);
  surface.bits()[0] = 9;
  // With 10 entries, index 9 is the last valid one and 10 the first past the end.
  surface.bits()[1] = 10;
  surface.colourTable()[9] = 0x00112233;
  EXPECT_EQ(GetPixel(surface.dc(), 0, 0), 0x00332211u);
  EXPECT_EQ(GetPixel(surface.dc(), 1, 0), 0u);

  HDC screen = NewDisplayDc(8, 16, 8);
  SelectPalette(screen, NewPalette(Entries({0x00FFFFFF, 0x00000080})), FALSE);
  LfbVisibleScreen()[4] = 7;
  EXPECT_EQ(GetPixel(screen, 4, 0), 0u);
  // Slot 1 is the nearer one: its byte differences add up to 0x80 + 0x70 = 240, against 255 + 255
  // + 143 = 653 for white. The answer is that slot's colour, not the one asked for.
  EXPECT_EQ(SetPixel(screen, 5, 0, RGB(0, 0, 0x70)), 0x00000080u);
  EXPECT_EQ(LfbVisibleScreen()[5], 1);
}

TEST(SetPixel, BottomUpBitmapRowZeroIsTheFirstRowInMemory) {
  GuardedSurface surface(4, 4, 32);
  SetPixel(surface.dc(), 0, 0, RGB(1, 2, 3));
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(surface.bits()), 0x00010203u);
}

TEST(SetPixel, NarrowClipStillLetsGetPixelRead) {
  GuardedSurface surface(8, -8, 32);
  reinterpret_cast<uint32_t*>(surface.bits() + 5 * surface.pitch())[5] = 0x00ABCDEF;
  SelectClipRect(surface.dc(), RECT{0, 0, 4, 4});
  EXPECT_EQ(SetPixel(surface.dc(), 5, 5, RGB(1, 1, 1)), CLR_INVALID);
  EXPECT_EQ(GetPixel(surface.dc(), 5, 5), 0x00EFCDABu);
}

TEST(SetPixel, DepthsBelowEightBitsAndMissingDcs) {
  GuardedSurface nibble(8, -8, 4);
  nibble.Randomize(3);
  const std::vector<uint8_t> before = nibble.memory();
  EXPECT_EQ(SetPixel(nibble.dc(), 1, 1, RGB(255, 255, 255)), CLR_INVALID);
  EXPECT_EQ(GetPixel(nibble.dc(), 1, 1), CLR_INVALID);
  EXPECT_EQ(nibble.memory(), before);
  // The first word carries a pen's tag, so the handle is not null but names the wrong kind of
  // object.
  uint32_t notADc[40] = {kTagPen};
  EXPECT_EQ(SetPixel(nullptr, 0, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(notADc, 0, 0), CLR_INVALID);
}

TEST(SetPixel, ViewportOriginMovesTheDevicePoint) {
  HDC screen = NewDisplayDc(16, 64, 48);
  SetViewportOrgEx(screen, 10, 20, nullptr);
  SetPixel(screen, 0, 0, RGB(255, 255, 255));
  const uint16_t* pixels = reinterpret_cast<const uint16_t*>(LfbVisibleScreen());
  EXPECT_EQ(pixels[20 * 64 + 10], 0xFFFF);
  // 54 + 10 = 64 is one past the last column. Without a bounds check the write would land at the
  // start of the next row.
  EXPECT_EQ(SetPixel(screen, 54, 0, RGB(1, 1, 1)), CLR_INVALID);
  EXPECT_TRUE(LfbGuardBytesIntact());
}

// A viewport origin far from zero leaves the DC without its kept logical
// rectangles: its pixels are still reached, inside the clip rectangle only.
TEST(SetPixel, FarViewportOriginStillReachesThePixel) {
  constexpr int kFar = 0x40000000;
  for (uint16_t depth : {8, 16, 24, 32}) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    GuardedSurface surface(8, -8, depth);
    SelectClipRect(surface.dc(), RECT{0, 0, 6, 6});
    SetViewportOrgEx(surface.dc(), kFar, -kFar, nullptr);
    std::memset(surface.bits(), 0xFF, 8 * surface.pitch());
    const std::vector<uint8_t> white = surface.memory();
    // The far origin cancels out: 5 - kFar + kFar = 5 and 4 + kFar - kFar = 4.
    const COLORREF shown = SetPixel(surface.dc(), 5 - kFar, 4 + kFar, RGB(0, 0, 0));
    EXPECT_NE(shown, CLR_INVALID);
    EXPECT_EQ(GetPixel(surface.dc(), 5 - kFar, 4 + kFar), shown);
    // Device pixel (5, 4) took the black, and no other byte changed.
    uint8_t* pixel = surface.bits() + 4 * surface.pitch() + 5 * depth / 8;
    EXPECT_NE(pixel[0], 0xFF);
    // Puts the one changed pixel back to 0xFF, after which the whole memory must match. Depth 15
    // is not in this list, so depth / 8 is the true pixel size.
    std::memset(pixel, 0xFF, depth / 8);
    EXPECT_EQ(surface.memory(), white);
    // Device column 6 is on the surface but is the clip's exclusive right edge, so writing fails
    // and reading works. Column 8 is off the surface, and both calls would fail there.
    EXPECT_EQ(SetPixel(surface.dc(), 6 - kFar, 4 + kFar, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_NE(GetPixel(surface.dc(), 6 - kFar, 4 + kFar), CLR_INVALID);
    EXPECT_EQ(GetPixel(surface.dc(), 8 - kFar, 4 + kFar), CLR_INVALID);
    EXPECT_EQ(GetPixel(surface.dc(), 5, 4), CLR_INVALID);
  }
}

// A PALETTEINDEX at a direct-colour depth takes the slot of the DC's
// palette, flags dropped, and stores and answers what its plain colour
// would.
TEST(SetPixel, PaletteIndexAtDirectDepthsIsItsSlotsColour) {
  HPALETTE palette = NewPalette(Entries({0x00000000, 0x01C08040, 0x04123456}));
  for (uint16_t depth : {15, 16, 24, 32}) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    GuardedSurface surface(4, -1, depth);
    HGDIOBJ kept = SelectPalette(surface.dc(), palette, FALSE);
    const COLORREF plains[] = {0, 0x00C08040, 0x00123456};
    for (uint32_t slot : {1u, 2u}) {
      const COLORREF plain = plains[slot];
      const COLORREF answer = SetPixel(surface.dc(), 0, 0, PALETTEINDEX(slot));
      const std::vector<uint8_t> stored(surface.bits(), surface.bits() + 4);
      // Writing the plain colour over the same pixel must change neither the answer nor the bytes
      // just saved.
      EXPECT_EQ(answer, SetPixel(surface.dc(), 0, 0, plain)) << slot;
      EXPECT_EQ(std::vector<uint8_t>(surface.bits(), surface.bits() + 4), stored) << slot;
      EXPECT_EQ(GetPixel(surface.dc(), 0, 0), answer) << slot;
    }
    // The earlier palette goes back in, so the shared one is not selected when it is deleted after
    // the loop.
    SelectPalette(surface.dc(), static_cast<HPALETTE>(kept), FALSE);
  }
  DeleteObject(palette);
}

// Every stored value at 15 and 16 bits reads back as the model's colour.
TEST(GetPixel, EverySixteenBitValueAnswersItsColour) {
  for (uint16_t depth : {15, 16}) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    GuardedSurface surface(256, -256, depth);
    for (uint32_t value = 0; value < 65536; ++value) {
      const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
      // The high byte is the row and the low byte the column, so the 256 x 256 surface holds each
      // value once: 0x1234 sits at row 0x12, column 0x34. At 15 bits this includes values with the
      // top bit set, which the model ignores.
      std::memcpy(surface.bits() + (value >> 8) * surface.pitch() + 2 * (value & 0xFF), bytes, 2);
    }
    for (uint32_t value = 0; value < 65536; ++value) {
      ASSERT_EQ(GetPixel(surface.dc(), int(value & 0xFF), int(value >> 8)), ModelColour(depth, value, nullptr))
          << std::hex << value;
    }
  }
}

}  // namespace
