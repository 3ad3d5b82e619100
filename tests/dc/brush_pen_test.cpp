/*
 * Creates brushes and pens through the exported calls and inspects their records, then changes
 * their colours through a DC. The colour lives in the brush or pen, so it is shared by every DC
 * that has the object selected, while the device pixel computed from a brush is cached in each DC.
 * The tests on the DC colours check both sides of that split, and the answer 0 when there is no
 * solid brush or no pen to change.
 */
#include <gtest/gtest.h>

#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/records/pen_object.h"
#include "dc/selection.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/support/display_dc.h"
#include "tests/support/forged_state.h"

namespace {

// The top byte 0x12 must survive too: the brush keeps the COLORREF as given and does not reduce it
// to its three colour bytes.
TEST(CreateSolidBrush, StoresTheColourUnchanged) {
  const BrushObject* brush = AsBrush(CreateSolidBrush(0x12345678u));
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->tag, static_cast<uint32_t>(kTagBrush));
  EXPECT_EQ(brush->style, BS_SOLID);
  EXPECT_EQ(brush->value, 0x12345678u);
}

// The brush refers to the very handle it was given, not to a copy of the bitmap. A null handle and
// a handle of another kind both give null.
TEST(CreatePatternBrush, ReferencesItsBitmapAndRefusesOtherHandles) {
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  const BrushObject* brush = AsBrush(CreatePatternBrush(bitmap));
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->style, BS_PATTERN);
  EXPECT_EQ(PatternBitmap(brush), bitmap);
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
  EXPECT_EQ(CreatePatternBrush(CreateSolidBrush(0)), nullptr);
}

TEST(CreatingBrushesAndPens, AllocationFailureGivesNull) {
  // Made before any failure is arranged, so that the failing allocation is the brush's own and not
  // the bitmap's.
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  HostFailAllocationNumber(1);
  EXPECT_EQ(CreateSolidBrush(0), nullptr);
  HostFailAllocationNumber(1);
  EXPECT_EQ(CreatePatternBrush(bitmap), nullptr);
  HostFailAllocationNumber(1);
  EXPECT_EQ(CreatePen(0, 1, 0), nullptr);
}

// Every other style or width is refused, not rounded to the nearest pen that could be made; a
// width of -1 is not read as 1.
TEST(CreatePen, AcceptsOnlySolidPensOfWidthZeroOrOne) {
  const struct {
    int style;
    int width;
    bool made;
  } cases[] = {
      {0, 0, true}, {0, 1, true}, {0, 2, false}, {0, -1, false}, {1, 0, false},  // PS_DASH
      {5, 0, false},                                                             // PS_NULL
      {6, 1, false},                                                             // PS_INSIDEFRAME
  };
  for (const auto& c : cases) {
    const PenObject* pen = AsPen(CreatePen(c.style, c.width, 0x00ABCDEFu));
    EXPECT_EQ(pen != nullptr, c.made) << c.style << " " << c.width;
    // A refused pen has no record, so only the rows that succeed go on to the field checks.
    if (pen == nullptr) continue;
    EXPECT_EQ(pen->tag, static_cast<uint32_t>(kTagPen));
    EXPECT_EQ(pen->style, PS_SOLID);
    EXPECT_EQ(pen->color, 0x00ABCDEFu);
  }
}

// The colour comes from the LOGBRUSH, here pure red.
TEST(ExtCreatePen, TakesTheBrushColourAndRefusesWhatCreatePenRefuses) {
  const LOGBRUSH red{0, 0x000000FFu, 0};
  const PenObject* pen = AsPen(ExtCreatePen(0, 1, &red, 0, nullptr));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->color, 0x000000FFu);
  // Both this style and the next have a zero in the low bits that select the line style, as a
  // solid pen has, so it is the extra type or end cap bit that gets them refused.
  EXPECT_EQ(ExtCreatePen(0x10000, 1, &red, 0, nullptr), nullptr);  // PS_GEOMETRIC
  EXPECT_EQ(ExtCreatePen(0x200, 1, &red, 0, nullptr), nullptr);    // PS_ENDCAP_SQUARE
  EXPECT_EQ(ExtCreatePen(0, 2, &red, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(0, 1, nullptr, 0, nullptr), nullptr);
}

// Both DCs start with the white stock brush. Setting red through the first rewrites that shared
// brush, so both report red, but only the first DC's cached pixel becomes 0xF800; the second keeps
// white's 0xFFFF.
TEST(SetDCBrushColor, ChangesTheSharedBrushButOnlyThisDcsPixel) {
  HDC first = NewDisplayDc(16);
  HDC second = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // The rest of the test depends on this: the colour change has to land in the stock brush that
  // both DCs share.
  ASSERT_EQ(AsDc(first)->hBrush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(AsDc(second)->brushPixel, 0xFFFFu);

  EXPECT_EQ(SetDCBrushColor(first, 0x000000FFu), 0x00FFFFFFu);
  EXPECT_EQ(AsDc(first)->brushPixel, 0xF800u);
  EXPECT_EQ(GetDCBrushColor(first), 0x000000FFu);
  EXPECT_EQ(GetDCBrushColor(second), 0x000000FFu);
  EXPECT_EQ(AsDc(second)->brushPixel, 0xFFFFu);
  EXPECT_EQ(AsBrush(GetStockObject(WHITE_BRUSH))->value, 0x000000FFu);
}

// Only a solid brush has a colour to exchange. An answer of 0 is therefore ambiguous, since a
// black brush would give it as well.
TEST(SetDCBrushColor, PatternBrushOrNoBrushAnswersZeroAndChangesNothing) {
  HDC dc = NewDisplayDc(32);
  HBRUSH pattern = CreatePatternBrush(CreateBitmap(8, 8, 1, 1, nullptr));
  SelectObject(dc, pattern);
  // Kept to show that the refused call leaves the pattern brush's own record as it was.
  const uint32_t value = AsBrush(pattern)->value;
  EXPECT_EQ(SetDCBrushColor(dc, 0x00112233u), 0u);
  EXPECT_EQ(GetDCBrushColor(dc), 0u);
  EXPECT_EQ(AsBrush(pattern)->value, value);
  EXPECT_EQ(AsDc(dc)->brushPixel, kNoBrushPixel);

  // With no brush at all there is no record to read, and both calls must still answer 0.
  ForgeNoBrush(dc);
  EXPECT_EQ(SetDCBrushColor(dc, 0x00112233u), 0u);
  EXPECT_EQ(GetDCBrushColor(dc), 0u);
}

// The new colour is written into the pen itself, so the second DC reports 0x00A0B0C0 though only
// the first was used to set it.
TEST(SetDCPenColor, ExchangesThePenColourForEveryDcThatUsesIt) {
  HDC first = NewDisplayDc(24);
  HDC second = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HPEN pen = CreatePen(0, 1, 0x00010203u);
  SelectObject(first, pen);
  SelectObject(second, pen);
  EXPECT_EQ(SetDCPenColor(first, 0x00A0B0C0u), 0x00010203u);
  EXPECT_EQ(GetDCPenColor(first), 0x00A0B0C0u);
  EXPECT_EQ(GetDCPenColor(second), 0x00A0B0C0u);

  // Takes the pen from the first DC only; setting and reading the colour there now both give 0.
  ForgeNoPen(first);
  EXPECT_EQ(SetDCPenColor(first, 0x00FFFFFFu), 0u);
  EXPECT_EQ(GetDCPenColor(first), 0u);
}

}  // namespace
