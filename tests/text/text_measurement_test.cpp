/*
 * Checks text extents and character widths against the edge font, whose few odd advances (A 5, B
 * 0, D 8, E 1, others 9) make each sum easy to work out by hand. Output variables start from
 * marker values, so that a test can tell a written result from one left alone. Narrow and wide
 * calls are held to the same widths.
 */
#include <climits>
#include <vector>

#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "tests/support/forged_state.h"
#include "tests/text/text_drawing_fixture.h"

namespace {

class TextMeasurement : public TextFixture {
 protected:
  // The font is selected into dc_, so MakeDc has to run before SelectEdgeFont.
  void SetUp() override {
    TextFixture::SetUp();
    MakeDc(8);
    SelectEdgeFont();
  }

  SIZE Extent(const char* text, int count) {
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc_, text, count, &size));
    return size;
  }
};

TEST_F(TextMeasurement, ExtentIsTheSumOfTheAdvancesAndTheCellHeight) {
  // A count of -1 measures up to the NUL, so "AB\0C" gives 5 + 0 = 5. With a count of 4 the NUL is
  // a character like others: it takes the default's 9, for 5 + 0 + 9 + 9 = 23.
  const struct {
    const char* text;
    int count;
    LONG cx;
  } cases[] = {
      {"", 0, 0},
      {"ACC", 3, 23},
      {"ACC", -1, 23},
      {"AB\0C", -1, 5},
      {"AB\0C", 4, 23},
      {"\x0a\xfa", 2, 18},  // both take the default character, 9 wide
      {"EEEE", 4, 4},
  };
  for (const auto& c : cases) {
    const SIZE size = Extent(c.text, c.count);
    EXPECT_EQ(size.cx, c.cx) << c.text << " / " << c.count;
    EXPECT_EQ(size.cy, kEdgeFontHeight);
  }
}

TEST_F(TextMeasurement, WideExtentsMeasureTheLowBytes) {
  const WCHAR wide[] = {0x0141, 0x0043, 0x0000};
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc_, wide, -1, &size));
  EXPECT_EQ(size.cx, 14);
  // At one pixel per character, a unit lost or measured twice would change the sum.
  std::vector<WCHAR> longText(1000, 0x0045);
  EXPECT_TRUE(GetTextExtentPoint32W(dc_, longText.data(), 1000, &size));
  EXPECT_EQ(size.cx, 1000);
}

TEST_F(TextMeasurement, CharWidthsCoverTheRangeInOrder) {
  INT widths[8];
  for (INT& w : widths) w = -7;
  EXPECT_TRUE(GetCharWidthA(dc_, 64, 69, widths));
  // Codes 64 to 69 fill six entries; the last two keep their marker, so nothing is written past
  // the range.
  const INT expected[] = {9, 5, 0, 9, 8, 1, -7, -7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(widths[i], expected[i]) << i;
  for (INT& w : widths) w = -7;
  // A reversed range succeeds and writes nothing.
  EXPECT_TRUE(GetCharWidthA(dc_, 65, 64, widths));
  EXPECT_EQ(widths[0], -7);
}

// A wide code measures as the character that the wide extent and TextOutW
// take for it, its low byte: 0x0141 is as wide as 'A'.
TEST_F(TextMeasurement, WideCodesMeasureAsTheyAreDrawn) {
  for (UINT code : {0x41u, 0x141u, 0x4543u, 0xFF45u, 0xFAu, 0x100u, 0x105u}) {
    INT width = -7;
    EXPECT_TRUE(GetCharWidthW(dc_, code, code, &width));
    const WCHAR one[] = {static_cast<WCHAR>(code), 0};
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc_, one, 1, &size));
    EXPECT_EQ(width, size.cx) << std::hex << code;
  }
  INT a = -7, wideA = -7;
  GetCharWidthA(dc_, 0x41, 0x41, &a);
  GetCharWidthW(dc_, 0x141, 0x141, &wideA);
  EXPECT_EQ(wideA, a);
  std::vector<INT> widths(3, -7);
  // The range ends at the largest UINT, where a loop testing code <= last would never stop. The
  // low bytes 0xFE and 0xFF lie above the font's last character, 200, so both take the default
  // width.
  EXPECT_TRUE(GetCharWidthW(dc_, 0xFFFFFFFEu, 0xFFFFFFFFu, widths.data()));
  EXPECT_EQ(widths[0], 9);
  EXPECT_EQ(widths[1], 9);
  EXPECT_EQ(widths[2], -7);
}

TEST_F(TextMeasurement, FailuresWriteNothing) {
  SIZE size{-1, -1};
  INT widths[2] = {-7, -7};
  ABC abc[2] = {};
  // Of the negative counts, -1 alone means "up to the NUL"; the others are refused.
  EXPECT_FALSE(GetTextExtentPoint32A(dc_, "AB", -2, &size));
  EXPECT_FALSE(GetTextExtentPoint32A(dc_, "AB", INT_MIN, &size));
  const WCHAR wide[] = {0x41, 0};
  EXPECT_FALSE(GetTextExtentPoint32W(dc_, wide, -3, &size));
  HDC notDc = static_cast<HDC>(GetStockObject(BLACK_PEN));
  EXPECT_FALSE(GetTextExtentPoint32A(notDc, "AB", 2, &size));
  EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "AB", 2, &size));
  EXPECT_FALSE(GetCharWidthA(notDc, 65, 66, widths));
  EXPECT_FALSE(GetCharABCWidthsA(dc_, 65, 66, abc));
  EXPECT_FALSE(GetCharABCWidthsW(dc_, 65, 66, abc));
  // Comes after the other checks on dc_, which need a DC with a working font to show that their
  // own arguments cause the failure.
  ForgeFont(dc_, FontWithoutData());
  EXPECT_FALSE(GetTextExtentPoint32A(dc_, "AB", 2, &size));
  EXPECT_FALSE(GetCharWidthW(dc_, 65, 66, widths));
  EXPECT_EQ(size.cx, -1);
  EXPECT_EQ(size.cy, -1);
  EXPECT_EQ(widths[0], -7);
  EXPECT_EQ(abc[0].abcA, 0);
}

}  // namespace
