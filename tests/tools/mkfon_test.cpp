#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dc/records/font_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "tests/support/command.h"
#include "tests/tools/bdf_reference.h"
#include "text/text_metrics.h"

namespace {

// Runs a shell command, its errors and output read together.
CommandRun RunWithErrors(const std::string& command) { return RunCommand("{ " + command + "; } 2>&1"); }

// The arguments reach the shell as they stand, so a value with spaces or an empty one needs its
// own quotes, as in --face 'Misc Fixed'.
CommandRun RunMkfon(const std::string& arguments) { return RunWithErrors(std::string(MKFON_PATH) + " " + arguments); }

// access follows symbolic links, so a link whose target is gone counts as missing.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Files mkfon may have left beside `path` while writing it.
std::vector<std::string> Temporaries(const std::string& path) {
  // The path must contain a slash, because the folder to search is cut from it.
  const size_t slash = path.find_last_of('/');
  const std::string folder = path.substr(0, slash);
  // For /tmp/a.fon the folder is /tmp and the prefix is ".a.fon.", which the finished file itself
  // does not match.
  const std::string prefix = "." + path.substr(slash + 1) + ".";
  std::vector<std::string> found;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened gives the same empty list as one without leftovers.
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    // rfind with position 0 can match only at the start of the name, so this is a prefix test.
    if (std::string(entry->d_name).rfind(prefix, 0) == 0) found.push_back(entry->d_name);
  }
  closedir(dir);
  return found;
}

std::string Bdf(const char* name) { return std::string(BDF_SOURCE_DIR) + "/" + name + ".bdf"; }

// The process id keeps test processes running at the same time apart. Within one process the same
// name gives the same path again, so loops that reuse a name remove the file after each case.
std::string TempPath(const char* name) {
  return (::testing::TempDir() + "mkfon_" + std::to_string(getpid()) + "_") + name;
}

// A memory DC over a top-down 32-bit DIB section, cleared to black.
class TextSurface {
 public:
  // The comparisons stop at these bounds, so a glyph wider or taller than the surface would be
  // checked only in part.
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 40;

  // Text goes to the DIB section and not to the screen, which is why the mode can be smaller than
  // the surface. The checks are EXPECT because GoogleTest's ASSERT macros return from the function
  // and cannot be used in a constructor.
  TextSurface() {
    LfbMode mode = kLfbDefaultMode;
    mode.number = 0x4D00;
    mode.width = 64;
    mode.height = 48;
    mode.bitsPerPixel = 32;
    mode.bytesPerScanLine = 0;
    EXPECT_TRUE(LfbSetMode(mode));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A negative height puts the top row first in memory. With 32 bits a pixel the rows have no
    // padding either, so Lit can index with y * kWidth + x.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The pixel memory belongs to the DIB section, so this pointer is valid only while bitmap_
    // exists.
    pixels_ = static_cast<uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    EXPECT_NE(dc_, nullptr);
    EXPECT_NE(pixels_, nullptr);
    SelectObject(dc_, bitmap_);
    // Only ink may change a pixel. GDI's default is an opaque white background, which would light
    // the whole cell.
    SetBkMode(dc_, 1);  // TRANSPARENT
    // GDI's default text colour is black, which could not be told from the cleared surface.
    SetTextColor(dc_, RGB(255, 255, 255));
  }

  HDC dc() const { return dc_; }
  void Clear() {
    for (int i = 0; i < kWidth * kHeight; ++i) pixels_[i] = 0;
  }
  // A pixel with any colour counts as ink. There is no range check: x must be below kWidth and y
  // below kHeight.
  bool Lit(int x, int y) const { return pixels_[y * kWidth + x] != 0; }

 private:
  HBITMAP bitmap_ = nullptr;
  uint32_t* pixels_ = nullptr;
  HDC dc_ = nullptr;
};

// The lfHeight whose matching target is this many pixels.
int HeightFor(int pixels) { return (pixels * 120 + 71) / 72; }

// HeightFor takes five thirds of the pixel height and rounds up: 13 pixels ask for 22, 20 for 34.
// The character set asked for is 0 even where a test expects a font of another one, so the face
// name has to decide the match.
HFONT FontOf(const char* face, int pixels) {
  return CreateFontA(HeightFor(pixels), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

// Every character of the BDF, drawn alone, lights exactly its ink.
void ExpectGlyphsDrawnExactly(TextSurface& surface, const ReferenceFont& reference) {
  // The font under test must already be selected into the surface's DC. The whole surface is
  // compared, not just the cell, so stray ink beside or below the glyph fails too.
  int wrongGlyphs = 0;
  for (const auto& entry : reference.glyphs) {
    surface.Clear();
    // Codes above 127 may become negative as a char, but TextOutA gets the same byte.
    const char text = static_cast<char>(entry.first);
    ASSERT_TRUE(TextOutA(surface.dc(), 0, 0, &text, 1));
    const ReferenceGlyph& glyph = entry.second;
    bool same = true;
    for (int y = 0; y < TextSurface::kHeight && same; ++y) {
      for (int x = 0; x < TextSurface::kWidth && same; ++x) {
        // The bounds come first because ink has only reference.height rows of glyph.advance
        // columns. Beyond them the pixel is expected to be dark.
        const bool ink = y < reference.height && x < glyph.advance && glyph.ink[y][x];
        same = surface.Lit(x, y) == ink;
      }
    }
    // Only the first five wrong characters are named, to keep the log readable when a whole font
    // is off; the check after the loop reports the full number.
    if (!same && ++wrongGlyphs <= 5) ADD_FAILURE() << "character " << entry.first << " differs";
  }
  EXPECT_EQ(wrongGlyphs, 0);
}

// Converts real fonts, which the build may not have produced. Without them the tests are skipped,
// not failed.
class MkfonRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    LfbReset();
    for (const char* name : {"6x13-ISO8859-1", "10x20-ISO8859-1", "cu12"}) {
      if (!Exists(Bdf(name))) GTEST_SKIP() << Bdf(name) << " was not made (pcf2bdf missing?)";
    }
  }
  // Runs after a failed assertion as well, so the next test, which uses the same path, does not
  // find an old file.
  void TearDown() override { std::remove(output.c_str()); }

  std::string output = TempPath("round_trip.fon");
};

TEST_F(MkfonRoundTrip, FixedFontsLoadMatchAndDrawTheirBdfGlyphs) {
  const CommandRun run = RunMkfon("--face 'Misc Fixed' -o " + output + " " +
                                  Bdf("6x13-ISO8859-1") + " " + Bdf("10x20-ISO8859-1"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  ASSERT_EQ(AddFontResourceA(output.c_str()), 1);

  TextSurface surface;
  struct Expected {
    const char* bdf;
    int height;
    int width;
  };
  for (const Expected& e : {Expected{"6x13-ISO8859-1", 13, 6}, Expected{"10x20-ISO8859-1", 20, 10}}) {
    SCOPED_TRACE(e.bdf);
    HFONT font = FontOf("misc fixed", e.height);
    ASSERT_NE(font, nullptr);
    SelectObject(surface.dc(), font);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(surface.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, e.height);
    EXPECT_EQ(tm.tmAveCharWidth, e.width);
    EXPECT_EQ(tm.tmCharSet, 0);
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 0) << "fixed pitch";
    char face[32] = {};
    EXPECT_EQ(GetTextFaceA(surface.dc(), sizeof(face), face), 10);
    EXPECT_STREQ(face, "Misc Fixed");
    ExpectGlyphsDrawnExactly(surface, ReadReferenceBdf(Bdf(e.bdf)));
  }
}

// Ink to the left of a character's origin has no place in a cell; mkfon
// says so, and the rest of each glyph is kept.
TEST_F(MkfonRoundTrip, AProportionalFontKeepsItsAdvancesAndWarnsOfClippedInk) {
  const CommandRun run = RunMkfon("--face ClearlyU -o " + output + " " + Bdf("cu12"));
  ASSERT_EQ(run.status, 0) << run.output;
  // Dropped ink is only a warning: the exit status above is still 0 and the file is loaded below.
  EXPECT_NE(run.output.find("pixels left or right of their cells are dropped, from"), std::string::npos)
      << run.output;
  ASSERT_EQ(AddFontResourceA(output.c_str()), 1);
  const ReferenceFont reference = ReadReferenceBdf(Bdf("cu12"));

  TextSurface surface;
  HFONT font = FontOf("ClearlyU", reference.height);
  ASSERT_NE(font, nullptr);
  SelectObject(surface.dc(), font);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(surface.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, reference.height);
  // The average width is expected to be the advance of 'x', not a mean over the characters.
  EXPECT_EQ(tm.tmAveCharWidth, reference.glyphs.at('x').advance);
  EXPECT_NE(tm.tmPitchAndFamily & 1, 0) << "variable pitch";
  // Advances are measured apart from the drawing, since a blank margin of the wrong width would
  // leave the pixels of a single character unchanged.
  for (const auto& entry : reference.glyphs) {
    const char text = static_cast<char>(entry.first);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(surface.dc(), &text, 1, &extent));
    ASSERT_EQ(extent.cx, entry.second.advance) << "character " << entry.first;
  }
  ExpectGlyphsDrawnExactly(surface, reference);
}

// One malformed font and the complaint it must cause. The message starts with a colon because the
// test puts the input's path directly before it.
struct BadInput {
  const char* what;
  std::string text;
  const char* message;  // follows the input's path in mkfon's output
};

TEST(Mkfon, BadBdfInputNamesTheLineAndWritesNothing) {
  // Lines 1 to 8; CHARS is line 9 and a character starts on line 10.
  const std::string head =
      "STARTFONT 2.1\nFONT test\nSIZE 8 75 75\nFONTBOUNDINGBOX 4 2 0 0\n"
      "STARTPROPERTIES 2\nFONT_ASCENT 2\nFONT_DESCENT 0\nENDPROPERTIES\n";
  const std::string start = "STARTCHAR A\nENCODING 65\nDWIDTH 4 0\n";
  const std::string glyph = start + "BBX 4 2 0 0\nBITMAP\nF0\n90\nENDCHAR\n";
  const BadInput cases[] = {
      {"not a BDF", "hello\n", ":1: the file does not begin with STARTFONT"},
      {"empty", "", ": the file holds no BDF font"},
      {"bad hex", head + "CHARS 1\n" + start + "BBX 4 2 0 0\nBITMAP\nF0\nZ0\n",
       ":16: \"Z0\" is not a hexadecimal BITMAP row"},
      {"short bitmap", head + "CHARS 1\n" + start + "BBX 4 2 0 0\nBITMAP\nF0\nENDCHAR\nENDFONT\n",
       ":16: a BITMAP row of this character needs 2 hexadecimal digits"},
      {"no ENDCHAR", head + "CHARS 2\n" + start + "BBX 4 2 0 0\nBITMAP\nF0\n90\nSTARTCHAR B\n",
       ":17: STARTCHAR inside the character that starts at line 10 (ENDCHAR missing)"},
      {"bad number", head + "CHARS 1\n" + start + "BBX 4 two 0 0\n",
       ":13: \"two\" is not a number BBX can take"},
      {"huge box", head + "CHARS 1\n" + start + "BBX 4 99999 0 0\n", ":13: BBX sizes must be 0 to 1024"},
      {"count", head + "CHARS 2\n" + glyph + "ENDFONT\n", ":18: CHARS says 2 characters, the file has 1"},
      {"no end", head + "CHARS 1\n" + glyph, ":17: the file ends before ENDFONT"},
      {"twice", head + "CHARS 2\n" + glyph + glyph + "ENDFONT\n", ":25: character code 65 is defined twice"},
      // The rows were read at the first box's width; a wider second box
      // would have the glyph read past them.
      {"box after bitmap", head + "CHARS 1\n" + start + "BBX 4 2 0 0\nBITMAP\nF0\n90\nBBX 16 2 0 0\nENDCHAR\n",
       ":17: BBX after BITMAP in the character that starts at line 10"},
      {"second bitmap", head + "CHARS 1\n" + start + "BBX 4 1 0 0\nBITMAP\nF0\nBITMAP\nF0\nENDCHAR\n",
       ":16: a second BITMAP in the character that starts at line 10"},
  };
  for (const BadInput& c : cases) {
    const std::string input = TempPath("bad.bdf");
    const std::string output = TempPath("bad.fon");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before mkfon reads it.
    std::ofstream(input) << c.text;
    const CommandRun run = RunMkfon("--face Bad -o " + output + " " + input);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.output.find(input + c.message), std::string::npos) << c.what << ": " << run.output;
    // A rejected input must leave neither the font nor a half-written file beside it.
    EXPECT_FALSE(Exists(output)) << c.what;
    EXPECT_TRUE(Temporaries(output).empty()) << c.what;
    std::remove(input.c_str());
  }
}

TEST(Mkfon, UsageErrorsAndMissingInputsWriteNothing) {
  const std::string output = TempPath("usage.fon");
  const std::string longFace(32, 'F');
  for (const std::string& arguments :
       {"--face '' -o " + output + " x.bdf", "--face " + longFace + " -o " + output + " x.bdf",
        std::string("--face F x.bdf"), "--face F -o " + output, "--face F --charset 256 -o " + output + " x.bdf",
        std::string("--face"), std::string("-o"), std::string("--face=F --output= x.bdf"),
        "--colour red -o " + output + " x.bdf", "-o " + output + " -- "}) {
    const CommandRun run = RunMkfon(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find("usage: mkfon"), std::string::npos) << arguments;
  }
  const CommandRun missing = RunMkfon("--face F -o " + output + " /nonexistent/x.bdf");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("/nonexistent/x.bdf: cannot open the file: No such file or directory"),
            std::string::npos)
      << missing.output;
  EXPECT_FALSE(Exists(output));
}

// Fonts of the formats pcf2bdf converts are named as such, with the
// command that converts them.
TEST(Mkfon, APcfInputNamesTheConverter) {
  const struct {
    const char* what;
    std::string head;
    const char* says;
  } cases[] = {
      {"PCF", std::string("\001fcp\x0E\0\0\0", 8), "the file is a PCF font, not BDF"},
      {"gzip", std::string("\x1F\x8B\x08\0\0\0", 6), "the file is compressed with gzip (a .pcf.gz font?), not BDF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string input = TempPath("font.pcf.gz");
    const std::string output = TempPath("pcf.fon");
    std::ofstream(input, std::ios::binary) << c.head;
    const CommandRun run = RunMkfon("-o " + output + " " + input);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(input + ": " + c.says + ": convert it first with pcf2bdf -o FONT.bdf " + input),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(Exists(output));
    std::remove(input.c_str());
  }
}

// A character of a fixture font: its bitmap rows from the top, one byte
// of hexadecimal digits each, and its box.
struct FixtureGlyph {
  std::string name;
  // The code in the BDF's own encoding, which may differ from the byte that draws the character.
  int code;
  int advance;
  // The offsets lead from the origin on the baseline to the box's lower left corner. A height of 6
  // with a yOffset of -3 puts three rows above the baseline and three below.
  int width, height, xOffset, yOffset;
  // There must be as many rows as height says. One byte a row limits the width to 8 pixels.
  std::vector<std::string> rows;
};

std::string FixtureBdf(const std::string& properties, const std::vector<FixtureGlyph>& glyphs) {
  std::ostringstream bdf;
  bdf << "STARTFONT 2.1\nFONT fixture\nSIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\n";
  int count = 1;
  for (char c : properties) count += c == '\n';
  bdf << "STARTPROPERTIES " << count - 1 << "\n"
      << properties << "ENDPROPERTIES\nCHARS " << glyphs.size() << "\n";
  for (const FixtureGlyph& g : glyphs) {
    // Lines in an order of their own: the box and bitmap first.
    bdf << "STARTCHAR " << g.name << "\nBBX " << g.width << " " << g.height << " " << g.xOffset << " "
        << g.yOffset << "\nBITMAP\n";
    for (const std::string& row : g.rows) bdf << row << "\n";
    bdf << "SWIDTH 500 0\nDWIDTH " << g.advance << " 0\nENCODING " << g.code << "\nENDCHAR\n";
  }
  bdf << "ENDFONT\n";
  return bdf.str();
}

// A glyph 8 pixels wide whose two rows spell its own code, so that what a
// byte draws tells which character it took.
FixtureGlyph CodeGlyph(int code) {
  // Two hexadecimal digits and the terminating null. Code 0x20AC gives a top row of 20 and a
  // bottom row of AC.
  char rows[2][3];
  std::snprintf(rows[0], sizeof(rows[0]), "%02X", (code >> 8) & 0xFF);
  std::snprintf(rows[1], sizeof(rows[1]), "%02X", code & 0xFF);
  // The advance equals the width of 8, so the character at index i starts at pixel 8 * i, as
  // DrawnCodes expects. The font needs an ascent of 2 and no descent for the two rows to fill the
  // cell.
  return FixtureGlyph{"c" + std::to_string(code), code, 8, 8, 2, 0, 0, {rows[0], rows[1]}};
}

// The codes the text draws, read back from the glyphs' two rows.
std::vector<int> DrawnCodes(TextSurface& surface, const std::string& text) {
  surface.Clear();
  EXPECT_TRUE(TextOutA(surface.dc(), 0, 0, text.data(), static_cast<int>(text.size())));
  std::vector<int> codes;
  for (size_t i = 0; i < text.size(); ++i) {
    // Pixels are gathered from left to right, top row first, each shifting the earlier ones up by
    // a bit. Rows 20 and AC give 0x20AC again, and a cell without ink gives 0.
    int code = 0;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 8; ++x) code = code << 1 | surface.Lit(static_cast<int>(i) * 8 + x, y);
    }
    codes.push_back(code);
  }
  return codes;
}

// One conversion from the encoding a BDF declares to a Windows code page, with the text to draw
// and the glyphs it must show.
struct Recoding {
  const char* what;
  const char* registry;  // CHARSET_REGISTRY and CHARSET_ENCODING
  const char* encoding;
  // Either empty or ending in a space, because "-o" is appended directly to it.
  const char* charSetOption;
  std::vector<int> codes;  // the BDF's characters besides '?' and space
  // A code in the BDF's encoding, like codes, and not a byte of the code page.
  int defaultChar;
  std::string text;        // bytes of the font's code page
  std::vector<int> drawn;  // the BDF codes they must draw
  int charSet;
};

// Each byte draws the character its code page gives it, taken from the
// BDF by what the BDF's registry says its codes are; a byte whose
// character the font lacks draws the default character.
TEST(Mkfon, GlyphsArePlacedAtTheBytesOfTheCodePage) {
  const int q = '?';
  // clang-format off
  const Recoding cases[] = {
      {"KOI8-R as 1251", "KOI8", "R", "", {0xF0, 0xD2, 0xC9, 0xD7, 0xC5, 0xD4}, q,
       "\xCF\xF0\xE8\xE2\xE5\xF2", {0xF0, 0xD2, 0xC9, 0xD7, 0xC5, 0xD4}, 204},
      {"ISO 8859-5 as 1251", "ISO8859", "5", "", {0xBF, 0xE0, 0xD8, 0xD2, 0xD5, 0xE2}, q,
       "\xCF\xF0\xE8\xE2\xE5\xF2", {0xBF, 0xE0, 0xD8, 0xD2, 0xD5, 0xE2}, 204},
      {"ISO 10646 as 1252", "ISO10646", "1", "",
       {0x20AC, 0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014, 0x2026, 0xE9}, q,
       "\x80\x91\x92\x93\x94\x96\x97\x85\xE9",
       {0x20AC, 0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014, 0x2026, 0xE9}, 0},
      {"ISO 8859-2 as 1250", "ISO8859", "2", "", {0xA9, 0xB6, 0xBC, 0xB1, 0xB3}, q, "\x8A\x9C\x9F\xB9\xB3",
       {0xA9, 0xB6, 0xBC, 0xB1, 0xB3}, 238},
      {"ISO 8859-7 as 1253", "ISO8859", "7", "", {0xB6, 0xE1}, q, "\xA2\xE1", {0xB6, 0xE1}, 161},
      {"ISO 8859-13 as 1257", "ISO8859", "13", "", {0xA1, 0xA5, 0xE0}, q, "\x94\x84\xE0", {0xA1, 0xA5, 0xE0},
       186},
      {"ISO 10646 as 1251 on request", "ISO10646", "1", "--charset 204 ", {0x041F, 0x0440, 0x0451}, q,
       "\xCF\xF0\xB8", {0x041F, 0x0440, 0x0451}, 204},
      {"ISO 10646 as 1255 on request", "ISO10646", "1", "--charset 177 ", {0x20AA, 0x05D0, 0x05B0}, q,
       "\xA4\xE0\xC0", {0x20AA, 0x05D0, 0x05B0}, 177},
      {"an unknown registry keeps its bytes", "DEC", "TECH", "", {0xC0, 0xFF}, q, "\xC0\xFF", {0xC0, 0xFF}, 255},
      // U+FFFD has no byte: the default is '?', not space; so is a byte
      // with no character (0x81) or one the font lacks (0xE8).
      {"a default above 255", "ISO10646", "1", "", {0xFFFD}, 0xFFFD, "\x81\xE8", {q, q}, 0},
      {"a default the code page holds", "ISO10646", "1", "", {0x2022}, 0x2022, "\xE8", {0x2022}, 0},
      // Fonts drawn for a Windows code page keep their bytes and take its
      // character set.
      {"Microsoft-CP1251", "Microsoft", "CP1251", "", {0xCF, 0xF0, 0xB8}, q, "\xCF\xF0\xB8",
       {0xCF, 0xF0, 0xB8}, 204},
      {"Microsoft-CP1250", "MICROSOFT", "cp1250", "", {0x8A, 0xB9}, q, "\x8A\xB9", {0x8A, 0xB9}, 238},
      {"Microsoft-CP1253", "Microsoft", "CP1253", "", {0xA2, 0xE1}, q, "\xA2\xE1", {0xA2, 0xE1}, 161},
      {"Microsoft-CP874", "Microsoft", "CP874", "", {0xA1, 0x85}, q, "\xA1\x85", {0xA1, 0x85}, 222},
  };
  // clang-format on
  TextSurface surface;
  int fonts = 0;
  for (const Recoding& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string face = "Recoded " + std::to_string(++fonts);
    std::vector<FixtureGlyph> glyphs = {CodeGlyph(' '), CodeGlyph(q)};
    for (int code : c.codes) glyphs.push_back(CodeGlyph(code));
    const std::string properties = "FONT_ASCENT 2\nFONT_DESCENT 0\nFAMILY_NAME \"" + face + "\"\n" +
                                   "CHARSET_REGISTRY \"" + c.registry + "\"\nCHARSET_ENCODING \"" +
                                   c.encoding + "\"\nDEFAULT_CHAR " + std::to_string(c.defaultChar) + "\n";
    const std::string input = TempPath("recoded.bdf");
    const std::string output = TempPath("recoded.fon");
    std::ofstream(input) << FixtureBdf(properties, glyphs);
    const CommandRun run = RunMkfon(std::string(c.charSetOption) + "-o " + output + " " + input);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(AddFontResourceA(output.c_str()), 1);
    SelectObject(surface.dc(), FontOf(face.c_str(), 2));
    EXPECT_EQ(GetTextCharset(surface.dc()), c.charSet);
    EXPECT_EQ(DrawnCodes(surface, c.text), c.drawn);
    std::remove(input.c_str());
    std::remove(output.c_str());
  }
}

// Ink above the BDF's ascent or below its descent grows the cell; ink left
// of the origin or right of the advance is dropped, and the warning names
// those characters. The average width is that of 'x', and the face is the
// BDF's family, cut to 31 characters.
TEST(Mkfon, TheCellGrowsToTheInkAndOnlySideOverhangIsDropped) {
  const std::vector<FixtureGlyph> glyphs = {
      {"x", 'x', 5, 4, 3, 0, 0, {"F0", "F0", "F0"}},
      {"A", 'A', 7, 6, 7, 0, 0, {"30", "00", "78", "84", "FC", "84", "84"}},  // accent 2 rows above
      {"g", 'g', 6, 5, 6, 0, -3, {"78", "88", "78", "08", "08", "F0"}},       // 3 rows below
      {"f", 'f', 4, 5, 5, -1, 0, {"38", "40", "F0", "40", "40"}},             // 1 column left
      {"W", 'W', 6, 8, 2, 0, 0, {"FF", "81"}},                                // 2 columns right
  };
  const std::string family = "A family name longer than thirty-one characters";
  const std::string input = TempPath("ink.bdf");
  const std::string output = TempPath("ink.fon");
  std::ofstream(input) << FixtureBdf("FONT_ASCENT 5\nFONT_DESCENT 1\nPIXEL_SIZE 6\nFAMILY_NAME \"" + family +
                                         "\"\n",
                                     glyphs);
  const CommandRun run = RunMkfon("-o " + output + " " + input);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("warning: 4 pixels left or right of their cells are dropped, from W (0x57), f (0x66)"),
            std::string::npos)
      << run.output;
  ASSERT_EQ(AddFontResourceA(output.c_str()), 1);

  TextSurface surface;
  const std::string face = family.substr(0, 31);
  SelectObject(surface.dc(), FontOf(face.c_str(), 10));
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(surface.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 10) << "7 rows above the baseline, 3 below";
  EXPECT_EQ(tm.tmAveCharWidth, 5);
  char name[40] = {};
  EXPECT_EQ(GetTextFaceA(surface.dc(), sizeof(name), name), 31);
  EXPECT_EQ(name, face);
  surface.Clear();
  ASSERT_TRUE(TextOutA(surface.dc(), 0, 0, "Ag", 2));
  EXPECT_TRUE(surface.Lit(2, 0) && surface.Lit(3, 0)) << "the accent, on the top row";
  EXPECT_FALSE(surface.Lit(1, 0) || surface.Lit(4, 0));
  EXPECT_TRUE(surface.Lit(7 + 0, 9) && surface.Lit(7 + 3, 9)) << "the tail of g, on the bottom row";
  EXPECT_FALSE(surface.Lit(7 + 4, 9));
}

// Values may follow their options in the same argument, "--" ends the
// options, and one pixel of dropped ink is one pixel.
TEST(Mkfon, TakesTheUsualFormsOfACommandLine) {
  const CommandRun version = RunMkfon("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "mkfon (flatgdi) " FLATGDI_VERSION "\n");

  const std::string folder = TempPath("forms");
  mkdir(folder.c_str(), 0755);
  const std::string input = folder + "/-dash.bdf";
  const std::string output = folder + "/dash.fon";
  std::ofstream(input) << FixtureBdf("FONT_ASCENT 2\nFONT_DESCENT 0\n",
                                     {{"f", 'f', 4, 4, 2, -1, 0, {"F0", "70"}}});
  const CommandRun run = RunMkfon("--face=Dash --charset=0 -o" + output + " -- " + input);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("warning: 1 pixel left or right of its cell is dropped, from f (0x66)"),
            std::string::npos)
      << run.output;
  ASSERT_EQ(AddFontResourceA(output.c_str()), 1);
  TextSurface surface;
  SelectObject(surface.dc(), FontOf("Dash", 2));
  char face[8] = {};
  GetTextFaceA(surface.dc(), sizeof(face), face);
  EXPECT_STREQ(face, "Dash");
  std::remove(input.c_str());
  std::remove(output.c_str());
  rmdir(folder.c_str());
}

// mkfon writes beside the target and renames over it only when it is a
// regular file or nothing; what else stands there is left as it was, and
// each failure names the path and the system's reason.
TEST(Mkfon, OutputReplacesOnlyARegularFile) {
  const std::string input = TempPath("out.bdf");
  std::ofstream(input) << FixtureBdf("FONT_ASCENT 2\nFONT_DESCENT 0\n", {CodeGlyph('a')});
  const std::string kept = TempPath("kept");
  std::ofstream(kept) << "kept";
  struct Refused {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* message;
  };
  const Refused refused[] = {
      {"a symbolic link", [&](const std::string& p) { ASSERT_EQ(symlink(kept.c_str(), p.c_str()), 0); },
       ": is a symbolic link; only a regular file is replaced"},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       ": is a named pipe; only a regular file is replaced"},
      {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); },
       ": is a folder; only a regular file is replaced"},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.what);
    const std::string output = TempPath("refused.fon");
    c.make(output);
    struct stat before;
    ASSERT_EQ(lstat(output.c_str(), &before), 0);
    const CommandRun run = RunMkfon("-o " + output + " " + input);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(output + c.message), std::string::npos) << run.output;
    struct stat after;
    ASSERT_EQ(lstat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(Temporaries(output).empty());
    std::remove(output.c_str());
  }
  EXPECT_EQ(ReadTextFile(kept), "kept");

  const CommandRun noFolder = RunMkfon("-o /nonexistent/x.fon " + input);
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.output.find("/nonexistent/x.fon: cannot make a file in /nonexistent: No such file or directory"),
            std::string::npos)
      << noFolder.output;

  // A regular file is replaced, keeping its permissions; a write that
  // fails part way (here the file size limit) leaves it untouched.
  const std::string output = TempPath("replaced.fon");
  std::ofstream(output) << "old";
  ASSERT_EQ(chmod(output.c_str(), 0640), 0);
  const CommandRun limited = RunWithErrors("ulimit -f 0; trap '' XFSZ; " + std::string(MKFON_PATH) + " -o " +
                                           output + " " + input);
  EXPECT_EQ(limited.status, 1);
  EXPECT_NE(limited.output.find(output + ": cannot write: File too large"), std::string::npos) << limited.output;
  EXPECT_EQ(ReadTextFile(output), "old");
  EXPECT_TRUE(Temporaries(output).empty());

  const CommandRun replaced = RunMkfon("-o " + output + " " + input);
  ASSERT_EQ(replaced.status, 0) << replaced.output;
  struct stat after;
  ASSERT_EQ(stat(output.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  EXPECT_EQ(AddFontResourceA(output.c_str()), 1);
  for (const std::string& path : {input, kept, output}) std::remove(path.c_str());
}

}  // namespace
