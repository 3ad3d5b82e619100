#include <gtest/gtest.h>

#include <vector>

#include "dc/bitmap_object.h"
#include "dc/brush_object.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "raster/bitblt.h"
#include "raster/patblt.h"
#include "tests/raster/blit_reference.h"
#include "tests/support/guarded_surface.h"

namespace {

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
        const int column = random.Range(0, w), row = random.Range(0, h);
        SetDCOrgEx(dc, column, row);
        ModelOrigin(surface.pitch(), depth, column, row, &originColumn, &originRow);
      }
      const int vx = random.Range(-6, 6), vy = random.Range(-6, 6);
      SetViewportOrgEx(dc, vx, vy, nullptr);
      const RECT clip{random.Range(-50, 20), random.Range(-30, 10), random.Range(0, 60),
                      random.Range(0, 30)};
      AsDc(dc)->clipRect = clip;
      const int x = random.Range(-45, w + 2), y = random.Range(-25, h + 2);
      const int rw = random.Range(-2, 50), rh = random.Range(-2, 30);

      std::vector<uint8_t> expected = surface.memory();
      const uint32_t pixel = AsDc(dc)->brushPixel;
      const SurfaceModel model{nullptr, expected.data() + kSurfaceGuardBytes, w, h, surface.pitch(),
                               depth, false, 0, 0, 0, 0, nullptr, 0, 0, 0};
      for (int64_t dy = int64_t{y} + vy; dy < int64_t{y} + vy + rh; ++dy) {
        for (int64_t dx = int64_t{x} + vx; dx < int64_t{x} + vx + rw; ++dx) {
          if (dx < clip.left || dx >= clip.right || dy < clip.top || dy >= clip.bottom) continue;
          if (!ModelInside(model, dx + originColumn, dy + originRow)) continue;
          ModelWrite(model, static_cast<int>(dx + originColumn), static_cast<int>(dy + originRow), pixel);
        }
      }
      ASSERT_TRUE(PatBlt(dc, x, y, rw, rh, kPatCopy));
      ASSERT_EQ(surface.memory(), expected)
          << "rect " << x << "," << y << " " << rw << "x" << rh << " origin " << originColumn << ","
          << originRow << " surface " << w << "x" << h;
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
  EXPECT_EQ(PatBlt(nullptr, 0, 0, 8, 8, kPatCopy), FALSE);
  EXPECT_EQ(surface.memory(), before);
}

TEST(PatBlt, DepthsWithoutARowFill) {
  GuardedSurface nibble(8, -8, 4), mono(8, -8, 1), wide(8, -8, 32);
  for (GuardedSurface* s : {&nibble, &mono}) {
    const std::vector<uint8_t> before = s->memory();
    EXPECT_EQ(PatBlt(s->dc(), 0, 0, 8, 8, kPatCopy), TRUE);
    EXPECT_EQ(s->memory(), before);
  }
  const std::vector<uint8_t> before = wide.memory();
  AsDc(wide.dc())->bitsPerPixel = 40;
  EXPECT_EQ(PatBlt(wide.dc(), 0, 0, 8, 8, kPatCopy), FALSE);
  EXPECT_EQ(wide.memory(), before);
}

TEST(PatBlt, FifteenBitFillStoresTheFiveFiveFiveWord) {
  GuardedSurface surface(3, -1, 15);
  SelectSolidBrush(surface.dc(), RGB(255, 0, 0));
  ASSERT_TRUE(PatBlt(surface.dc(), 0, 0, 3, 1, kPatCopy));
  const uint8_t expected[] = {0x00, 0x7C, 0x00, 0x7C, 0x00, 0x7C};
  EXPECT_EQ(std::vector<uint8_t>(surface.bits(), surface.bits() + 6),
            std::vector<uint8_t>(expected, expected + 6));
}

struct PatternCase {
  const char* name;
  uint16_t patternDepth;
  bool patternBottomUp;
  uint16_t targetDepth;
};

// Tiles anchored at the rectangle's corner, each a BitBlt of the pattern
// from its top-left pixel; the clip rectangle does not limit them.
TEST(PatBlt, PatternTilesFromTheRectanglesCorner) {
  const PatternCase cases[] = {{"8 top-down on 32", 8, false, 32},
                               {"8 bottom-up on 16", 8, true, 16},
                               {"1 top-down on 24", 1, false, 24},
                               {"32 bottom-up on 8", 32, true, 8},
                               {"24 top-down on 15", 24, false, 15}};
  TestRandom random(41);
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedSurface target(30, -20, c.targetDepth);
    target.Randomize(random.Next());
    SetBkColor(target.dc(), RGB(10, 200, 30));
    SetTextColor(target.dc(), RGB(250, 5, 90));
    GuardedSurface pattern(8, c.patternBottomUp ? 8 : -8, c.patternDepth);
    pattern.Randomize(random.Next());
    // The brush's bitmap holds the pattern's pixels in its own bits.
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(pattern.dc(), OBJ_BITMAP));
    uint8_t* bitmapBits = BitmapBits(AsBitmap(bitmap));
    std::copy(pattern.bits(), pattern.bits() + pattern.pitch() * 8, bitmapBits);
    HBRUSH brush = CreatePatternBrush(bitmap);
    SelectObject(target.dc(), brush);
    SetViewportOrgEx(target.dc(), 2, -1, nullptr);
    AsDc(target.dc())->clipRect = RECT{0, 0, 5, 5};

    std::vector<uint8_t> expected = target.memory();
    const DeviceContext* t = AsDc(target.dc());
    const SurfaceModel to{nullptr, expected.data() + kSurfaceGuardBytes, 30, 20, target.pitch(),
                          c.targetDepth, false, 0, 0, 2, -1, target.colourTable(),
                          target.colourCount(), t->bkPixel, t->textPixel};
    const SurfaceModel from{pattern.bits(), nullptr, 8, 8, pattern.pitch(), c.patternDepth,
                            c.patternBottomUp, 0, 0, 0, 0, pattern.colourTable(),
                            pattern.colourCount(), 0, 0};
    const int tiles[][4] = {{3, 4, 8, 8}, {11, 4, 8, 8}, {19, 4, 4, 8},
                            {3, 12, 8, 2}, {11, 12, 8, 2}, {19, 12, 4, 2}};
    for (const auto& tile : tiles) ModelBlit(to, tile[0], tile[1], tile[2], tile[3], from, 0, 0);
    ASSERT_TRUE(PatBlt(target.dc(), 3, 4, 20, 10, kPatCopy));
    EXPECT_EQ(target.memory(), expected);
    SelectObject(target.dc(), GetCurrentObject(pattern.dc(), OBJ_BRUSH));
    DeleteObject(brush);
  }
}

// The pattern is tiled from a memory DC of its own; without one nothing is
// drawn, and the call says so rather than reporting a fill it never made.
TEST(PatBlt, PatternFillFailsWhenItsMemoryDcCannotBeMade) {
  GuardedSurface target(16, -8, 32);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  HBRUSH brush = CreatePatternBrush(bitmap);
  SelectObject(target.dc(), brush);
  const std::vector<uint8_t> before = target.memory();
  HostFailAllocationNumber(1);
  EXPECT_EQ(PatBlt(target.dc(), 0, 0, 16, 8, kPatCopy), FALSE);
  EXPECT_EQ(target.memory(), before);
  EXPECT_TRUE(PatBlt(target.dc(), 0, 0, 16, 8, kPatCopy));
  EXPECT_NE(target.memory(), before);
}

// A rectangle spanning the whole coordinate range visits only the tiles
// that can reach the surface.
TEST(PatBlt, HugePatternRectangleFinishesAndStaysOnTheSurface) {
  GuardedSurface target(16, -8, 32);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  HBRUSH brush = CreatePatternBrush(bitmap);
  SelectObject(target.dc(), brush);
  EXPECT_TRUE(PatBlt(target.dc(), INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX, kPatCopy));
  EXPECT_TRUE(PatBlt(target.dc(), -5, -5, INT32_MAX, INT32_MAX, kPatCopy));
  EXPECT_TRUE(target.GuardsIntact());
  DeleteObject(brush);
  DeleteObject(bitmap);
}

}  // namespace
