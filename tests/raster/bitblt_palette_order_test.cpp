// A palette's entries hold red first, bitmap colour tables blue first: a
// blit to or from a DC whose colour table is its selected palette must not
// exchange red and blue.
#include <gtest/gtest.h>

#include "exports/gdi32.h"
#include "tests/support/display_dc.h"
#include "tests/support/display_fixture.h"

namespace {

class BitBltPaletteOrder : public DisplayFixture {};

constexpr uint32_t kRedQuad = 0x00FF0000u;  // RGBQUAD order: red in byte 2
constexpr uint8_t kDefaultPaletteRed = 16;
constexpr uint8_t kDefaultPaletteBlue = 13;

TEST_F(BitBltPaletteOrder, DirectColourToThePaletteScreenFindsTheSameColour) {
  SetDisplayMode(8, 16, 8);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  for (uint16_t depth : {24, 32}) {
    void* bits = nullptr;
    HBITMAP bitmap = NewDibSection(1, 1, depth, &bits);
    ASSERT_NE(bitmap, nullptr);
    *static_cast<uint32_t*>(bits) = kRedQuad;
    HDC memory = CreateCompatibleDC(screen);
    SelectObject(memory, bitmap);
    ASSERT_TRUE(BitBlt(screen, 0, 0, 1, 1, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(ScreenPixel(0, 0), kDefaultPaletteRed) << depth << " bits per pixel";
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  DeleteDC(screen);
}

TEST_F(BitBltPaletteOrder, ThePaletteScreenToDirectColourKeepsTheColour) {
  SetDisplayMode(8, 16, 8);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  ScreenRow(0)[0] = kDefaultPaletteRed;
  ScreenRow(0)[1] = kDefaultPaletteBlue;
  void* bits = nullptr;
  HBITMAP bitmap = NewDibSection(2, -1, 32, &bits);
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  SelectObject(memory, bitmap);
  ASSERT_TRUE(BitBlt(memory, 0, 0, 2, 1, screen, 0, 0, SRCCOPY));
  EXPECT_EQ(static_cast<uint32_t*>(bits)[0], kRedQuad);
  EXPECT_EQ(static_cast<uint32_t*>(bits)[1], 0x000000FFu);
  DeleteDC(memory);
  DeleteObject(bitmap);
  DeleteDC(screen);
}

}  // namespace
