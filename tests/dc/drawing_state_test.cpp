// The drawing state a DC keeps is the one its fields give: after every call
// of a random sequence of the calls that change those fields, the state of
// every live DC equals the state worked out afresh.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "dc/device_context.h"
#include "exports/gdi32.h"
#include "tests/dc/kept_state.h"
#include "tests/palette/palette_test_support.h"
#include "tests/support/display_dc.h"
#include "tests/support/guarded_surface.h"

namespace {

// Coordinates near zero, near the edge of the narrow range and at the ends
// of the 32-bit range.
int Coordinate(TestRandom& random) {
  static const int kFar[] = {(1 << 28) - 1, 1 << 28, -(1 << 28), -(1 << 28) - 1, INT_MAX, INT_MIN};
  if (random.Range(0, 5) == 0) return kFar[random.Range(0, 5)];
  return random.Range(-40, 80);
}

struct Scene {
  std::vector<HDC> dcs;
  std::vector<HBITMAP> bitmaps;
  std::vector<HPALETTE> palettes;
  std::vector<uint8_t> bits = std::vector<uint8_t>(64 * 64 * 4);
};

// One call that changes a DC's surface, table, clip or origins; the name of
// the call for the failure message.
const char* ChangeOneDc(Scene& scene, TestRandom& random) {
  HDC dc = scene.dcs[random.Range(0, static_cast<int>(scene.dcs.size()) - 1)];
  switch (random.Range(0, 13)) {
    case 0:
      SelectObject(dc, scene.bitmaps[random.Range(0, static_cast<int>(scene.bitmaps.size()) - 1)]);
      return "SelectObject";
    case 1:
      SelectPalette(dc, scene.palettes[random.Range(0, static_cast<int>(scene.palettes.size()) - 1)], FALSE);
      return "SelectPalette";
    case 2:
      SetDCOrgEx(dc, random.Range(-4, 70), random.Range(-4, 70));
      return "SetDCOrgEx";
    case 3: {
      HRGN region = random.Range(0, 3) == 0 ? nullptr
                                            : CreateRectRgn(Coordinate(random), Coordinate(random),
                                                            Coordinate(random), Coordinate(random));
      SelectClipRgn(dc, region);
      if (region != nullptr) DeleteObject(region);
      return "SelectClipRgn";
    }
    case 4:
      OffsetClipRgn(dc, Coordinate(random), Coordinate(random));
      return "OffsetClipRgn";
    case 5:
      IntersectClipRect(dc, Coordinate(random), Coordinate(random), Coordinate(random), Coordinate(random));
      return "IntersectClipRect";
    case 6:
      SetViewportOrgEx(dc, Coordinate(random), Coordinate(random), nullptr);
      return "SetViewportOrgEx";
    case 7:
      OffsetViewportOrgEx(dc, Coordinate(random), Coordinate(random), nullptr);
      return "OffsetViewportOrgEx";
    case 8:
      SaveDC(dc);
      return "SaveDC";
    case 9:
      RestoreDC(dc, random.Range(-2, 3));
      return "RestoreDC";
    case 10:
      if (scene.dcs.size() < 8) scene.dcs.push_back(CreateCompatibleDC(dc));
      return "CreateCompatibleDC";
    case 11:
      ResizePalette(scene.palettes[random.Range(0, static_cast<int>(scene.palettes.size()) - 1)],
                    static_cast<UINT>(random.Range(1, 256)));
      return "ResizePalette";
    case 12:
      _SetDCBitPtr(dc, scene.bits.data());
      return "_SetDCBitPtr";
    default:
      // A new mode: the next display DC rebuilds the screen DC.
      if (scene.dcs.size() < 8) {
        scene.dcs.push_back(NewDisplayDc(static_cast<uint8_t>(random.Range(0, 1) ? 8 : 32),
                                         static_cast<uint16_t>(random.Range(1, 60)),
                                         static_cast<uint16_t>(random.Range(1, 40))));
      }
      return "CreateDCA";
  }
}

TEST(DrawingState, KeptStateFollowsEveryCallOfARandomSequence) {
  TestRandom random(97);
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    Scene scene;
    static const uint8_t kDisplayDepths[] = {8, 15, 16, 24, 32};
    scene.dcs.push_back(NewDisplayDc(kDisplayDepths[random.Range(0, 4)], 40, 30));
    scene.dcs.push_back(CreateCompatibleDC(scene.dcs[0]));
    static const uint16_t kBitmapDepths[] = {1, 4, 8, 15, 16, 24, 32};
    for (int i = 0; i < 4; ++i) {
      const int height = random.Range(1, 30);
      scene.bitmaps.push_back(NewDibSection(random.Range(1, 50), random.Range(0, 1) ? height : -height,
                                            kBitmapDepths[random.Range(0, 6)]));
    }
    scene.palettes.push_back(NewPalette(Entries({0x000000u, 0xFFFFFFu, 0x123456u}), 3));
    scene.palettes.push_back(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    for (int step = 0; step < 300; ++step) {
      const char* call = ChangeOneDc(scene, random);
      for (HDC dc : scene.dcs) ASSERT_TRUE(KeptStateHolds(dc)) << "after " << call << ", step " << step;
    }
  }
}

// The drawable rectangle is the clip rectangle within the bound, all zero
// when they do not meet, and follows the DC origin.
TEST(DrawingState, DrawableRectangleIsEmptyOrUpright) {
  GuardedSurface surface(10, -10, 32);
  HDC dc = surface.dc();
  IntersectClipRect(dc, 5, 5, 2, 2);
  EXPECT_TRUE(SameRect(DrawableRect(AsDc(dc)), RECT{0, 0, 0, 0}));
  SelectClipRect(dc, RECT{-100, 3, 4, 1000});
  EXPECT_TRUE(SameRect(DrawableRect(AsDc(dc)), RECT{0, 3, 4, 10}));
  SetDCOrgEx(dc, 2, 1);
  EXPECT_TRUE(SameRect(DrawableRect(AsDc(dc)), RECT{-2, 3, 4, 9}));
}

}  // namespace
