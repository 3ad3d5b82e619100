/*
 * Builds small font files in memory, loads them, and checks which font data the creation calls
 * pick for a height and a face name. LoadFace adds one file holding several heights of a face, and
 * ExpectMatches then runs a table of requests against what has been loaded so far. The tests with
 * unusual files assemble the directory and the font resources by hand, so that the two can
 * disagree. Load order matters, because an earlier directory wins over a later one with the same
 * face.
 */
#include <gtest/gtest.h>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/text/font_fixtures.h"

namespace {

void LoadFace(const std::string& face, std::initializer_list<uint16_t> heights) {
  std::vector<FixtureFont> fonts;
  for (uint16_t h : heights) fonts.push_back(FontOf(face, h));
  // One file counts as one, however many heights it holds.
  ASSERT_EQ(AddFontBytes(BuildFontFile(fonts)), 1);
}

struct MatchCase {
  LONG height;
  const char* face;
  int expected;  // dfPixHeight of the chosen font, 0 for none
};

// In these tables the target in pixels is the height's magnitude times 72 / 120, rounded down: 20
// asks for 12, 27 for 16 and 14 for 8. A failing ASSERT_NE leaves only this helper, so the
// remaining cases are skipped while the calling test goes on.
void ExpectMatches(std::initializer_list<MatchCase> cases, const char* expectedFace = nullptr) {
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " face '" << c.face << "'");
    HFONT font = FontFor(c.height, c.face);
    if (c.expected == 0) {
      EXPECT_EQ(font, nullptr);
      continue;
    }
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(PixHeightOf(font), c.expected);
    if (expectedFace != nullptr) {
      EXPECT_EQ(FaceOf(font), expectedFace);
    }
  }
}

// Target 12 is one pixel from 13 and two from 10, so 13 wins. Heights 0 and 1 both give target 0,
// which is nearest to 10. INT32_MIN is included because its magnitude does not fit a signed 32-bit
// value.
TEST(MatchFont, FaceNameSelectsTheNearestHeightOfItsDirectory) {
  LoadFace("Serif", {10, 13, 16});
  ExpectMatches({{-20, "sERIF", 13},
                 {20, "SERIF", 13},
                 {0, "serif", 10},
                 {1, "Serif", 10},
                 {1000, "Serif", 16},
                 {INT32_MIN, "Serif", 16},
                 {INT32_MAX, "Serif", 16}});
}

// Without a name the target must be at least one pixel: 1 * 72 / 120 rounds down to 0 and finds
// nothing, while 2 gives 1 and takes the 10 pixel font.
TEST(MatchFont, EmptyFaceNeedsAHeight) {
  LoadFace("Serif", {10, 13, 16});
  ExpectMatches({{0, "", 0}, {1, "", 0}, {27, "", 16}, {-27, "", 16}, {2, "", 10}});
}

// A known name is binding even when another directory fits better: 14 asks for 8, yet "b" gets its
// own 12. An unknown name such as "C" falls back to height alone, where the earlier of two equal
// fonts wins.
TEST(MatchFont, MatchingNameConfinesTheChoiceToItsDirectory) {
  LoadFace("A", {8, 12});
  LoadFace("B", {12, 16});
  ExpectMatches({{20, "B", 12}, {14, "b", 12}, {27, "B", 16}}, "B");
  ExpectMatches({{20, "C", 12}, {20, "", 12}, {14, "A", 8}}, "A");
  ExpectMatches({{27, "", 16}}, "B");
}

// Needs an empty font list at the start, since a font left loaded would satisfy the requests of
// height 20.
TEST(MatchFont, NothingLoadedMatchesNothing) {
  ExpectMatches({{0, "", 0}, {20, "", 0}, {20, "System", 0}});
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

// The file carries a directory but no font resource. Finding its name ends the search, so the
// equally tall "Full" is not offered instead.
TEST(MatchFont, DirectoryWithoutFontsStopsTheSearchWithNothing) {
  LoadFace("Full", {12});
  const FixtureFont empty = FontOf("Empty", 12);
  ASSERT_EQ(AddFontBytes(BuildFontFile({{0x8007, {MakeFontDirectory(empty)}}})), 1);
  ExpectMatches({{20, "Empty", 0}, {20, "Full", 12}});
}

TEST(MatchFont, FirstDirectoryOfAFaceWins) {
  LoadFace("Twice", {12});
  LoadFace("Twice", {14});
  // The second directory fits exactly, but the first of that name has already been chosen.
  ExpectMatches({{HeightFor(14), "Twice", 12}});
}

TEST(MatchFont, FaceNamesAreCutToTheirFields) {
  const std::string longest(LF_FACESIZE, 'L');
  LoadFace(longest, {12});
  LoadFace(longest + "X", {14});
  LOGFONTA lf{};
  lf.lfHeight = 0;
  // Filled directly because FontFor copies at most 31 characters; here all 32 places are used and
  // no terminator remains.
  for (int i = 0; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = 'L';
  HFONT exact = CreateFontIndirectA(&lf);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(PixHeightOf(exact), 12);
  // The zero height keeps a search by height from hiding the failed name match.
  HFONT cut = CreateFontA(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, (longest + "X").c_str());
  EXPECT_EQ(cut, nullptr);
}

TEST(MatchFont, UnterminatedDirectoryFaceRunsToTheEndOfItsResource) {
  FixtureFont font = FontOf("Open", 12);
  Bytes directory = MakeFontDirectory(font);
  // Drops the directory's last byte, the terminator of the face.
  directory.pop_back();
  FontFileLayout layout;
  // Sizes are then counted in single bytes, so no padding stands in for the missing terminator.
  layout.alignShift = 0;
  ASSERT_EQ(AddFontBytes(BuildFontFile(
                {{0x8007, {directory}}, {0x8008, {MakeFontResource(font)}}}, layout)),
            1);
  ExpectMatches({{0, "Open", 12}, {0, "Ope", 0}});
}

TEST(MatchFont, ShortDirectoryHasAnEmptyFace) {
  FixtureFont font = FontOf("Short", 12);
  Bytes directory = MakeFontDirectory(font);
  // Ends the directory before its face, so the font can be reached by height but not by name.
  directory.resize(60);
  FontFileLayout layout;
  layout.alignShift = 0;
  ASSERT_EQ(AddFontBytes(BuildFontFile(
                {{0x8007, {directory}}, {0x8008, {MakeFontResource(font)}}}, layout)),
            1);
  ExpectMatches({{0, "Short", 0}, {20, "", 12}});
}

// Damage done to a font resource of a one-font file.
struct Damage {
  const char* name;
  void (*apply)(Bytes& font);
};

// A glyph entry is four bytes, a width word and then an offset word, so entry 5 keeps its offset
// at 4 * 5 + 2. Bytes 96 and 97 hold the last character and the default character, the latter
// counted from the first character.
const Damage kDamages[] = {
    {"glyph offset beyond the end",
     [](Bytes& f) { PutWord(f, kFntHeaderSize + 4 * 5 + 2, static_cast<uint16_t>(f.size())); }},
    {"glyph reaching past the end",
     [](Bytes& f) { PutWord(f, kFntHeaderSize + 4 * 5 + 2, static_cast<uint16_t>(f.size() - 5)); }},
    {"wide glyph reaching past the end", [](Bytes& f) { PutWord(f, kFntHeaderSize + 4 * 94, 250); }},
    {"zero-width glyph at the very end",
     [](Bytes& f) {
       // Zero width still occupies one column of 12 bytes, so a start 9 bytes before the end
       // overruns by 3.
       PutWord(f, kFntHeaderSize + 4 * 94, 0);
       PutWord(f, kFntHeaderSize + 4 * 94 + 2, static_cast<uint16_t>(f.size() - 9));
     }},
    {"character table beyond the end", [](Bytes& f) { f[96] = 255; }},
    {"last character before the first", [](Bytes& f) { f[96] = 31; }},
    {"default character outside the table", [](Bytes& f) { f[97] = 95; }},
    {"taller glyphs than the bitmaps", [](Bytes& f) { PutWord(f, 88, 4000); }},
    {"version 3 layout", [](Bytes& f) { PutWord(f, 0, 0x0300); }},
    {"header cut short", [](Bytes& f) { f.resize(100); }},
};

TEST(MatchFont, DamagedFontsLoadButAreNeverChosen) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const FixtureFont good = FontOf("Sound", 10);
    // The damaged font is the exact match for the request below, so getting 10 shows that it was
    // passed over.
    FixtureFont bad = FontOf("Sound", 12);
    Bytes badBytes = MakeFontResource(bad);
    damage.apply(badBytes);
    FontFileLayout layout;
    layout.alignShift = 0;
    const Bytes file = BuildFontFile(
        {{0x8007, {MakeFontDirectory(bad)}}, {0x8008, {badBytes, MakeFontResource(good)}}}, layout);
    HostResetHeapControl();
    ASSERT_EQ(AddFontBytes(file), 1);
    HFONT chosen = FontFor(HeightFor(12), "Sound");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(PixHeightOf(chosen), 10);
    HFONT first = FontFor(0, "Sound");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PixHeightOf(first), 10);
  }
}

// The counterpart of the damage table: 256 characters with the default at the last index, 255, and
// zero-width glyphs must not be rejected.
TEST(MatchFont, UndamagedEdgesAreAccepted) {
  FixtureFont font = FontOf("Edge", 12);
  font.firstChar = 0;
  font.lastChar = 255;
  font.defaultChar = 255;
  font.charWidth = 0;
  FontFileLayout layout;
  layout.alignShift = 0;
  ASSERT_EQ(AddFontBytes(BuildFontFile({font}, layout)), 1);
  ExpectMatches({{0, "Edge", 12}});
}

// Objects are separate but share one block of font data; the weight of 700 and the other
// attributes do not affect the choice.
TEST(CreateFont, EveryCallMakesANewObjectOnTheSameData) {
  LoadFace("Same", {12});
  HFONT a = CreateFontA(20, 0, 0, 0, 700, 1, 1, 1, 0, 0, 0, 0, 0, "same");
  HFONT b = FontFor(20, "Same");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(AsFont(a)->tag, kTagFont);
  EXPECT_EQ(DataOf(a), DataOf(b));
  // A null face acts like an empty one, so it too needs a height.
  EXPECT_EQ(CreateFontA(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr), nullptr);
  EXPECT_NE(CreateFontA(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr), nullptr);
}

TEST(CreateFont, AllocationFailureGivesNull) {
  LoadFace("Fail", {12});
  // Set after loading, so that the failure strikes the creation of the font object.
  HostFailAllocationNumber(1);
  EXPECT_EQ(FontFor(20, "Fail"), nullptr);
  HostFailAllocationNumber(0);
  EXPECT_NE(FontFor(20, "Fail"), nullptr);
}

}  // namespace
