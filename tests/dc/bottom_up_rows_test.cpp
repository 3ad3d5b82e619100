// Every call counts rows in memory, whichever way up a bitmap is stored;
// only BitBlt, and the pattern fills that tile with it, turn rows over.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "exports/gdi32.h"
#include "tests/support/guarded_surface.h"

namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 20;

struct DrawingCall {
  const char* name;
  std::function<void(HDC)> draw;
};

// Drawn into a bottom-up and a top-down bitmap of the same size, each call
// writes the same bytes: y counts rows in memory, not rows of the picture.
TEST(BottomUpRows, DrawingCallsWriteTheSameRowsInMemoryAsOnATopDownBitmap) {
  const DrawingCall calls[] = {
      {"SetPixel", [](HDC dc) { SetPixel(dc, 3, 0, RGB(200, 10, 10)); }},
      {"LineTo",
       [](HDC dc) {
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 20, 9);
       }},
      {"Rectangle", [](HDC dc) { Rectangle(dc, 2, 1, 12, 6); }},
      {"PatBlt", [](HDC dc) { PatBlt(dc, 5, 2, 9, 3, PATCOPY); }},
      {"TextOutA", [](HDC dc) { TextOutA(dc, 1, 0, "Ty", 2); }},
      {"clip rectangle",
       [](HDC dc) {
         IntersectClipRect(dc, 0, 0, kWidth, 2);
         PatBlt(dc, 0, 0, kWidth, kHeight, PATCOPY);
       }},
  };
  for (const DrawingCall& call : calls) {
    SCOPED_TRACE(call.name);
    GuardedSurface bottomUp(kWidth, kHeight, 32), topDown(kWidth, -kHeight, 32);
    const std::vector<uint8_t> untouched = topDown.memory();
    for (GuardedSurface* surface : {&bottomUp, &topDown}) {
      HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
      HGDIOBJ old = SelectObject(surface->dc(), brush);
      call.draw(surface->dc());
      SelectObject(surface->dc(), old);
      DeleteObject(brush);
    }
    EXPECT_NE(topDown.memory(), untouched);
    EXPECT_EQ(bottomUp.memory(), topDown.memory());
  }
}

// Rows of the source hold 1, 2, 3, 4 in memory order; the destination's
// rows in memory after copying h rows from source row ys to row yd.
struct PartialCopy {
  bool sourceBottomUp;
  bool destinationBottomUp;
  int ys;
  int yd;
  int h;
  uint8_t rows[4];
};

TEST(BottomUpRows, BitBltTakesItsRectangleInRowsInMemoryAndTurnsItOverBetweenOrientations) {
  const PartialCopy copies[] = {
      // Rows 1 and 0 in memory: the picture's bottom two rows, the right way up.
      {true, false, 0, 0, 2, {2, 1, 0, 0}},
      // y = H - 0 - 2 gives the picture's top two rows, as Win32's y = 0 would.
      {true, false, 2, 1, 2, {0, 4, 3, 0}},
      {false, true, 0, 0, 2, {2, 1, 0, 0}},
      {true, true, 1, 0, 2, {2, 3, 0, 0}},
      {false, false, 1, 2, 2, {0, 0, 2, 3}},
  };
  for (const PartialCopy& copy : copies) {
    SCOPED_TRACE(testing::Message() << "source bottom-up " << copy.sourceBottomUp << ", destination bottom-up "
                                    << copy.destinationBottomUp << ", ys " << copy.ys << ", yd " << copy.yd);
    GuardedSurface source(4, copy.sourceBottomUp ? 4 : -4, 8), destination(4, copy.destinationBottomUp ? 4 : -4, 8);
    for (int r = 0; r < 4; ++r) std::memset(source.bits() + r * source.pitch(), r + 1, 4);
    std::memset(destination.bits(), 0, 4 * destination.pitch());
    ASSERT_TRUE(BitBlt(destination.dc(), 0, copy.yd, 4, copy.h, source.dc(), 0, copy.ys, SRCCOPY));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(destination.bits()[r * destination.pitch()], copy.rows[r]) << r;
  }
}

// On a bottom-up bitmap a pattern stands the right way up in the picture:
// whole tiles from the rectangle's first row in memory (its bottom edge),
// the cut tile at its top holding the pattern's first rows.
TEST(BottomUpRows, PatternFillTilesAsBitBltWouldFromTheFirstRowInMemory) {
  GuardedSurface pattern(4, -3, 8), target(4, 8, 8);
  for (int r = 0; r < 3; ++r) std::memset(pattern.bits() + r * pattern.pitch(), r + 1, 4);
  std::memset(target.bits(), 0, 8 * target.pitch());
  HBRUSH brush = PatternBrushOf(pattern);
  HGDIOBJ old = SelectObject(target.dc(), brush);
  ASSERT_TRUE(PatBlt(target.dc(), 0, 0, 1, 7, PATCOPY));
  SelectObject(target.dc(), old);
  DeleteObject(brush);
  const uint8_t expected[8] = {3, 2, 1, 3, 2, 1, 1, 0};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(target.bits()[r * target.pitch()], expected[r]) << r;
}

}  // namespace
