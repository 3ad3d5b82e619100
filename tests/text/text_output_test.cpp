/*
 * Checks text drawing pixel by pixel. The usual course is to copy the surface, let ReferenceText
 * draw the string into the copy, make the exported call and compare the two, so the expected image
 * has to be taken after the DC is set up and before the call. The tests cover the built-in font
 * and installed font files at several depths, then clipping, origins, wide strings, refused calls
 * and the mouse pointer's hiding. The last one draws on a guarded memory surface to catch writes
 * outside it.
 */
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "dc/stock_objects.h"
#include "draw/lines.h"
#include "exports/gdi32.h"
#include "tests/support/forged_state.h"
#include "platform/host/host_control.h"
#include "tests/support/display_dc.h"
#include "tests/support/guarded_surface.h"
#include "tests/text/text_drawing_fixture.h"

namespace {

class TextOutput : public TextFixture {
 protected:
  // Every code 0 .. 255 in rows of 32 characters, the first row reaching
  // above the surface, every third row starting left of it, the last rows
  // below it and the long rows past its right edge.
  void DrawEveryGlyph(HFONT font, const char* what) {
    // Copy and surface advance together: each row is drawn into both, and they are compared once
    // per mode. The second mode starts from what the first one left, copied afresh.
    SelectObject(dc_, font);
    const int height = PixHeightOf(font);
    for (int mode : {OPAQUE, TRANSPARENT}) {
      SetBkMode(dc_, mode);
      SurfaceImage expected = CopySurface(dc_);
      for (int row = 0; row < 8; ++row) {
        std::string text;
        for (int c = 0; c < 32; ++c) text.push_back(static_cast<char>(row * 32 + c));
        const int x = row % 3 == 0 ? -7 : 3;
        const int y = row * (height + 2) - 5;
        ReferenceText(expected, DataOf(font), x, y, text, DcTextPixel(dc_), DcBkPixel(dc_),
                      mode == TRANSPARENT);
        // The length is passed explicitly because the first row begins with code 0.
        ASSERT_TRUE(TextOutA(dc_, x, y, text.data(), 32));
      }
      ASSERT_TRUE(SurfaceMatches(dc_, expected)) << what << ", " << AsDc(dc_)->bitsPerPixel
                                                 << " bpp, mode " << mode;
    }
  }

  // Surface height at which the last row starts eight lines above the bottom. For a 14 pixel font
  // that row is at 7 * 16 - 5 = 107 on a surface 115 high, so its lower six lines are cut off.
  uint16_t GridHeight(HFONT font) { return static_cast<uint16_t>(7 * (PixHeightOf(font) + 2) + 3); }
};

class OemFontGlyphs : public TextOutput, public testing::WithParamInterface<uint8_t> {};

// The built-in font at each cell height the video BIOS offers.
TEST_P(OemFontGlyphs, MatchTheCharacterGenerator) {
  ASSERT_TRUE(HostCharTablesLoaded());
  const uint8_t cell = GetParam();
  HostSetCharHeight(cell);
  for (uint8_t depth : kTextDepths) {
    if (dc_ != nullptr) DeleteDC(dc_);
    // Sets the mode directly rather than through MakeDc, which has no way to pass the character
    // height. The stock font must then come out with this cell height.
    LfbMode mode = TestMode(depth, 300, 120);
    mode.yCharSize = cell;
    ASSERT_TRUE(LfbSetMode(mode));
    dc_ = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(dc_, nullptr);
    SetTextColor(dc_, kTextColour);
    SetBkColor(dc_, kBackColour);
    ScrambleSurface(dc_, depth);
    const HFONT font = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
    ASSERT_EQ(PixHeightOf(font), cell);
    DrawEveryGlyph(font, "OEM font");
  }
}

INSTANTIATE_TEST_SUITE_P(CellHeights, OemFontGlyphs, testing::Values(8, 14, 16));

class RealFontGlyphs : public TextOutput, public testing::WithParamInterface<const char*> {};

// Each file is loaded alone, so that any height matches its one font.
TEST_P(RealFontGlyphs, MatchTheFontsOwnBitmaps) {
  const std::string path = std::string("/usr/share/angband/xtra/font/") + GetParam();
  // Opens the file first so that a machine without it skips the test instead of failing it.
  if (FILE* file = fopen(path.c_str(), "rb")) {
    fclose(file);
  } else {
    GTEST_SKIP() << path << " is not installed";
  }
  ASSERT_EQ(AddFontResourceA(path.c_str()), 1);
  // With no face name and just one font loaded, the requested 12 pixels need not match the font's
  // real height.
  const HFONT font = FontFor(HeightFor(12), "");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(DataOf(font), nullptr);
  for (uint8_t depth : kTextDepths) {
    MakeDc(depth, 600, GridHeight(font));
    DrawEveryGlyph(font, GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(
    AngbandFonts, RealFontGlyphs,
    testing::Values("10x14x.fon", "10x14xb.fon", "10x20x.fon", "12x18x.fon", "12x24x.fon",
                    "16x16x.fon", "16x24x.fon", "5x8x.fon", "6x10x.fon", "6x12x.fon", "6x13x.fon",
                    "6x13xb.fon", "7x13x.fon", "7x13xb.fon", "8x12x.fon", "8x12xb.fon", "8x13x.fon",
                    "8x16x.fon", "8x8x.fon", "8x8xb.fon", "9x15x.fon", "9x15xb.fon"));

// The overlap makes drawing order visible. In "AC" drawn at x = 2, the A paints columns 2 to 9,
// but the C starts at 2 + 5 = 7 and paints over the last three. In "BA" both glyphs start at the
// same column.
TEST_F(TextOutput, GlyphColumnsOverhangTheirAdvanceInOpaqueMode) {
  MakeDc(32);
  SelectEdgeFont();
  SetBkMode(dc_, OPAQUE);
  // 'A' advances 5 but paints 8 columns; 'B' advances 0 and paints 8; 'C'
  // advances 9 over two columns.
  for (const std::string text : {"A", "AC", "BA", "CCD", "EEEEE", "ACBDE"}) {
    const SurfaceImage expected = ExpectText(2, 3, text);
    ASSERT_TRUE(TextOutA(dc_, 2, 3, text.data(), static_cast<int>(text.size())));
    EXPECT_TRUE(SurfaceMatches(dc_, expected)) << text;
  }
  // Fresh noise, so that pixel (10, 3) holds no trace of the strings drawn above. The A covers
  // columns 2 to 9, which makes 10 the first that must stay as it was.
  ScrambleSurface(dc_, 9);
  const uint32_t outside = ScreenPixel(10, 3);
  TextOutA(dc_, 2, 3, "A", 1);
  for (int x = 2; x < 10; ++x) {
    const uint32_t p = ScreenPixel(x, 3);
    EXPECT_TRUE(p == DcTextPixel(dc_) || p == DcBkPixel(dc_)) << x;
  }
  EXPECT_EQ(ScreenPixel(10, 3), outside);
}

TEST_F(TextOutput, TransparentModeChangesOnlySetBits) {
  for (uint8_t depth : kTextDepths) {
    MakeDc(depth);
    SelectEdgeFont();
    SetBkMode(dc_, TRANSPARENT);
    // The five characters include 0x80, the font's default character; the escape ends there
    // because z is not a hex digit. Ten lines from y = 30 just fill the 40-line surface, and x =
    // -3 cuts the first glyph.
    const std::string text = "ACE\x80z";
    const SurfaceImage expected = ExpectText(-3, 30, text);
    ASSERT_TRUE(TextOutA(dc_, -3, 30, text.data(), 5));
    EXPECT_TRUE(SurfaceMatches(dc_, expected)) << int(depth);
  }
}

TEST_F(TextOutput, CodesOutsideTheFontDrawTheDefaultCharacter) {
  MakeDc(16);
  SelectEdgeFont();
  // 0x0A and 0x1F lie below the first character, 32, and 0xFA lies above the last, 200.
  for (const char* code : {"\x0a", "\xfa", "\x1f"}) {
    ScrambleSurface(dc_, 5);
    TextOutA(dc_, 4, 4, "\x80", 1);
    const SurfaceImage asDefault = CopySurface(dc_);
    // The same seed restores the same noise, so the two drawings can differ only by their glyph.
    ScrambleSurface(dc_, 5);
    TextOutA(dc_, 4, 4, code, 1);
    EXPECT_TRUE(SurfaceMatches(dc_, asDefault)) << int(static_cast<uint8_t>(code[0]));
  }
}

TEST_F(TextOutput, TextKeepsToTheSurfaceButIgnoresTheClipRectangle) {
  MakeDc(8, 64, 24);
  SelectEdgeFont();
  HRGN region = CreateRectRgn(0, 0, 1, 1);
  SelectClipRgn(dc_, region);
  DeleteObject(region);
  // The points leave, in turn, the text well inside the surface, three columns at its right edge,
  // four lines at its bottom, and nothing at all. At INT_MAX, adding a glyph's advance would
  // overflow an int, and the call must still succeed.
  for (const POINT at : {POINT{20, 5}, POINT{61, 0}, POINT{-12, 20}, POINT{INT_MAX, INT_MAX},
                         POINT{INT_MIN, -5}}) {
    const SurfaceImage expected = ExpectText(at.x, at.y, "CCCC");
    EXPECT_TRUE(TextOutA(dc_, at.x, at.y, "CCCC", 4));
    EXPECT_TRUE(SurfaceMatches(dc_, expected)) << at.x << ", " << at.y;
  }
}

TEST_F(TextOutput, ViewportAndDcOriginMoveTheText) {
  MakeDc(24);
  SelectEdgeFont();
  SetViewportOrgEx(dc_, -4, 7, nullptr);
  SetDCOrgEx(dc_, 9, 3);
  // Taken after both origins are set, since it reads the DC as it then stands. Both sides draw at
  // (0, 0), so any shift comes from the DC.
  const SurfaceImage expected = ExpectText(0, 0, "ABCDE");
  EXPECT_TRUE(TextOutA(dc_, 0, 0, "ABCDE", 5));
  EXPECT_TRUE(SurfaceMatches(dc_, expected));
}

TEST_F(TextOutput, AlignmentAndCurrentPositionTakeNoPart) {
  MakeDc(8);
  SelectEdgeFont();
  MoveToEx(dc_, 11, 12, nullptr);
  SetTextAlign(dc_, 1 | 24 | 2 | 6);  // TA_UPDATECP | TA_BASELINE | TA_RIGHT | TA_CENTER
  const SurfaceImage expected = ExpectText(5, 6, "CAB");
  EXPECT_TRUE(TextOutA(dc_, 5, 6, "CAB", 3));
  EXPECT_TRUE(SurfaceMatches(dc_, expected));
  POINT at{};
  // TA_UPDATECP would normally draw from the current position and move it; here it has to stay
  // where MoveToEx put it.
  GetCurrentPositionEx(dc_, &at);
  EXPECT_EQ(at.x, 11);
  EXPECT_EQ(at.y, 12);
}

TEST_F(TextOutput, WideTextIsTheLowByteOfEachUnit) {
  MakeDc(32);
  SelectEdgeFont();
  const WCHAR wide[] = {0x0041, 0x0141, 0x0043, 0x0000};
  const SurfaceImage expected = ExpectText(1, 1, "AAC");
  // A count of -1 runs to the NUL here, while the narrow TextOutA refuses it.
  EXPECT_TRUE(TextOutW(dc_, 1, 1, wide, -1));
  EXPECT_TRUE(SurfaceMatches(dc_, expected));
  // Copied after the first string is on the surface, so it expects that text to remain beside the
  // new one.
  const SurfaceImage twice = ExpectText(30, 20, "AA");
  EXPECT_TRUE(ExtTextOutW(dc_, 30, 20, 2, nullptr, wide, 2, nullptr));
  EXPECT_TRUE(SurfaceMatches(dc_, twice));
}

// Wide strings are narrowed in pieces; the seams must not show.
TEST_F(TextOutput, LongWideStringsDrawLikeTheirNarrowForm) {
  MakeDc(16, 4000, 12);
  SelectEdgeFont();
  std::string narrow;
  std::vector<WCHAR> wide;
  for (int i = 0; i < 700; ++i) {
    narrow.push_back(static_cast<char>("ABCDE"[i % 5]));
    // The high byte cycles through 0, 1 and 2 against five letters, so each letter occurs with
    // each of them, and none may affect the drawing.
    wide.push_back(static_cast<WCHAR>(narrow.back() | ((i % 3) << 8)));
  }
  // Five letters advance 23 pixels, so 700 take 3220 and end at 3180, inside the 4000 pixel
  // surface. Every seam past the left edge is thus visible.
  const SurfaceImage expected = ExpectText(-40, 1, narrow);
  // Counting starts here, so the one hide and one show belong to the TextOutW call: the pointer is
  // hidden once around the whole string, not once per piece.
  HostResetMouse();
  EXPECT_TRUE(TextOutW(dc_, -40, 1, wide.data(), 700));
  EXPECT_TRUE(SurfaceMatches(dc_, expected));
  EXPECT_EQ(HostGetMouseState().hideCalls, 1u);
  EXPECT_EQ(HostGetMouseState().showCalls, 1u);
}

TEST_F(TextOutput, ExtTextOutIgnoresOptionsRectangleAndSpacing) {
  MakeDc(15);
  SelectEdgeFont();
  const RECT rect{0, 0, 50, 30};
  const INT spacing[] = {20, 20, 20};
  const SurfaceImage expected = ExpectText(3, 4, "CDE");
  // The options are ETO_OPAQUE and ETO_CLIPPED. Honoured, they would fill the rectangle, and the
  // spacing would set the glyphs 20 pixels apart.
  EXPECT_TRUE(ExtTextOutA(dc_, 3, 4, 2 | 4, &rect, "CDE", 3, spacing));
  EXPECT_TRUE(SurfaceMatches(dc_, expected));
}

TEST_F(TextOutput, NegativeCountsDrawNothing) {
  MakeDc(8);
  SelectEdgeFont();
  const SurfaceImage before = CopySurface(dc_);
  const WCHAR wide[] = {0x41, 0};
  EXPECT_FALSE(TextOutA(dc_, 0, 0, "AB", -1));
  EXPECT_FALSE(TextOutA(dc_, 0, 0, "AB", INT_MIN));
  // The unsigned count 0xFFFFFFFF is -1 when taken as an int and is refused like it. A count of 0,
  // below, is no error.
  EXPECT_FALSE(ExtTextOutA(dc_, 0, 0, 0, nullptr, "AB", 0xFFFFFFFFu, nullptr));
  EXPECT_FALSE(TextOutW(dc_, 0, 0, wide, -2));
  EXPECT_TRUE(TextOutA(dc_, 0, 0, "AB", 0));
  EXPECT_TRUE(SurfaceMatches(dc_, before));
}

TEST_F(TextOutput, RefusesWhatItCannotDrawAndShowsThePointerAgain) {
  // Text is not drawn at 4 bpp. The whole buffer is compared, guards included.
  GuardedSurface surface(32, 16, 4);
  const std::vector<uint8_t> before = surface.memory();
  HostResetMouse();
  EXPECT_FALSE(TextOutA(surface.dc(), 0, 0, "AB", 2));
  EXPECT_EQ(surface.memory(), before);
  HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
  EXPECT_FALSE(TextOutA(static_cast<HDC>(brush), 0, 0, "AB", 2));
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "AB", 2));
  const HostMouseState mouse = HostGetMouseState();
  // Each of the three refused calls, even those without a valid DC, hides the pointer and shows it
  // again, so the visibility count returns to 0.
  EXPECT_EQ(mouse.hideCalls, 3u);
  EXPECT_EQ(mouse.showCalls, 3u);
  EXPECT_EQ(mouse.visibility, 0);
}

TEST_F(TextOutput, FontsWithoutDataDrawNothing) {
  MakeDc(8);
  // Follows MakeDc because a new DC would not carry the forged font.
  ForgeFont(dc_, FontWithoutData());
  const SurfaceImage before = CopySurface(dc_);
  EXPECT_FALSE(TextOutA(dc_, 0, 0, "AB", 2));
  EXPECT_TRUE(SurfaceMatches(dc_, before));
}

}  // namespace

namespace {

// Text hanging off every side of a memory surface whose buffer is fenced by
// guard bytes right after its last row.
TEST(GuardedText, NothingLandsOutsideAMemorySurface) {
  ASSERT_GT(AddFontBytes(EdgeFontFile()), 0);
  const HFONT font = FontFor(HeightFor(kEdgeFontHeight), "Edges");
  for (uint16_t depth : {uint16_t{8}, uint16_t{16}, uint16_t{24}, uint16_t{32}}) {
    // Top-down, and 29 wide so that rows need padding at 8, 16 and 24 bpp: 24 bpp takes 87 bytes
    // of an 88-byte stride.
    GuardedSurface surface(29, -13, depth);
    HDC dc = surface.dc();
    SelectObject(dc, font);
    for (int mode : {OPAQUE, TRANSPARENT}) {
      SetBkMode(dc, mode);
      // "CADEC" is 32 pixels wide and 10 high, more than the surface's width, so each position
      // runs over at least one side. At (3, 12) just the top line of the text is on the surface.
      for (const POINT at : {POINT{-5, -4}, POINT{20, 8}, POINT{25, -6}, POINT{-9, 9}, POINT{3, 12}}) {
        SurfaceImage expected = CopySurface(dc);
        ReferenceText(expected, DataOf(font), at.x, at.y, "CADEC", DcTextPixel(dc), DcBkPixel(dc),
                      mode == TRANSPARENT);
        EXPECT_TRUE(TextOutA(dc, at.x, at.y, "CADEC", 5));
        EXPECT_TRUE(SurfaceMatches(dc, expected)) << depth << " bpp at " << at.x << ", " << at.y;
        // Checked after each draw, so a failure names the position that caused it.
        EXPECT_TRUE(surface.GuardsIntact()) << depth << " bpp at " << at.x << ", " << at.y;
      }
    }
  }
}

}  // namespace
