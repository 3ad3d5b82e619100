/*
 * Checks BitBlt, and the calls beside it that forward to it or refuse to draw, on guarded surfaces
 * and a display frame buffer. The broad tests place both surfaces, let ModelBlit write the
 * rectangle pixel by pixel into a copy of the destination's memory, then call BitBlt and compare
 * the two buffers, guard bytes included. The copy must be taken after the surface gets its
 * contents and before BitBlt changes them. The remaining tests check results worked out by hand,
 * or that a refused call leaves the destination as it was. Fixed seeds make each run repeat the
 * same cases.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "tests/raster/blit_reference.h"
#include "tests/support/display_dc.h"
#include "tests/support/forged_state.h"
#include "tests/support/guarded_surface.h"

namespace {

// One and four bits are absent here because BitBlt refuses them as destinations, though it reads
// them as sources.
constexpr uint16_t kDestinationDepths[] = {8, 15, 16, 24, 32};
constexpr uint16_t kSourceDepths[] = {1, 4, 8, 15, 16, 24, 32};

// With all four members left at zero, logical (0, 0) is the first pixel of the surface.
struct Placement {
  int originColumn = 0;
  int originRow = 0;
  int viewportX = 0;
  int viewportY = 0;
};

// Moves the DC origin and the viewport origin, and returns the model of the
// surface as the DC now sees it.
SurfaceModel Place(GuardedSurface& surface, int width, int height, uint16_t depth, bool bottomUp,
                   const Placement& p) {
  // Both origins must be set before a blit, since the DC and the returned model have to agree on
  // where a logical point falls.
  HDC dc = surface.dc();
  SetDCOrgEx(dc, p.originColumn, p.originRow);
  SetViewportOrgEx(dc, p.viewportX, p.viewportY, nullptr);
  int originColumn, originRow;
  // The model takes the origin that ModelOrigin works out from pitch and depth, not the requested
  // one, so later arithmetic on positions must read it from the model.
  ModelOrigin(surface.pitch(), depth, p.originColumn, p.originRow, &originColumn, &originRow);
  // The background and text pixels are copied out of the DC here, so a colour set after Place
  // would reach BitBlt but not the model. The model starts without a writable buffer; a caller
  // that uses it as a destination sets writable itself.
  const DeviceContext* record = AsDc(dc);
  return SurfaceModel{surface.bits(), nullptr, width, height, surface.pitch(), depth, bottomUp,
                      originColumn, originRow, p.viewportX, p.viewportY, surface.colourTable(), surface.colourCount(), record->bkPixel,
                      record->textPixel};
}

// The DC origin moves in only some of the trials, so that the plain case of a surface at its DC's
// origin is tried as well.
Placement RandomPlacement(TestRandom& random, int width, int height) {
  Placement p;
  if (random.Range(0, 2) == 0) {
    p.originColumn = random.Range(0, width);
    p.originRow = random.Range(0, height);
  }
  p.viewportX = random.Range(-8, 8);
  p.viewportY = random.Range(-8, 8);
  return p;
}

// Picks how many colours a surface's table gets, where 0 asks for no particular count. The limits
// are 2 at 1 bit, 15 at 4 bits and 255 at 8 bits, so a 4-bit or 8-bit table chosen here lacks at
// least its last entry. Above 8 bits it returns before drawing a random number, so the depth
// affects the values that follow.
uint32_t ShortTable(TestRandom& random, uint16_t depth) {
  if (depth > 8 || random.Range(0, 3) != 0) return 0;
  return static_cast<uint32_t>(random.Range(1, depth == 1 ? 2 : (1 << depth) - 1));
}

// One generator feeds all twelve trials, so a draw added or removed anywhere changes every later
// value of that seed. A failed ASSERT returns from this function only: the remaining trials of the
// pair are skipped, and the caller goes on to the next source depth.
void RunRandomBlits(uint16_t dstDepth, uint16_t srcDepth, uint32_t seed) {
  TestRandom random(seed);
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(testing::Message() << "dst " << dstDepth << " src " << srcDepth << " trial " << trial);
    const int dw = random.Range(1, 40), dh = random.Range(1, 24);
    const int sw = random.Range(1, 40), sh = random.Range(1, 24);
    const bool dstUp = random.Range(0, 1) != 0, srcUp = random.Range(0, 1) != 0;
    // A positive height makes a bottom-up surface and a negative one a top-down surface, as in a
    // DIB header.
    GuardedSurface dst(dw, dstUp ? dh : -dh, dstDepth, ShortTable(random, dstDepth));
    GuardedSurface src(sw, srcUp ? sh : -sh, srcDepth, ShortTable(random, srcDepth));
    dst.Randomize(random.Next());
    src.Randomize(random.Next());
    // The colours matter to 1-bit sources and must be set before Place, which reads the resulting
    // pixels from the DC.
    SetBkColor(dst.dc(), random.Next() & 0xFFFFFFu);
    SetTextColor(dst.dc(), random.Next() & 0xFFFFFFu);
    SurfaceModel to = Place(dst, dw, dh, dstDepth, dstUp, RandomPlacement(random, dw, dh));
    const SurfaceModel from = Place(src, sw, sh, srcDepth, srcUp, RandomPlacement(random, sw, sh));

    // These are logical coordinates that start before the surface and run past its far edge, so
    // many rectangles need clipping on one or more sides, even before the origins shift them.
    const int x = random.Range(-20, dw + 4), y = random.Range(-16, dh + 4);
    const int xs = random.Range(-20, sw + 4), ys = random.Range(-16, sh + 4);
    // Now and then a size is negative, and it may also be zero. BitBlt must still return TRUE for
    // these, and the model decides which pixels change.
    const int w = random.Range(0, 9) == 0 ? -random.Range(1, 3) : random.Range(0, 48);
    const int h = random.Range(0, 9) == 0 ? -random.Range(1, 3) : random.Range(0, 30);

    std::vector<uint8_t> expected = dst.memory();
    const std::vector<uint8_t> sourceBefore = src.memory();
    // The buffer begins with guard bytes, so the model's first storage row lies just after them.
    // Because the guards are compared too, a write just outside the surface fails the test.
    to.writable = expected.data() + kSurfaceGuardBytes;
    ModelBlit(to, x, y, w, h, from, xs, ys);

    ASSERT_EQ(BitBlt(dst.dc(), x, y, w, h, src.dc(), xs, ys, SRCCOPY), TRUE);
    ASSERT_EQ(dst.memory(), expected) << "rect " << x << "," << y << " " << w << "x" << h
                                      << " from " << xs << "," << ys;
    ASSERT_EQ(src.memory(), sourceBefore);
  }
}

class BitBltPairs : public testing::TestWithParam<uint16_t> {};

TEST_P(BitBltPairs, MatchesThePerPixelModel) {
  const uint16_t dstDepth = GetParam();
  // Source depths stay below 100, so each pair gets its own seed, such as 1624 for 24 bits to 16,
  // and a failing pair can be run again alone with the same values.
  for (uint16_t srcDepth : kSourceDepths) RunRandomBlits(dstDepth, srcDepth, dstDepth * 100u + srcDepth);
}

// Five destination depths with seven source depths make 35 pairs, and twelve trials each make 420
// blits.
INSTANTIATE_TEST_SUITE_P(EveryDestinationDepth, BitBltPairs, testing::ValuesIn(kDestinationDepths));

// Rectangles at every position along both surfaces' edges, from one pixel
// outside to flush with them, on surfaces placed away from their DC origin
// and viewport origin: a copy wholly on both and one that must be clipped
// differ by a single pixel.
TEST(BitBlt, RectanglesAtTheEdgesOfBothSurfaces) {
  constexpr int kDw = 12, kDh = 9, kSw = 10, kSh = 7, kW = 3, kH = 2;
  struct Pair {
    uint16_t dst, src;
  } const pairs[] = {{8, 8}, {32, 32}, {24, 16}, {15, 32}};
  TestRandom random(47);
  for (const Pair& pair : pairs) {
    // Bit 0 turns the destination bottom-up and bit 1 the source, so 2 means a top-down
    // destination with a bottom-up source.
    for (int orientation = 0; orientation < 4; ++orientation) {
      const bool dstUp = (orientation & 1) != 0, srcUp = (orientation & 2) != 0;
      GuardedSurface dst(kDw, dstUp ? kDh : -kDh, pair.dst), src(kSw, srcUp ? kSh : -kSh, pair.src);
      src.Randomize(random.Next());
      SurfaceModel to = Place(dst, kDw, kDh, pair.dst, dstUp, Placement{2, 1, 3, -2});
      const SurfaceModel from = Place(src, kSw, kSh, pair.src, srcUp, Placement{1, 2, -4, 5});
      // The logical point of each surface's first pixel.
      const int dl = -to.originColumn - to.viewportX, dt = -to.originRow - to.viewportY;
      // A device column is the logical x plus both origins, so column 0 lies at minus their sum.
      // If the model keeps the source origin at column 1, a viewport of -4 puts the first pixel at
      // logical x 3.
      const int sl = -from.originColumn - from.viewportX, st = -from.originRow - from.viewportY;
      // Fresh random contents for each call keep an earlier copy from hiding a pixel that was not
      // drawn. The expected buffer lives only as long as the call, so writable must be set again
      // each time. A failed ASSERT leaves just the lambda, and the loops carry on.
      auto check = [&](int x, int y, int xs, int ys) {
        dst.Randomize(random.Next());
        std::vector<uint8_t> expected = dst.memory();
        to.writable = expected.data() + kSurfaceGuardBytes;
        ModelBlit(to, x, y, kW, kH, from, xs, ys);
        ASSERT_TRUE(BitBlt(dst.dc(), x, y, kW, kH, src.dc(), xs, ys, SRCCOPY));
        ASSERT_EQ(dst.memory(), expected) << "depths " << pair.dst << "/" << pair.src << " orientation "
                                          << orientation << " at " << x << "," << y << " from " << xs << ","
                                          << ys;
      };
      // The source stays wholly inside its surface while the destination moves. At x = dl - 3 the
      // 3-pixel rectangle ends just before the first column, and at dl + 12 it starts just after
      // the last, so both ends of the loop draw nothing.
      for (int y = dt - kH; y <= dt + kDh; ++y) {
        for (int x = dl - kW; x <= dl + kDw; ++x) check(x, y, sl + 1, st + 1);
      }
      // Now the destination stays inside and the source moves, so only the source's edges can clip
      // the copy.
      for (int ys = st - kH; ys <= st + kSh; ++ys) {
        for (int xs = sl - kW; xs <= sl + kSw; ++xs) check(dl + 1, dt + 1, xs, ys);
      }
    }
  }
}

// Scrolling within one surface copies as if the source had been read whole
// first, in every direction.
TEST(BitBlt, OverlappingCopyWithinOneSurfaceMovesTheOriginalPixels) {
  TestRandom random(7);
  for (uint16_t depth : kDestinationDepths) {
    for (int trial = 0; trial < 16; ++trial) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " trial " << trial);
      const bool bottomUp = trial % 2 != 0;
      GuardedSurface surface(30, bottomUp ? 20 : -20, depth);
      surface.Randomize(random.Next());
      const std::vector<uint8_t> snapshot = surface.memory();
      SurfaceModel from = Place(surface, 30, 20, depth, bottomUp, Placement{});
      // The model reads the snapshot and writes to another buffer, so it cannot read back a pixel
      // it has already written. That gives the result of a source read whole first.
      from.bits = snapshot.data() + kSurfaceGuardBytes;
      std::vector<uint8_t> expected = snapshot;
      SurfaceModel to = from;
      to.writable = expected.data() + kSurfaceGuardBytes;
      const int xs = random.Range(0, 10), ys = random.Range(0, 8);
      // A shift of at most 3 leaves at least 15 by 8 pixels of the 18 by 11 rectangles in common.
      // The source ends by column 28 and row 19, inside the 30 by 20 surface, while the
      // destination may cross an edge and be clipped.
      const int x = xs + random.Range(-3, 3), y = ys + random.Range(-3, 3);
      ModelBlit(to, x, y, 18, 11, from, xs, ys);
      ASSERT_TRUE(BitBlt(surface.dc(), x, y, 18, 11, surface.dc(), xs, ys, SRCCOPY));
      ASSERT_EQ(surface.memory(), expected) << x << "," << y << " from " << xs << "," << ys;
    }
  }
}

// Coordinates and viewport origins near and beyond 2^28 of zero, and sums
// that leave the 32-bit range, clip as they do in 64 bits.
TEST(BitBlt, FarCoordinatesClipAsInSixtyFourBits) {
  // Most viewport and coordinate pairs cancel to a small position: in the first case kNear + (3 -
  // kNear) is column 3. Others must not: INT32_MIN + INT32_MIN is -2^32, far off the surface, but
  // would wrap to 0 in 32 bits and draw. A start of INT32_MAX - 3 with width 10 puts the right
  // edge beyond the 32-bit range.
  constexpr int kNear = (1 << 28) - 1, kEdge = 1 << 28, kFar = 1 << 30;
  struct Case {
    int dstViewportX, dstViewportY, x, y, w, h, srcViewportX, srcViewportY, xs, ys;
  } const cases[] = {
      {kNear, -kNear, 3 - kNear, 2 + kNear, 10, 6, 0, 0, 1, 2},
      {kEdge, -kEdge, 3 - kEdge, 2 + kEdge, 10, 6, 0, 0, 1, 2},
      {-kFar, kFar, 5 + kFar, -kFar, 9, 7, kFar, kFar, -kFar, 1 - kFar},
      {INT32_MAX - 5, INT32_MIN + 5, 1 - (INT32_MAX - 5), 2 - (INT32_MIN + 5), 8, 5, 0, 0, 0, 0},
      {0, 0, INT32_MAX - 3, 0, 10, 4, 0, 0, 0, 0},
      {0, 0, 0, INT32_MAX - 2, 4, 10, 0, 0, 0, 0},
      {0, 0, INT32_MIN, INT32_MIN, 8, 8, 0, 0, 0, 0},
      {0, 0, 2, 3, 6, 6, INT32_MAX, INT32_MIN, 1 - INT32_MAX, INT32_MAX},
      {kEdge, 0, -kEdge, 1, -1, -1, 0, 0, -3, -2},
      {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 8, 8, 0, 0, 0, 0},
      {0, 0, 1, 1, 8, 8, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      {0, 0, 0, 0, 8, 8, 0, 0, INT32_MAX, INT32_MAX},
  };
  TestRandom random(41);
  for (const Case& c : cases) {
    for (int orientation = 0; orientation < 4; ++orientation) {
      const bool dstUp = (orientation & 1) != 0, srcUp = (orientation & 2) != 0;
      SCOPED_TRACE(testing::Message() << "case at " << c.x << "," << c.y << " orientation " << orientation);
      GuardedSurface dst(24, dstUp ? 16 : -16, 32), src(20, srcUp ? 12 : -12, 32);
      dst.Randomize(random.Next());
      src.Randomize(random.Next());
      SurfaceModel to = Place(dst, 24, 16, 32, dstUp, Placement{0, 0, c.dstViewportX, c.dstViewportY});
      const SurfaceModel from = Place(src, 20, 12, 32, srcUp, Placement{0, 0, c.srcViewportX, c.srcViewportY});
      std::vector<uint8_t> expected = dst.memory();
      to.writable = expected.data() + kSurfaceGuardBytes;
      ModelBlit(to, c.x, c.y, c.w, c.h, from, c.xs, c.ys);
      // BitBlt reports success even for the cases where clipping leaves nothing to draw.
      ASSERT_TRUE(BitBlt(dst.dc(), c.x, c.y, c.w, c.h, src.dc(), c.xs, c.ys, SRCCOPY));
      ASSERT_EQ(dst.memory(), expected);
    }
  }
}

// A rectangle far wider and taller than any surface, starting far before
// both, copies what a rectangle of just the overlap copies.
TEST(BitBlt, HugeRectangleCopiesItsOverlapOnly) {
  constexpr int kFar = 1 << 30;
  TestRandom random(43);
  GuardedSurface src(20, -12, 16);
  src.Randomize(random.Next());
  GuardedSurface huge(24, -16, 16), small(24, -16, 16);
  // Equal seeds give both destinations the same contents, so comparing their whole memory also
  // covers the pixels outside the overlap.
  huge.Randomize(7);
  small.Randomize(7);
  // The rectangle ends at -2^30 + 2^30 + 5 = 5 across and at 4 down. Its source starts 2 columns
  // and 1 row further on, so destination (0, 0) takes source (2, 1), just as in the small copy.
  ASSERT_TRUE(BitBlt(huge.dc(), -kFar, -kFar, kFar + 5, kFar + 4, src.dc(), 2 - kFar, 1 - kFar, SRCCOPY));
  ASSERT_TRUE(BitBlt(small.dc(), 0, 0, 5, 4, src.dc(), 2, 1, SRCCOPY));
  EXPECT_EQ(huge.memory(), small.memory());
}

TEST(BitBlt, RefusesEveryRasterOperationButSourceCopy) {
  GuardedSurface dst(8, -8, 16), src(8, -8, 16);
  src.Randomize(1);
  const std::vector<uint8_t> before = dst.memory();
  // The last code differs from SRCCOPY only in its lowest bit, so the whole value has to be
  // compared and not just the byte that names the operation.
  const DWORD refused[] = {0x00EE0086u, 0x008800C6u, 0x00660046u, 0x00330008u, 0x00F00021u,
                           0x00000042u, 0x00CC0021u};
  for (DWORD rop : refused) {
    EXPECT_EQ(BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, rop), FALSE) << std::hex << rop;
  }
  EXPECT_EQ(dst.memory(), before);
}

TEST(BitBlt, RefusesMissingDcsAndDestinationsBelowEightBits) {
  GuardedSurface dst(8, -8, 16), src(8, -8, 8), mono(8, -8, 1), nibble(8, -8, 4);
  // This is readable memory that starts with a brush's tag, so the call has to look at the
  // object's type and not only for null.
  uint32_t notADc[40] = {kTagBrush};
  EXPECT_EQ(BitBlt(nullptr, 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(BitBlt(dst.dc(), 0, 0, 8, 8, nullptr, 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(BitBlt(dst.dc(), 0, 0, 8, 8, notADc, 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(BitBlt(mono.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(BitBlt(nibble.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY), FALSE);
}

// A source depth without a kernel (here 2 bits) draws nothing.
TEST(BitBlt, RefusesASourceDepthWithoutAKernel) {
  GuardedSurface dst(8, -8, 32), src(8, -8, 8);
  // The surface is made at 8 bits and its DC given depth 2 afterwards, so the refusal must come
  // from the depth the DC holds at the time of the call.
  ForgeDepth(src.dc(), 2);
  const std::vector<uint8_t> before = dst.memory();
  EXPECT_EQ(BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY), FALSE);
  EXPECT_EQ(dst.memory(), before);
}

TEST(BitBlt, MonochromeSourceTakesTheDestinationsBackgroundForSetBits) {
  GuardedSurface dst(8, -1, 16), src(16, -1, 1);
  src.bits()[0] = 0x0F;  // pixels 4..7 set
  src.bits()[1] = 0x80;  // pixel 8 set
  SetBkColor(dst.dc(), RGB(0, 0, 255));
  SetTextColor(dst.dc(), RGB(255, 0, 0));
  // Pixels 3 to 8 are copied, which starts inside one source byte and ends in the next. Pixel 3 is
  // clear and takes the red text colour, 0xF800 in 5-6-5; pixels 4 to 8 are set and take the blue
  // background, 0x001F.
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 6, 1, src.dc(), 3, 0, SRCCOPY));
  const uint16_t* row = reinterpret_cast<const uint16_t*>(dst.bits());
  const uint16_t expected[] = {0xF800, 0x001F, 0x001F, 0x001F, 0x001F, 0x001F};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(row[i], expected[i]) << i;

  // A second blit after a colour change shows that the new background is used, not one kept from
  // the first blit.
  SetBkColor(dst.dc(), RGB(0, 255, 0));
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 6, 1, src.dc(), 3, 0, SRCCOPY));
  EXPECT_EQ(row[1], 0x07E0);
}

// Each storage row is filled with its own index. Storage row 0 of the bottom-up source is its
// bottom line, so the top line of the destination must read 9.
TEST(BitBlt, BottomUpSourceLandsTheRightWayUp) {
  GuardedSurface dst(4, -10, 8), src(4, 10, 8);
  for (int r = 0; r < 10; ++r) std::memset(src.bits() + r * src.pitch(), r, 4);
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 10, src.dc(), 0, 0, SRCCOPY));
  for (int r = 0; r < 10; ++r) EXPECT_EQ(dst.bits()[r * dst.pitch()], 9 - r) << r;
}

// The walk of a bottom-up side starts at the rectangle's last row: 20 rows
// into a 10-row bottom-up bitmap put source rows 19 down to 10 into storage
// rows 0 to 9.
TEST(BitBlt, BottomUpWalkStartsAtTheRectanglesLastRow) {
  GuardedSurface dst(4, 10, 8), src(4, -20, 8);
  for (int r = 0; r < 20; ++r) std::memset(src.bits() + r * src.pitch(), r, 4);
  // Source row 19 goes to storage row 0 and the walk moves up from there, so the ten storage rows
  // run out at source row 10.
  EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 20, src.dc(), 0, 0, SRCCOPY));
  for (int r = 0; r < 10; ++r) EXPECT_EQ(dst.bits()[r * dst.pitch()], 19 - r) << r;
  EXPECT_TRUE(dst.GuardsIntact());
}

// A tall image scrolled up: every screen row whose source row lies inside
// the image is drawn, not only as many rows as the screen has below the
// rectangle's top.
TEST(BitBlt, RowsAboveTheSurfaceDoNotCutTheCopyShort) {
  GuardedSurface screen(8, -10, 8), image(4, -16, 8);
  // Values start at 1, so that a copied row cannot be mistaken for the cleared screen.
  for (int r = 0; r < 16; ++r) std::memset(image.bits() + r * image.pitch(), r + 1, 4);
  std::memset(screen.bits(), 0, 10 * screen.pitch());
  ASSERT_TRUE(BitBlt(screen.dc(), 0, -4, 4, 16, image.dc(), 0, 0, SRCCOPY));
  for (int r = 0; r < 10; ++r) {
    // With the top at -4, screen row r shows image row r + 4, which holds r + 5. Column 3 is the
    // last one copied and column 4 must stay clear.
    EXPECT_EQ(screen.bits()[r * screen.pitch() + 3], r + 5) << r;
    EXPECT_EQ(screen.bits()[r * screen.pitch() + 4], 0) << r;
  }
  EXPECT_TRUE(screen.GuardsIntact());
}

TEST(BitBlt, TwentyFourBitCopyChangesThreeBytesPerPixel) {
  GuardedSurface dst(8, -2, 24), src(8, -2, 24);
  src.Randomize(5);
  const std::vector<uint8_t> before = dst.memory();
  ASSERT_TRUE(BitBlt(dst.dc(), 1, 0, 5, 2, src.dc(), 0, 0, SRCCOPY));
  for (uint32_t r = 0; r < 2; ++r) {
    for (uint32_t i = 0; i < dst.pitch(); ++i) {
      const size_t at = kSurfaceGuardBytes + r * dst.pitch() + i;
      // Five pixels from column 1 cover bytes 3 to 17 of each row. The source starts at column 0,
      // so its bytes lie 3 lower.
      if (i >= 3 && i < 18) {
        EXPECT_EQ(dst.memory()[at], src.bits()[r * src.pitch() + i - 3]);
      } else {
        EXPECT_EQ(dst.memory()[at], before[at]) << r << " " << i;
      }
    }
  }
}

TEST(BitBlt, DrawsOnTheDisplayWithinItsFrameBuffer) {
  HDC screen = NewDisplayDc(32, 64, 48);
  GuardedSurface src(100, -60, 8);
  src.Randomize(11);
  // The rectangle passes all four edges of the 64 by 48 screen. Screen (0, 0) shows source (10,
  // 10), and the last pixel, (63, 47), shows source (73, 57).
  ASSERT_TRUE(BitBlt(screen, -10, -10, 100, 60, src.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(LfbGuardBytesIntact());
  const uint32_t* table = src.colourTable();
  const uint32_t* pixels = reinterpret_cast<const uint32_t*>(LfbVisibleScreen());
  EXPECT_EQ(pixels[0], table[src.bits()[10 * src.pitch() + 10]]);
  EXPECT_EQ(pixels[63 + 47 * 64], table[src.bits()[57 * src.pitch() + 73]]);
}

TEST(MaskBlt, ForwardsToBitBltIgnoringTheMask) {
  GuardedSurface dst(8, -8, 32), src(8, -8, 32), mask(8, -8, 1);
  src.Randomize(9);
  ASSERT_TRUE(MaskBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, nullptr, 3, 3, SRCCOPY));
  EXPECT_EQ(std::memcmp(dst.bits(), src.bits(), 8 * 32), 0);
  const std::vector<uint8_t> after = dst.memory();
  // The top byte carries a second raster operation for the pixels a mask leaves out. The code as a
  // whole is then not SRCCOPY, and the call is refused although its lower 24 bits match.
  EXPECT_EQ(MaskBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, nullptr, 0, 0, 0xAACC0020u), FALSE);
  EXPECT_EQ(dst.memory(), after);
}

TEST(UnsupportedBlits, DrawNothing) {
  GuardedSurface dst(8, -8, 32), src(8, -8, 32);
  src.Randomize(4);
  const std::vector<uint8_t> before = dst.memory();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = 8;
  info.bmiHeader.biBitCount = 32;
  // The two DIB calls ask for an unscaled copy with a filled-in header and still draw nothing.
  // They report 0 scan lines where StretchBlt returns FALSE.
  EXPECT_EQ(StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 4, 4, SRCCOPY), FALSE);
  EXPECT_EQ(StretchDIBits(dst.dc(), 0, 0, 8, 8, 0, 0, 8, 8, src.bits(), &info, 0, SRCCOPY), 0);
  EXPECT_EQ(SetDIBitsToDevice(dst.dc(), 0, 0, 8, 8, 0, 0, 0, 8, src.bits(), &info, 0), 0);
  EXPECT_EQ(dst.memory(), before);
}

}  // namespace
