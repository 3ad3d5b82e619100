/*
 * Checks PatBlt by comparing whole surface memories, guard bytes included, with a copy that a slow
 * model has painted. Each comparison follows the same order: set up the DC, copy the surface,
 * paint the copy through a SurfaceModel, call PatBlt, compare. Solid fills are modelled here pixel
 * by pixel, while pattern fills are cut into tiles and handed to ModelBlit. Other tests pin down
 * refusals, exact stored bytes, allocations and rectangles at the ends of the int range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dc/records/bitmap_object.h"
#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/raster/blit_reference.h"
#include "tests/support/display_dc.h"
#include "tests/support/forged_state.h"
#include "tests/support/guarded_surface.h"

namespace {

// Depths at which a fill is expected to draw. Depths 1 and 4 have a test of their own, where the
// call succeeds and changes nothing.
constexpr uint16_t kFillDepths[] = {8, 15, 16, 24, 32};

void SelectSolidBrush(HDC dc, COLORREF colour) { SelectObject(dc, CreateSolidBrush(colour)); }

// Solid fills at every depth against a model of the rule: the rectangle
// plus the viewport origin, within the clip rectangle and the surface.
TEST(PatBlt, SolidFillCoversTheRectangleWithinClipAndSurface) {
  TestRandom random(31);
  for (uint16_t depth : kFillDepths) {
    for (int trial = 0; trial < 40; ++trial) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " trial " << trial);
      const int w = random.Range(1, 40), h = random.Range(1, 20);
      GuardedSurface surface(w, random.Range(0, 1) ? h : -h, depth);
      surface.Randomize(random.Next());
      HDC dc = surface.dc();
      SelectSolidBrush(dc, random.Next() & 0xFFFFFFu);
      int originColumn = 0, originRow = 0;
      if (random.Range(0, 2) == 0) {
        // The origin may lie one past the last column or row. With a 16-byte pitch at 32 bits,
        // column 4 of row 1 is byte offset 32, which ModelOrigin turns into column 0 of row 2.
        const int column = random.Range(0, w), row = random.Range(0, h);
        SetDCOrgEx(dc, column, row);
        ModelOrigin(surface.pitch(), depth, column, row, &originColumn, &originRow);
      }
      const int vx = random.Range(-6, 6), vy = random.Range(-6, 6);
      SetViewportOrgEx(dc, vx, vy, nullptr);
      // Left can exceed right here, and top can exceed bottom. Such a clip rectangle holds no
      // pixel, so the expected bytes stay as they were.
      const RECT clip{random.Range(-50, 20), random.Range(-30, 10), random.Range(0, 60),
                      random.Range(0, 30)};
      SelectClipRect(dc, clip);
      const int x = random.Range(-45, w + 2), y = random.Range(-25, h + 2);
      // A zero or negative size keeps the model's loops from running: PatBlt must return TRUE and
      // draw nothing.
      const int rw = random.Range(-2, 50), rh = random.Range(-2, 30);

      // Copied after the surface is randomized and before the fill, so the final comparison also
      // catches a changed byte in row padding or in the guards.
      std::vector<uint8_t> expected = surface.memory();
      // The pixel comes from the DC's own record, so this test judges where the fill lands and not
      // how the colour was converted.
      const uint32_t pixel = AsDc(dc)->brushPixel;
      // The read pointer can be null because a solid fill only calls ModelWrite. Rows are given as
      // top-down even for a bottom-up surface, since device row 0 is the first row in memory for
      // both.
      const SurfaceModel model{nullptr, expected.data() + kSurfaceGuardBytes, w, h, surface.pitch(),
                               depth, false, 0, 0, 0, 0, nullptr, 0, 0, 0};
      for (int64_t dy = int64_t{y} + vy; dy < int64_t{y} + vy + rh; ++dy) {
        for (int64_t dx = int64_t{x} + vx; dx < int64_t{x} + vx + rw; ++dx) {
          // The clip rectangle is in device coordinates and is tested before the DC origin is
          // added; the surface bounds are tested after it.
          if (dx < clip.left || dx >= clip.right || dy < clip.top || dy >= clip.bottom) continue;
          if (!ModelInside(model, dx + originColumn, dy + originRow)) continue;
          ModelWrite(model, static_cast<int>(dx + originColumn), static_cast<int>(dy + originRow), pixel);
        }
      }
      ASSERT_TRUE(PatBlt(dc, x, y, rw, rh, PATCOPY));
      ASSERT_EQ(surface.memory(), expected)
          << "rect " << x << "," << y << " " << rw << "x" << rh << " origin " << originColumn << ","
          << originRow << " surface " << w << "x" << h;
    }
  }
}

// Every width from one pixel to past 16 bytes, over one to three rows, at
// every depth: the short rows are stored by widths of their own.
TEST(PatBlt, SolidFillOfEveryShortWidth) {
  for (uint16_t depth : kFillDepths) {
    for (int width = 1; width <= 17; ++width) {
      for (int height = 1; height <= 3; ++height) {
        SCOPED_TRACE(testing::Message() << "depth " << depth << ", " << width << " x " << height);
        // The largest rectangle covers columns 1 to 17 and rows 1 to 3, so it is never cut off.
        // Column 0, columns 18 and 19 and row 0 stay outside it and show a store that is too wide.
        // Starting at column 1 also puts the first byte at offset 1 for 8 bits and 3 for 24 bits.
        GuardedSurface surface(20, -4, depth);
        surface.Randomize(static_cast<uint32_t>(width * 4 + height));
        HDC dc = surface.dc();
        SelectSolidBrush(dc, 0x00A1B2C3u);
        std::vector<uint8_t> expected = surface.memory();
        const SurfaceModel model{nullptr, expected.data() + kSurfaceGuardBytes, 20, 4, surface.pitch(),
                                 depth, false, 0, 0, 0, 0, nullptr, 0, 0, 0};
        for (int row = 1; row < 1 + height; ++row) {
          for (int column = 1; column < 1 + width; ++column) {
            ModelWrite(model, column, row, AsDc(dc)->brushPixel);
          }
        }
        ASSERT_TRUE(PatBlt(dc, 1, 1, width, height, PATCOPY));
        ASSERT_EQ(surface.memory(), expected);
      }
    }
  }
}

// Rectangles whose far corner leaves the 32-bit range, and viewport origins
// far from zero, at every depth: the fill covers what the rule gives, in
// device pixels of an 8 x 4 surface.
TEST(PatBlt, SolidFillAtTheEndsOfTheCoordinateRange) {
  constexpr int kFar = 1 << 30;
  struct Case {
    const char* name;
    int vx, vy, x, y, width, height;
    RECT filled;  // device pixels, empty when nothing is drawn
  };
  // Each case goes wrong in its own way if a sum wraps at 32 bits. For "width past INT32_MAX", 2 +
  // INT32_MAX would become negative and the rectangle would look empty; for "width below
  // INT32_MIN", INT32_MIN - 1 would become INT32_MAX and look like a full row. In "far viewport"
  // the origins cancel: x is 1 - kFar + kFar = 1 and y is kFar + 2 - kFar = 2, so 3 x 5 pixels end
  // at column 4 and, cut by the surface, at row 4.
  const Case cases[] = {
      {"width past INT32_MAX", 0, 0, 2, 1, INT32_MAX, 2, {2, 1, 8, 3}},
      {"height past INT32_MAX", 0, 0, 0, 3, 1, INT32_MAX, {0, 3, 1, 4}},
      {"both past INT32_MAX", 0, 0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, {0, 0, 0, 0}},
      {"width below INT32_MIN", 0, 0, INT32_MIN, 0, -1, 2, {0, 0, 0, 0}},
      {"whole range", 0, 0, -5, -5, INT32_MAX, INT32_MAX, {0, 0, 8, 4}},
      {"far viewport", kFar, -kFar, 1 - kFar, kFar + 2, 3, 5, {1, 2, 4, 4}},
      {"viewport at INT32_MAX", INT32_MAX, 0, 1 - INT32_MAX, 0, 2, 1, {1, 0, 3, 1}},
      {"far viewport, corner past INT32_MAX", kFar, 0, kFar, 0, INT32_MAX, 1, {0, 0, 0, 0}},
      {"far viewport, width past INT32_MAX", -kFar, 0, kFar + 6, 1, INT32_MAX, 1, {6, 1, 8, 2}},
  };
  for (uint16_t depth : kFillDepths) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << ": " << c.name);
      GuardedSurface surface(8, -4, depth);
      surface.Randomize(depth);
      HDC dc = surface.dc();
      SelectSolidBrush(dc, 0x00A1B2C3u);
      SetViewportOrgEx(dc, c.vx, c.vy, nullptr);
      std::vector<uint8_t> expected = surface.memory();
      const SurfaceModel model{nullptr, expected.data() + kSurfaceGuardBytes, 8, 4, surface.pitch(),
                               depth, false, 0, 0, 0, 0, nullptr, 0, 0, 0};
      // The filled rectangle is already cut to the surface, with right and bottom exclusive, so no
      // bounds test is needed before writing.
      for (int row = c.filled.top; row < c.filled.bottom; ++row) {
        for (int column = c.filled.left; column < c.filled.right; ++column) {
          ModelWrite(model, column, row, AsDc(dc)->brushPixel);
        }
      }
      ASSERT_TRUE(PatBlt(dc, c.x, c.y, c.width, c.height, PATCOPY));
      ASSERT_EQ(surface.memory(), expected);
    }
  }
}

TEST(PatBlt, RefusesRasterOperationsOtherThanPatternCopy) {
  GuardedSurface surface(8, -8, 32);
  SelectSolidBrush(surface.dc(), RGB(1, 2, 3));
  const std::vector<uint8_t> before = surface.memory();
  for (DWORD rop : {0x00000042u, 0x00FF0062u, 0x00550009u, 0x005A0049u, 0x00CC0020u}) {
    EXPECT_EQ(PatBlt(surface.dc(), 0, 0, 8, 8, rop), FALSE) << std::hex << rop;
  }
  EXPECT_EQ(PatBlt(nullptr, 0, 0, 8, 8, PATCOPY), FALSE);
  // Compared once after all the calls, so a refusal that had already drawn something fails here.
  EXPECT_EQ(surface.memory(), before);
}

// Two different answers are expected. At 4 and 1 bits the call reports success without touching
// memory; at a depth outside the known set it reports failure, also without touching memory.
TEST(PatBlt, DepthsWithoutARowFill) {
  GuardedSurface nibble(8, -8, 4), mono(8, -8, 1), wide(8, -8, 32);
  for (GuardedSurface* s : {&nibble, &mono}) {
    const std::vector<uint8_t> before = s->memory();
    EXPECT_EQ(PatBlt(s->dc(), 0, 0, 8, 8, PATCOPY), TRUE);
    EXPECT_EQ(s->memory(), before);
  }
  const std::vector<uint8_t> before = wide.memory();
  // Forged after the copy was taken, on a surface that was created with a valid depth.
  ForgeDepth(wide.dc(), 40);
  EXPECT_EQ(PatBlt(wide.dc(), 0, 0, 8, 8, PATCOPY), FALSE);
  EXPECT_EQ(wide.memory(), before);
}

TEST(PatBlt, FifteenBitFillStoresTheFiveFiveFiveWord) {
  GuardedSurface surface(3, -1, 15);
  SelectSolidBrush(surface.dc(), RGB(255, 0, 0));
  ASSERT_TRUE(PatBlt(surface.dc(), 0, 0, 3, 1, PATCOPY));
  // Red 255 keeps its upper five bits, 31, and 31 << 10 is 0x7C00, stored low byte first. Three
  // pixels take 6 bytes, and only those are compared.
  const uint8_t expected[] = {0x00, 0x7C, 0x00, 0x7C, 0x00, 0x7C};
  EXPECT_EQ(std::vector<uint8_t>(surface.bits(), surface.bits() + 6),
            std::vector<uint8_t>(expected, expected + 6));
}

// PatBlt with a pattern as a row of BitBlt tiles from the rectangle's
// corner, each taken from the pattern's top-left pixel: a short last band
// takes the pattern's top rows, which in a bottom-up pattern are the last
// rows in memory.
void ModelPatternFill(const SurfaceModel& to, int x, int y, int w, int h, const SurfaceModel& from) {
  // For a zero or negative size the loops do not run. That matters because ModelBlit reads a
  // negative size as the whole source, which would draw a tile where nothing is due.
  for (int64_t top = 0; top < h; top += from.height) {
    const int bandRows = static_cast<int>(h - top < from.height ? h - top : from.height);
    for (int64_t left = 0; left < w; left += from.width) {
      const int columns = static_cast<int>(w - left < from.width ? w - left : from.width);
      // For a pattern 8 rows high and a last band of 2, a bottom-up source starts at 8 - 2 = 6.
      // ModelBlit walks such a source from its far end, so the band takes memory rows 7 and then
      // 6.
      ModelBlit(to, static_cast<int>(x + left), static_cast<int>(y + top), columns, bandRows, from, 0,
                from.bottomUp ? from.height - bandRows : 0);
    }
  }
}

SurfaceModel TargetModel(GuardedSurface& target, std::vector<uint8_t>& expected, int width, int height,
                         uint16_t depth, bool bottomUp, int viewportX, int viewportY) {
  // The background and text pixels are read at this moment, so the DC's colours must be set before
  // the model is built. The model keeps a pointer into expected, which must outlive it and keep
  // its size.
  const DeviceContext* t = AsDc(target.dc());
  return SurfaceModel{nullptr, expected.data() + kSurfaceGuardBytes, width, height, target.pitch(),
                      depth, bottomUp, 0, 0, viewportX, viewportY, target.colourTable(),
                      target.colourCount(), t->bkPixel, t->textPixel};
}

SurfaceModel PatternModel(GuardedSurface& pattern, int width, int height, uint16_t depth, bool bottomUp) {
  // The last two fields can be zero: ModelConvert takes the background and text pixels from the
  // destination, not from the pattern.
  return SurfaceModel{pattern.bits(), nullptr, width, height, pattern.pitch(), depth, bottomUp, 0, 0, 0, 0,
                      pattern.colourTable(), pattern.colourCount(), 0, 0};
}

// The tiles of a known case, each a BitBlt of the pattern from its top-left
// pixel; the clip rectangle does not limit them.
TEST(PatBlt, PatternTilesFromTheRectanglesCorner) {
  GuardedSurface target(30, -20, 32);
  GuardedSurface pattern(8, 8, 8);
  pattern.Randomize(41);
  HBRUSH brush = PatternBrushOf(pattern);
  HGDIOBJ kept = SelectObject(target.dc(), brush);
  SetViewportOrgEx(target.dc(), 2, -1, nullptr);
  // The rectangle drawn below starts at device column 3 + 2 = 5, just where this clip ends. A fill
  // that obeyed the clip would therefore draw nothing and fail the comparison.
  SelectClipRect(target.dc(), RECT{0, 0, 5, 5});
  std::vector<uint8_t> expected = target.memory();
  const SurfaceModel to = TargetModel(target, expected, 30, 20, 32, false, 2, -1);
  // The positive height makes the pattern bottom-up. The 20 x 10 rectangle splits into columns of
  // 8 + 8 + 4 and bands of 8 + 2, which makes six tiles. The fifth number of a tile is its source
  // row: 0 for a full band and 8 - 2 = 6 for the short one.
  const SurfaceModel from = PatternModel(pattern, 8, 8, 8, true);
  // clang-format off
  const int tiles[][5] = {{3, 4, 8, 8, 0}, {11, 4, 8, 8, 0}, {19, 4, 4, 8, 0},
                          {3, 12, 8, 2, 6}, {11, 12, 8, 2, 6}, {19, 12, 4, 2, 6}};
  // clang-format on
  for (const auto& t : tiles) ModelBlit(to, t[0], t[1], t[2], t[3], from, 0, t[4]);
  ASSERT_TRUE(PatBlt(target.dc(), 3, 4, 20, 10, PATCOPY));
  EXPECT_EQ(target.memory(), expected);
  // The brush leaves the DC before it is deleted.
  SelectObject(target.dc(), kept);
  DeleteObject(brush);
}

// A pattern size from the small tiles that every fill meets to the tall and
// wide ones whose rows cannot all be kept at once.
void RandomPatternSize(TestRandom& random, int* width, int* height) {
  // Most draws fall through to the small sizes; the single pixel, the tall strip and the wide
  // strip take one value each.
  switch (random.Range(0, 7)) {
    case 0:
      *width = 1;
      *height = 1;
      return;
    case 1:
      *width = random.Range(1, 3);
      *height = random.Range(200, 300);
      return;
    case 2:
      *width = random.Range(800, 1100);
      *height = random.Range(1, 3);
      return;
    default:
      *width = random.Range(1, 12);
      *height = random.Range(1, 12);
      return;
  }
}

// Every pair of target and pattern depth, both orientations of each, short
// tables, DC and viewport origins, against the tiles of the model.
TEST(PatBlt, PatternFillMatchesTheTiledModel) {
  const uint16_t patternDepths[] = {1, 4, 8, 15, 16, 24, 32};
  TestRandom random(43);
  for (uint16_t targetDepth : kFillDepths) {
    for (uint16_t patternDepth : patternDepths) {
      for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(testing::Message() << "target " << targetDepth << " pattern " << patternDepth
                                        << " trial " << trial);
        const int w = random.Range(1, 40), h = random.Range(1, 30);
        const bool targetUp = random.Range(0, 1) != 0, patternUp = random.Range(0, 1) != 0;
        const uint32_t targetTable = targetDepth == 8 && random.Range(0, 2) == 0 ? random.Range(1, 255) : 0;
        GuardedSurface target(w, targetUp ? h : -h, targetDepth, targetTable);
        target.Randomize(random.Next());
        // These colours matter for 1-bit patterns, where a set bit stores the background pixel and
        // a clear bit the text pixel.
        SetBkColor(target.dc(), random.Next() & 0xFFFFFFu);
        SetTextColor(target.dc(), random.Next() & 0xFFFFFFu);
        int pw, ph;
        RandomPatternSize(random, &pw, &ph);
        // A 4-bit or 8-bit pattern gets at most 15 entries when its table is short, so random
        // pixels can hold indices past the end. The model turns those into black before converting
        // to the target depth.
        const uint32_t patternTable =
            patternDepth <= 8 && random.Range(0, 2) == 0 ? random.Range(1, patternDepth == 1 ? 2 : 15) : 0;
        GuardedSurface pattern(pw, patternUp ? ph : -ph, patternDepth, patternTable);
        pattern.Randomize(random.Next());
        HBRUSH brush = PatternBrushOf(pattern);
        HGDIOBJ kept = SelectObject(target.dc(), brush);
        const int vx = random.Range(-6, 6), vy = random.Range(-6, 6);
        SetViewportOrgEx(target.dc(), vx, vy, nullptr);
        const int x = random.Range(-30, w + 2), y = random.Range(-25, h + 2);
        const int rw = random.Range(-2, 60), rh = random.Range(-2, 45);

        std::vector<uint8_t> expected = target.memory();
        ModelPatternFill(TargetModel(target, expected, w, h, targetDepth, targetUp, vx, vy), x, y, rw,
                         rh, PatternModel(pattern, pw, ph, patternDepth, patternUp));
        // Kept so that the region fill below can start from the same pixels.
        const std::vector<uint8_t> before = target.memory();
        ASSERT_TRUE(PatBlt(target.dc(), x, y, rw, rh, PATCOPY));
        ASSERT_EQ(target.memory(), expected) << "rect " << x << "," << y << " " << rw << "x" << rh
                                             << " pattern " << pw << "x" << ph;
        // With the brush out of the DC, FillRgn has to use the one it is passed.
        SelectObject(target.dc(), kept);
        // A region is painted as PatBlt fills its rectangle.
        if (rw > 0 && rh > 0) {
          HRGN region = CreateRectRgn(x, y, x + rw, y + rh);
          // Without this the first fill's result would still be in place, and a FillRgn that did
          // nothing would pass.
          target.memory() = before;
          ASSERT_TRUE(FillRgn(target.dc(), region, brush));
          ASSERT_EQ(target.memory(), expected);
          DeleteObject(region);
        }
        DeleteObject(brush);
      }
    }
  }
}

// A pattern fill makes no record and leaves the default bitmap alone; a
// pattern it cannot draw (a depth without a kernel, an empty bitmap) is a
// failure, not a success with nothing drawn.
TEST(PatBlt, PatternFillAllocatesNothingAndRefusesWhatItCannotDraw) {
  GuardedSurface target(16, -8, 32);
  HBITMAP bitmap = CreateBitmap(3, 2, 1, 8, nullptr);
  HBRUSH brush = CreatePatternBrush(bitmap);
  HGDIOBJ kept = SelectObject(target.dc(), brush);
  HDC fresh = CreateCompatibleDC(target.dc());
  // A new memory DC shows which bitmap is the default one; the handle is compared with that of a
  // DC created after the fill.
  HGDIOBJ defaultBitmap = GetCurrentObject(fresh, OBJ_BITMAP);
  const HostHeapCounts before = HostGetHeapCounts();
  const std::vector<uint8_t> unfilled = target.memory();
  // The next allocation is made to fail, so a fill that needed memory could not go unnoticed.
  // Passing 0 after the fill ends this, before another DC is created.
  HostFailAllocationNumber(1);
  EXPECT_TRUE(PatBlt(target.dc(), 1, 1, 10, 5, PATCOPY));
  EXPECT_NE(target.memory(), unfilled);
  EXPECT_EQ(HostGetHeapCounts().allocations, before.allocations);
  HostFailAllocationNumber(0);
  HDC later = CreateCompatibleDC(target.dc());
  EXPECT_EQ(GetCurrentObject(later, OBJ_BITMAP), defaultBitmap);
  DeleteDC(later);
  DeleteDC(fresh);

  // One bitmap has a depth of 2 bits, one has no columns and one has no rows. All three can be
  // created and made into brushes; only the fill is refused.
  for (HBITMAP unusable : {NewDibSection(4, 4, 2), NewDibSection(0, 4, 32), NewDibSection(4, 0, 32)}) {
    ASSERT_NE(unusable, nullptr);
    HBRUSH refused = CreatePatternBrush(unusable);
    SelectObject(target.dc(), refused);
    const std::vector<uint8_t> unchanged = target.memory();
    EXPECT_FALSE(PatBlt(target.dc(), 0, 0, 8, 8, PATCOPY));
    EXPECT_EQ(target.memory(), unchanged);
    // The usable brush goes back in first, so the refused one is no longer selected when it is
    // deleted.
    SelectObject(target.dc(), brush);
    DeleteObject(refused);
    DeleteObject(unusable);
  }
  SelectObject(target.dc(), kept);
  DeleteObject(brush);
  DeleteObject(bitmap);
}

// A rectangle spanning the whole coordinate range visits only the tiles
// that can reach the surface.
TEST(PatBlt, HugePatternRectangleFinishesAndStaysOnTheSurface) {
  GuardedSurface target(16, -8, 32);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  HBRUSH brush = CreatePatternBrush(bitmap);
  SelectObject(target.dc(), brush);
  // The far corner is INT32_MIN + 1 + INT32_MAX = 0, exclusive, so this rectangle ends just short
  // of the surface. With 2 x 2 tiles it spans about 2^30 tiles along each axis, too many to visit
  // one by one.
  EXPECT_TRUE(PatBlt(target.dc(), INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX, PATCOPY));
  // Starting at -5, the tiles begin at odd positions, so the one at -1 straddles the surface's
  // edge.
  EXPECT_TRUE(PatBlt(target.dc(), -5, -5, INT32_MAX, INT32_MAX, PATCOPY));
  EXPECT_TRUE(target.GuardsIntact());
  DeleteObject(brush);
  DeleteObject(bitmap);
}

}  // namespace
