/*
 * Checks what the library reports about a selected raster font: metrics, character set, face name
 * and enumeration, along with the fixed answers of the outline font calls. Font files are built in
 * memory, added through the exported call and looked up by face name, then put into a forged DC
 * for the query. Buffers are filled with a known byte first, which separates fields written as
 * zero from fields never touched. The enumeration tests count callbacks and expect a font list
 * that starts empty.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "exports/gdi32.h"
#include "tests/text/font_fixtures.h"
#include "text/text_metrics.h"

namespace {

// Expects the file to add exactly one font. Height 0 leaves the size open, so the face name picks
// the font.
HFONT LoadOne(FixtureFont font, const FontFileLayout& layout = {}) {
  EXPECT_EQ(AddFontBytes(BuildFontFile({font}, layout)), 1);
  return FontFor(0, font.face.c_str());
}

TEST(TextMetrics, ReportTheHeaderFieldsAndZeroTheRest) {
  FixtureFont font = FontOf("Metric", 16);
  font.avgWidth = 7;
  font.weight = 400;
  font.charSet = 0xEE;
  font.pitchAndFamily = 0x31;
  HFONT handle = LoadOne(font);
  ASSERT_NE(handle, nullptr);
  ForgedDc dc(handle);
  TEXTMETRICA tm;
  // With every byte preset, the zeros expected below can only come from the call writing them.
  memset(&tm, 0x5A, sizeof(tm));
  ASSERT_TRUE(GetTextMetricsA(dc.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  EXPECT_EQ(tm.tmWeight, 400);
  EXPECT_EQ(tm.tmPitchAndFamily, 0x31);
  EXPECT_EQ(tm.tmCharSet, 0xEE);
  EXPECT_EQ(tm.tmAscent, 0);
  EXPECT_EQ(tm.tmDescent, 0);
  EXPECT_EQ(tm.tmMaxCharWidth, 0);
  EXPECT_EQ(tm.tmFirstChar, 0);
  EXPECT_EQ(tm.tmLastChar, 0);
  EXPECT_EQ(tm.tmItalic, 0);
  FONTSIGNATURE signature;
  memset(&signature, 0x5A, sizeof(signature));
  EXPECT_EQ(GetTextCharsetInfo(dc.dc(), &signature, 0), 0xEE);
  const FONTSIGNATURE zero{};
  EXPECT_EQ(memcmp(&signature, &zero, sizeof(zero)), 0);
  EXPECT_EQ(GetTextCharset(dc.dc()), 0xEE);
}

// Read as signed 16-bit values, 0xFFF0 would come out as -16 and 0x8001 as -32767 instead of 65520
// and 32769. A glyph of this font has 65520 rows, so the narrow cell and low last character keep
// the file small.
TEST(TextMetrics, SixteenBitFieldsWidenWithoutSign) {
  FixtureFont font = FontOf("Wide", 0xFFF0);
  font.avgWidth = 0x8001;
  font.weight = 0xFFFF;
  font.charWidth = 8;
  font.lastChar = 33;
  HFONT handle = LoadOne(font);
  ASSERT_NE(handle, nullptr);
  ForgedDc dc(handle);
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(dc.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 0xFFF0);
  EXPECT_EQ(tm.tmAveCharWidth, 0x8001);
  EXPECT_EQ(tm.tmWeight, 0xFFFF);
}

TEST(TextMetrics, WithoutAFontTheQueriesFail) {
  ForgedDc noFont(nullptr);
  ForgedDc noData(FontWithoutData());
  // A record with a font's tag, passed where a DC is expected: it must be refused by its tag,
  // although its address is valid.
  FontObject notDc{kTagFont, nullptr, 0};
  HDC handles[] = {nullptr, noFont.dc(), noData.dc(), &notDc};
  for (HDC dc : handles) {
    TEXTMETRICA tm;
    char name[8] = "keep";
    FONTSIGNATURE signature;
    memset(&signature, 0x5A, sizeof(signature));
    EXPECT_FALSE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(GetTextFaceA(dc, sizeof(name), name), 0);
    EXPECT_STREQ(name, "keep");
    // On failure the character set is 1, DEFAULT_CHARSET, and the signature keeps its fill, unlike
    // the zeroed one of a successful call.
    EXPECT_EQ(GetTextCharsetInfo(dc, &signature, 0), 1);
    EXPECT_EQ(signature.fsUsb[0], 0x5A5A5A5Au);
    EXPECT_EQ(GetTextCharset(dc), 1);
  }
}

TEST(TextFace, CopiesOnlyIntoABufferLongerThanTheName) {
  HFONT handle = LoadOne(FontOf("Facet", 12));
  ASSERT_NE(handle, nullptr);
  ForgedDc dc(handle);
  char buffer[16];
  memset(buffer, '#', sizeof(buffer));
  // The name has 5 characters and needs 6 bytes with its NUL. A size of 5 therefore copies
  // nothing, not even a shortened name, yet still returns the length; 6 is the smallest that
  // copies. A null buffer or a negative size just asks for the length.
  EXPECT_EQ(GetTextFaceA(dc.dc(), 5, buffer), 5);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(GetTextFaceA(dc.dc(), 6, buffer), 5);
  EXPECT_STREQ(buffer, "Facet");
  EXPECT_EQ(buffer[6], '#');
  EXPECT_EQ(GetTextFaceA(dc.dc(), 16, nullptr), 5);
  EXPECT_EQ(GetTextFaceA(dc.dc(), -1, buffer), 5);
}

TEST(TextFace, FaceRunsToItsNulOrTheEndOfTheResource) {
  const FixtureFont font = FontOf("Edge", 12);
  Bytes resource = MakeFontResource(font);
  const std::string tail = "Unterminated";
  // The face offset is set to the old end of the resource before the name is appended there
  // without a NUL, so the name stops only where the resource does.
  PutDword(resource, kFntFace, static_cast<uint32_t>(resource.size()));
  resource.insert(resource.end(), tail.begin(), tail.end());
  Bytes faceBeyond = MakeFontResource(font);
  // An offset far past the end of the resource must read as an empty name, as must the offset 0
  // below.
  PutDword(faceBeyond, kFntFace, 0x7FFFFFFF);
  Bytes noFace = MakeFontResource(font);
  PutDword(noFace, kFntFace, 0);
  FontFileLayout layout;
  // Shift 0 makes the file's resource unit one byte, so a resource length is not rounded up and no
  // padding follows the name to act as its NUL.
  layout.alignShift = 0;
  const struct {
    const char* directoryFace;
    Bytes resource;
    const char* face;
  } cases[] = {{"Unterminated", resource, "Unterminated"},
               {"Beyond", faceBeyond, ""},
               {"None", noFace, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directoryFace);
    // The lookup goes by the face in the directory, so a font is found even when the name in its
    // resource is empty or differs.
    ASSERT_EQ(AddFontBytes(BuildFontFile({{0x8007, {MakeFontDirectory(FontOf(c.directoryFace, 12))}},
                                          {0x8008, {c.resource}}},
                                         layout)),
              1);
    HFONT handle = FontFor(0, c.directoryFace);
    ASSERT_NE(handle, nullptr);
    ForgedDc dc(handle);
    char buffer[32];
    memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(GetTextFaceA(dc.dc(), sizeof(buffer), buffer), static_cast<int>(strlen(c.face)));
    EXPECT_STREQ(buffer, c.face);
  }
}

// Filled by Record, which receives its address through the LPARAM of the enumeration.
struct Enumerated {
  int calls = 0;
  std::vector<TEXTMETRICA> metrics;
  bool recordZero = true;
};

// Notes each call and checks that the logical font record is zero throughout. It checks the size
// of ENUMLOGFONTA, the larger structure that the pointer leads to in a family enumeration. The
// return value grows with each call, so the result of the enumeration shows which callback's value
// it passed on: 102 after two calls.
int WINAPI Record(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM value) {
  auto* seen = reinterpret_cast<Enumerated*>(value);
  ++seen->calls;
  seen->metrics.push_back(*tm);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(lf);
  for (size_t i = 0; i < sizeof(ENUMLOGFONTA); ++i) seen->recordZero &= bytes[i] == 0;
  EXPECT_EQ(type, 1u);
  return 100 + seen->calls;
}

TEST(EnumFontFamilies, ReportsEachDirectoryOnceWithItsFirstEntry) {
  std::vector<FixtureFont> fonts;
  for (uint16_t h : {9, 11, 13}) fonts.push_back(FontOf("Family", h));
  // Set on the first entry alone, so the width tells that the metrics come from that entry and not
  // from 11 or 13.
  fonts[0].avgWidth = 5;
  ASSERT_EQ(AddFontBytes(BuildFontFile(fonts)), 1);
  ASSERT_EQ(AddFontBytes(BuildFontFile({FontOf("Other", 20)})), 1);
  Enumerated seen;
  // The family name does not filter: both files are reported although neither is called "ignored".
  EXPECT_EQ(EnumFontFamiliesA(nullptr, "ignored", Record, reinterpret_cast<LPARAM>(&seen)), 102);
  ASSERT_EQ(seen.calls, 2);
  EXPECT_TRUE(seen.recordZero);
  EXPECT_EQ(seen.metrics[0].tmHeight, 9);
  EXPECT_EQ(seen.metrics[0].tmAveCharWidth, 5);
  EXPECT_EQ(seen.metrics[1].tmHeight, 20);
}

TEST(EnumFontFamilies, EmptyListReportsNothing) {
  Enumerated seen;
  EXPECT_EQ(EnumFontFamiliesA(nullptr, nullptr, Record, reinterpret_cast<LPARAM>(&seen)), 0);
  EXPECT_EQ(seen.calls, 0);
}

TEST(EnumFontFamilies, ShortDirectoryReadsMissingFieldsAsZero) {
  const FixtureFont font = FontOf("Stub", 12);
  Bytes directory = MakeFontDirectory(font);
  // Four bytes precede the header fields in a directory entry, so this cuts the entry right before
  // the pixel height. The height then reads as 0, while the weight, stored earlier, is still
  // there.
  directory.resize(4 + kFntPixHeight);
  FontFileLayout layout;
  layout.alignShift = 0;
  ASSERT_EQ(AddFontBytes(BuildFontFile({{0x8007, {directory}}}, layout)), 1);
  Enumerated seen;
  EnumFontFamiliesA(nullptr, nullptr, Record, reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.metrics[0].tmHeight, 0);
  EXPECT_EQ(seen.metrics[0].tmWeight, 400);
}

// Reports a failure if it is ever called, for enumerations that must end without reporting a font.
int WINAPI NeverCalled(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM) {
  ADD_FAILURE() << "callback called";
  return 1;
}

TEST(FontQueries, OutlineEntriesAnswerWithFixedValues) {
  ASSERT_EQ(AddFontBytes(BuildFontFile({FontOf("Fixed", 12)})), 1);
  ForgedDc dc(FontFor(0, "Fixed"));
  LOGFONTA lf{};
  GLYPHMETRICS gm{};
  MAT2 identity{};
  char buffer[64] = {};
  CHARSETINFO info{};
  DWORD charset = 0;
  // A raster font has no outline data, so these calls give their failure values even with a valid
  // DC and font; for GetFontData that is GDI_ERROR, 0xFFFFFFFF.
  EXPECT_EQ(GetOutlineTextMetricsA(dc.dc(), sizeof(buffer), buffer), 0u);
  EXPECT_EQ(GetGlyphOutlineA(dc.dc(), 'A', 0, &gm, sizeof(buffer), buffer, &identity), 0u);
  EXPECT_EQ(GetGlyphOutlineW(dc.dc(), 'A', 0, &gm, sizeof(buffer), buffer, &identity), 0u);
  EXPECT_EQ(EnumFontFamiliesExA(dc.dc(), &lf, NeverCalled, 0, 0), 0);
  EXPECT_EQ(GetFontData(dc.dc(), 0, 0, buffer, sizeof(buffer)), 0xFFFFFFFFu);
  EXPECT_FALSE(TranslateCharsetInfo(&charset, &info, 1));
}

}  // namespace
