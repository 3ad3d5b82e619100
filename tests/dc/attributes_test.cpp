/*
 * Sets DC attributes through the exported GDI calls and checks both the answer and what the
 * DeviceContext behind the handle then holds. The mode and colour setters run over tables of
 * cases, so a new mode or pixel format needs only a row. Each test makes its own DC, because the
 * first answers expected are the defaults of a fresh one. The last test covers calls whose answer
 * is fixed and which must leave the caller's buffers untouched.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "tests/support/display_dc.h"

namespace {

// One setter with the byte it writes and that byte's value in a fresh DC. The member pointer lets
// a single loop check every mode.
struct ModeField {
  const char* name;
  int(WINAPI* set)(HDC, int);
  uint8_t DeviceContext::*field;
  uint8_t initial;
};

const ModeField kModeFields[] = {
    {"rop2", SetROP2, &DeviceContext::rop2, R2_COPYPEN},
    {"mapMode", SetMapMode, &DeviceContext::mapMode, MM_TEXT},
    {"graphicsMode", SetGraphicsMode, &DeviceContext::graphicsMode, GM_COMPATIBLE},
    {"bkMode", SetBkMode, &DeviceContext::bkMode, OPAQUE},
};

// The answer is a mix: its low byte is the previous mode, its upper 24 bits come from the argument
// just passed.
TEST(ModeSetters, StoreTheLowByteAndAnswerWithThePreviousOne) {
  for (const ModeField& m : kModeFields) {
    HDC dc = NewDisplayDc(16);
    EXPECT_EQ(m.set(dc, 0x07), m.initial) << m.name;
    EXPECT_EQ(AsDc(dc)->*m.field, 0x07) << m.name;
    // The stored 0x07 replaces the low byte of 0x12345, giving 0x12307, and 0x45 is kept for the
    // next call.
    EXPECT_EQ(m.set(dc, 0x12345), 0x12307) << m.name;
    EXPECT_EQ(AsDc(dc)->*m.field, 0x45) << m.name;
    EXPECT_EQ(m.set(dc, -1), static_cast<int>(0xFFFFFF45u)) << m.name;
    EXPECT_EQ(AsDc(dc)->*m.field, 0xFF) << m.name;
  }
}

TEST(ModeGetters, ReadTheStoredByte) {
  HDC dc = NewDisplayDc(8);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
  // Values wider than a byte lose their upper bits: 0x1FE reads back as 0xFE, and 0x300 as 0.
  SetROP2(dc, 0x1FE);
  SetMapMode(dc, 0x300);
  SetGraphicsMode(dc, 2);
  EXPECT_EQ(GetROP2(dc), 0xFE);
  EXPECT_EQ(GetMapMode(dc), 0);
  EXPECT_EQ(GetGraphicsMode(dc), 2);
}

// Unlike the setters in the table above, none of the argument's upper bits reach the answer:
// 0x1203 gives 0, not 0x1200. A stored 0xFF comes back as 255, not -1.
TEST(SetStretchBltMode, AnswersThePreviousByteZeroExtended) {
  HDC dc = NewDisplayDc(8);
  EXPECT_EQ(SetStretchBltMode(dc, 0x1203), 0);
  EXPECT_EQ(AsDc(dc)->stretchMode, 3);
  EXPECT_EQ(SetStretchBltMode(dc, 0xFF), 3);
  EXPECT_EQ(SetStretchBltMode(dc, 4), 0xFF);
}

// Bit 31 is set in the first value, so storage narrower than 32 bits would show in the next
// answer.
TEST(SetTextAlign, StoresAllThirtyTwoBits) {
  HDC dc = NewDisplayDc(8);
  EXPECT_EQ(GetTextAlign(dc), 0u);
  EXPECT_EQ(SetTextAlign(dc, 0x80000018u), 0u);
  EXPECT_EQ(SetTextAlign(dc, 6), 0x80000018u);
  EXPECT_EQ(GetTextAlign(dc), 6u);
}

// A COLORREF has red in its low byte, while the 24 and 32-bit pixels have blue there: 0x12345678
// becomes 0x00785634, its top byte dropped.
struct ColourCase {
  uint8_t bitsPerPixel;
  COLORREF colour;
  uint32_t pixel;
};

// Index 16 of the default palette is pure red, 13 pure blue.
const ColourCase kColourCases[] = {
    {8, 0x000000FEu, 16},
    {8, 0x00FF0000u, 13},
    {15, 0x00FFFFFFu, 0x7FFF},
    {15, 0x000000FFu, 0x7C00},
    {16, 0x000000FFu, 0xF800},
    {16, 0x0000FF00u, 0x07E0},
    {24, 0x000000FFu, 0x00FF0000},
    {32, 0x12345678u, 0x00785634},
};

// The colour is kept apart from its pixel. At 8 bits 0xFE is cached as index 16, pure red, yet
// reads back as 0xFE.
TEST(SetTextColor, CachesTheDevicePixelAndKeepsTheColourGiven) {
  for (const ColourCase& c : kColourCases) {
    HDC dc = NewDisplayDc(c.bitsPerPixel);
    EXPECT_EQ(SetTextColor(dc, c.colour), 0u);
    EXPECT_EQ(AsDc(dc)->textPixel, c.pixel) << int(c.bitsPerPixel) << " " << c.colour;
    EXPECT_EQ(GetTextColor(dc), c.colour);
    EXPECT_EQ(SetTextColor(dc, 0), c.colour);
  }
}

TEST(SetBkColor, CachesTheDevicePixelAndKeepsTheColourGiven) {
  for (const ColourCase& c : kColourCases) {
    HDC dc = NewDisplayDc(c.bitsPerPixel);
    EXPECT_EQ(SetBkColor(dc, c.colour), 0x00FFFFFFu);
    EXPECT_EQ(AsDc(dc)->bkPixel, c.pixel) << int(c.bitsPerPixel) << " " << c.colour;
    EXPECT_EQ(GetBkColor(dc), c.colour);
  }
}

// The pixels are computed when a colour is set, not when a bitmap is selected, so they keep their
// 32-bit form over a 16-bit bitmap.
TEST(CachedColourPixels, StayAsComputedWhenABitmapIsSelected) {
  HDC display = NewDisplayDc(32);
  HDC memory = CreateCompatibleDC(display);
  SetTextColor(memory, 0x000000FFu);
  SetBkColor(memory, 0x0000FF00u);
  SelectObject(memory, NewDibSection(4, 4, 16));
  EXPECT_EQ(AsDc(memory)->textPixel, 0x00FF0000u);
  EXPECT_EQ(AsDc(memory)->bkPixel, 0x0000FF00u);
}

TEST(FixedAnswers, ChangeNothingAndAnswerAsDocumented) {
  HDC dc = NewDisplayDc(16);
  char out[8] = "abcdefg";
  for (int escape : {0, 1, 4097, 0x7FFFFFFF}) {
    EXPECT_EQ(ExtEscape(dc, escape, 0, nullptr, sizeof out, out), 0) << escape;
  }
  EXPECT_STREQ(out, "abcdefg");
  EXPECT_EQ(GdiFlush(), TRUE);
  EXPECT_EQ(GdiSetBatchLimit(0), 1u);
  // Still 1 after a limit of 0 was passed, so the argument is not remembered.
  EXPECT_EQ(GdiSetBatchLimit(20), 1u);

  HBITMAP bitmap = NewDibSection(2, 2, 8);
  SIZE size{-7, -9};
  EXPECT_EQ(GetBitmapDimensionEx(bitmap, &size), FALSE);
  EXPECT_EQ(SetBitmapDimensionEx(bitmap, 10, 20, &size), FALSE);
  EXPECT_EQ(size.cx, -7);
  EXPECT_EQ(size.cy, -9);

  WORD ramp[3 * 256];
  // Filling by bytes makes every word 0x5A5A, so any write by either call shows.
  std::memset(ramp, 0x5A, sizeof ramp);
  EXPECT_EQ(GetDeviceGammaRamp(dc, ramp), FALSE);
  EXPECT_EQ(SetDeviceGammaRamp(dc, ramp), FALSE);
  for (WORD w : ramp) ASSERT_EQ(w, 0x5A5A);
}

}  // namespace
