/*
 * Loads a set of installed raster font files and checks that the library finds, measures and
 * enumerates them as the table of their header values says. Each test first loads the whole table
 * in its order, and that order matters: it settles ties between equally near heights and is the
 * order in which enumeration must report. The tests need a font list that is empty when they
 * start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exports/gdi32.h"
#include "tests/text/font_fixtures.h"
#include "text/text_metrics.h"

namespace {

const char kFontDirectory[] = "/usr/share/angband/xtra/font/";

struct RealFont {
  const char* file;
  const char* face;
  uint16_t height;
  uint16_t averageWidth;
  uint16_t weight;
};

// The faces and metrics the files' own headers carry.
const RealFont kRealFonts[] = {
    {"10x14x.fon", "10X14X", 14, 10, 300},
    {"10x14xb.fon", "10X14XB", 14, 10, 700},
    {"10x20x.fon", "10X20x", 20, 10, 117},
    {"12x18x.fon", "12x18x", 18, 12, 500},
    {"12x24x.fon", "12X24X", 24, 12, 148},
    {"16x16x.fon", "16x16x", 16, 16, 600},
    {"16x24x.fon", "16x24x", 24, 16, 500},
    {"5x8x.fon", "5x8x", 8, 5, 400},
    {"6x10x.fon", "6x10x", 10, 6, 300},
    {"6x12x.fon", "6X12X", 12, 6, 168},
    {"6x13x.fon", "6x13x", 13, 6, 111},
    {"6x13xb.fon", "6X13XB", 13, 6, 192},
    {"7x13x.fon", "7X13X", 13, 7, 103},
    {"7x13xb.fon", "7X13XB", 13, 7, 176},
    {"8x12x.fon", "8x12x", 12, 8, 300},
    {"8x12xb.fon", "8x12xb", 12, 8, 700},
    {"8x13x.fon", "8X13XX", 13, 8, 86},
    {"8x16x.fon", "8X16x", 16, 8, 300},
    {"8x8x.fon", "8x8x", 8, 8, 300},
    {"8x8xb.fon", "8X8xb", 8, 8, 700},
    {"9x15x.fon", "9X15x", 15, 9, 76},
    {"9x15xb.fon", "9X15XB", 15, 9, 146},
};

std::string PathOf(const RealFont& font) { return std::string(kFontDirectory) + font.file; }

// The cast to unsigned char comes first because tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

void LoadAll() {
  for (const RealFont& font : kRealFonts) {
    ASSERT_EQ(AddFontResourceA(PathOf(font).c_str()), 1) << font.file;
  }
}

TEST(RealFontFiles, EveryFileLoadsAndMatchesByFaceAndHeight) {
  LoadAll();
  for (const RealFont& font : kRealFonts) {
    SCOPED_TRACE(font.file);
    // The lower-case name must still match, and the negative height must find the same cell as a
    // positive one. For 14 pixels HeightFor gives (1680 + 71) / 72 = 24.
    HFONT handle = FontFor(-HeightFor(font.height), Lower(font.face).c_str());
    ASSERT_NE(handle, nullptr);
    DcWithFont dc(handle);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, font.height);
    EXPECT_EQ(tm.tmAveCharWidth, font.averageWidth);
    EXPECT_EQ(tm.tmWeight, font.weight);
    EXPECT_EQ(tm.tmCharSet, 0);
    char face[LF_FACESIZE];
    const int length = GetTextFaceA(dc.dc(), sizeof(face), face);
    // The returned length leaves out the NUL, and the name comes back in the file's own spelling,
    // not the one asked for.
    EXPECT_EQ(length, static_cast<int>(strlen(font.face)));
    EXPECT_STREQ(face, font.face);
    EXPECT_TRUE(NodeOfFontData(DataOf(handle))->usable);
  }
}

TEST(RealFontFiles, HeightAloneFindsTheEarliestNearestFont) {
  LoadAll();
  // Where heights tie, the font loaded first wins: 9 lies one away from both 8 and 10, and 5x8x
  // comes before 6x10x. A target of 100 takes the tallest, 24, from 12X24X rather than the later
  // 16x24x.
  const struct {
    uint16_t target;
    const char* face;
  } cases[] = {{14, "10X14X"}, {13, "6x13x"}, {9, "5x8x"}, {100, "12X24X"}, {15, "9X15x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    HFONT handle = FontFor(HeightFor(c.target), "");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(FaceOf(handle), c.face);
  }
}

// Returning nonzero keeps the enumeration going; the last return value is also what the
// enumerating call hands back, hence the 1 expected below.
int WINAPI CountHeights(const LOGFONTA*, const TEXTMETRICA* tm, DWORD, LPARAM value) {
  reinterpret_cast<std::vector<LONG>*>(value)->push_back(tm->tmHeight);
  return 1;
}

TEST(RealFontFiles, EnumerationReportsEachFileOnce) {
  LoadAll();
  std::vector<LONG> heights;
  EXPECT_EQ(EnumFontFamiliesA(nullptr, nullptr, CountHeights, reinterpret_cast<LPARAM>(&heights)),
            1);
  // Must hold before the loop, which indexes the font table by the number of heights reported.
  ASSERT_EQ(heights.size(), sizeof(kRealFonts) / sizeof(kRealFonts[0]));
  for (size_t i = 0; i < heights.size(); ++i) EXPECT_EQ(heights[i], kRealFonts[i].height);
}

}  // namespace
