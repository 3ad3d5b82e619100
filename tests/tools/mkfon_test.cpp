#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "dc/font_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "tests/tools/bdf_reference.h"
#include "text/text_metrics.h"

namespace {

struct RunResult {
  int status;
  std::string output;
};

RunResult RunMkfon(const std::string& arguments) {
  const std::string command = std::string(MKFON_PATH) + " " + arguments + " 2>&1";
  RunResult result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[256];
  while (fgets(chunk, sizeof(chunk), pipe) != nullptr) result.output += chunk;
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string Bdf(const char* name) { return std::string(BDF_SOURCE_DIR) + "/" + name + ".bdf"; }

std::string TempPath(const char* name) {
  return (::testing::TempDir() + "mkfon_" + std::to_string(getpid()) + "_") + name;
}

// A memory DC over a top-down 32-bit DIB section, cleared to black.
class TextSurface {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 40;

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
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    EXPECT_NE(dc_, nullptr);
    EXPECT_NE(pixels_, nullptr);
    SelectObject(dc_, bitmap_);
    SetBkMode(dc_, 1);  // TRANSPARENT
    SetTextColor(dc_, RGB(255, 255, 255));
  }

  HDC dc() const { return dc_; }
  void Clear() {
    for (int i = 0; i < kWidth * kHeight; ++i) pixels_[i] = 0;
  }
  bool Lit(int x, int y) const { return pixels_[y * kWidth + x] != 0; }

 private:
  HBITMAP bitmap_ = nullptr;
  uint32_t* pixels_ = nullptr;
  HDC dc_ = nullptr;
};

// The lfHeight whose matching target is this many pixels.
int HeightFor(int pixels) { return (pixels * 120 + 71) / 72; }

HFONT FontOf(const char* face, int pixels) {
  return CreateFontA(HeightFor(pixels), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

// Every character of the BDF, drawn alone, lights exactly its ink.
void ExpectGlyphsDrawnExactly(TextSurface& surface, const ReferenceFont& reference) {
  int wrongGlyphs = 0;
  for (const auto& entry : reference.glyphs) {
    surface.Clear();
    const char text = static_cast<char>(entry.first);
    ASSERT_TRUE(TextOutA(surface.dc(), 0, 0, &text, 1));
    const ReferenceGlyph& glyph = entry.second;
    bool same = true;
    for (int y = 0; y < TextSurface::kHeight && same; ++y) {
      for (int x = 0; x < TextSurface::kWidth && same; ++x) {
        const bool ink = y < reference.height && x < glyph.advance && glyph.ink[y][x];
        same = surface.Lit(x, y) == ink;
      }
    }
    if (!same && ++wrongGlyphs <= 5) ADD_FAILURE() << "character " << entry.first << " differs";
  }
  EXPECT_EQ(wrongGlyphs, 0);
}

class MkfonRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    LfbReset();
    for (const char* name : {"6x13-ISO8859-1", "10x20-ISO8859-1", "cu12"}) {
      if (!Exists(Bdf(name))) GTEST_SKIP() << Bdf(name) << " was not made (pcf2bdf missing?)";
    }
  }
  void TearDown() override { std::remove(output.c_str()); }

  std::string output = TempPath("round_trip.fon");
};

TEST_F(MkfonRoundTrip, FixedFontsLoadMatchAndDrawTheirBdfGlyphs) {
  const RunResult run = RunMkfon("--face 'Misc Fixed' -o " + output + " " +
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
  const RunResult run = RunMkfon("--face ClearlyU -o " + output + " " + Bdf("cu12"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("outside their character cells"), std::string::npos) << run.output;
  ASSERT_EQ(AddFontResourceA(output.c_str()), 1);
  const ReferenceFont reference = ReadReferenceBdf(Bdf("cu12"));

  TextSurface surface;
  HFONT font = FontOf("ClearlyU", reference.height);
  ASSERT_NE(font, nullptr);
  SelectObject(surface.dc(), font);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(surface.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, reference.height);
  EXPECT_EQ(tm.tmAveCharWidth, reference.glyphs.at('X').advance);
  EXPECT_NE(tm.tmPitchAndFamily & 1, 0) << "variable pitch";
  for (const auto& entry : reference.glyphs) {
    const char text = static_cast<char>(entry.first);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(surface.dc(), &text, 1, &extent));
    ASSERT_EQ(extent.cx, entry.second.advance) << "character " << entry.first;
  }
  ExpectGlyphsDrawnExactly(surface, reference);
}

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
  };
  for (const BadInput& c : cases) {
    const std::string input = TempPath("bad.bdf");
    const std::string output = TempPath("bad.fon");
    std::ofstream(input) << c.text;
    const RunResult run = RunMkfon("--face Bad -o " + output + " " + input);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.output.find(input + c.message), std::string::npos) << c.what << ": " << run.output;
    EXPECT_FALSE(Exists(output)) << c.what;
    EXPECT_FALSE(Exists(output + ".part")) << c.what;
    std::remove(input.c_str());
  }
}

TEST(Mkfon, UsageErrorsAndMissingInputsWriteNothing) {
  const std::string output = TempPath("usage.fon");
  const std::string longFace(32, 'F');
  for (const std::string& arguments :
       {"-o " + output + " x.bdf", "--face " + longFace + " -o " + output + " x.bdf",
        std::string("--face F x.bdf"), "--face F -o " + output, "--face F --charset 256 -o " + output + " x.bdf"}) {
    const RunResult run = RunMkfon(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find("usage: mkfon"), std::string::npos) << arguments;
  }
  const RunResult missing = RunMkfon("--face F -o " + output + " /nonexistent/x.bdf");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("/nonexistent/x.bdf: cannot open the file"), std::string::npos);
  EXPECT_FALSE(Exists(output));
}

}  // namespace
