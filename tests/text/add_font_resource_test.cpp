/*
 * Tests loading font files through AddFontResourceA, using files built in memory and then damaged
 * or rearranged. The checks look at three things: the returned count, which follows the font
 * directories and not the fonts, the nodes reachable from a font that was looked up by name and
 * height, and the number of files left open. Fonts are found through the directory that precedes
 * them, so the order of groups in a file matters.
 */
#include <gtest/gtest.h>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/text/font_fixtures.h"

namespace {

std::vector<FixtureFont> SixFonts() {
  std::vector<FixtureFont> fonts;
  for (uint16_t h : {8, 10, 12, 14, 16, 18}) fonts.push_back(FontOf("Six", h));
  return fonts;
}

TEST(AddFontResource, OneDirectoryAndSixFontsAppendSevenNodesInFileOrder) {
  ASSERT_EQ(AddFontBytes(BuildFontFile(SixFonts())), 1);
  // Asks for "six" although the file says "Six", so the name must match regardless of case.
  HFONT first = FontFor(0, "six");
  ASSERT_NE(first, nullptr);
  const auto nodes = NodesFrom(first);
  // The directory is the seventh node; it stands before the first font and is not part of this
  // walk.
  ASSERT_EQ(nodes.size(), 6u);
  const uint16_t heights[] = {8, 10, 12, 14, 16, 18};
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i]->type, kResourceFont);
    EXPECT_EQ(ReadWord(NodeBytes(nodes[i]), kFntPixHeight), heights[i]);
  }
  EXPECT_EQ(HostOpenFiles(), 0u);
}

TEST(AddFontResource, SameFileTwiceDoublesItsNodes) {
  const Bytes file = BuildFontFile(SixFonts());
  ASSERT_EQ(AddFontBytes(file), 1);
  ASSERT_EQ(AddFontBytes(file), 1);
  const auto nodes = NodesFrom(FontFor(0, "Six"));
  // From the first font: 6 fonts, the second copy's directory, then its 6 fonts, 13 in all. That
  // puts the second directory at index 6.
  ASSERT_EQ(nodes.size(), 13u);
  EXPECT_EQ(nodes[6]->type, kResourceFontDirectory);
}

TEST(AddFontResource, FileWithoutMzStubStartsWithTheNeHeader) {
  FontFileLayout layout;
  layout.mzStub = false;
  const Bytes file = BuildFontFile({FontOf("Bare", 12)}, layout);
  ASSERT_EQ(file[0], 'N');
  ASSERT_EQ(AddFontBytes(file), 1);
  HFONT font = FontFor(HeightFor(12), "Bare");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(PixHeightOf(font), 12);
}

TEST(AddFontResource, NodesHoldWholeAlignmentUnits) {
  for (uint16_t shift : {0, 4, 9}) {
    SCOPED_TRACE(shift);
    FontFileLayout layout;
    layout.alignShift = shift;
    // Files from earlier rounds stay loaded, so each shift gets its own face name to be looked up
    // by.
    const FixtureFont font = FontOf("Aligned" + std::to_string(shift), 11);
    ASSERT_EQ(AddFontBytes(BuildFontFile({font}, layout)), 1);
    HFONT handle = FontFor(0, font.face.c_str());
    ASSERT_NE(handle, nullptr);
    const uint32_t unit = 1u << shift;
    const uint32_t size = MakeFontResource(font).size();
    // The node holds the padded length. A 1000-byte resource at shift 4 would give 63 units, 1008
    // bytes; at shift 0 the length is exact.
    EXPECT_EQ(FontDataLength(DataOf(handle)), (size + unit - 1) / unit * unit);
    EXPECT_EQ(FaceOf(handle), font.face);
  }
}

TEST(AddFontResource, OtherResourceTypesAreSteppedOver) {
  const FixtureFont font = FontOf("Mixed", 9);
  const Bytes filler(40, 0xEE);
  const Bytes file = BuildFontFile({{0x8003, {filler, filler}},
                                    {0x8007, {MakeFontDirectory(font)}},
                                    {0x8010, {filler}},
                                    {0x8008, {MakeFontResource(font)}},
                                    {0x800F, {filler, filler, filler}}});
  ASSERT_EQ(AddFontBytes(file), 1);
  HFONT handle = FontFor(0, "Mixed");
  ASSERT_NE(handle, nullptr);
  // The three filler resources after the font would show up here if they had become nodes.
  EXPECT_EQ(NodesFrom(handle).size(), 1u);
}

TEST(AddFontResource, FontsListedBeforeTheirDirectoryDoNotBelongToIt) {
  const FixtureFont font = FontOf("Late", 9);
  // The directory still counts, so the result is 1 even though the font ahead of it cannot be
  // found.
  ASSERT_EQ(AddFontBytes(BuildFontFile(
                {{0x8008, {MakeFontResource(font)}}, {0x8007, {MakeFontDirectory(font)}}})),
            1);
  EXPECT_EQ(FontFor(0, "Late"), nullptr);
  EXPECT_EQ(FontFor(HeightFor(9), ""), nullptr);
}

TEST(AddFontResource, FontsWithoutDirectoryCountZeroButJoinThePrecedingDirectory) {
  ASSERT_EQ(AddFontBytes(BuildFontFile({FontOf("Lead", 8)})), 1);
  ASSERT_EQ(AddFontBytes(BuildFontFile({{0x8008, {MakeFontResource(FontOf("Orphan", 20))}}})), 0);
  // The orphan is reached under the name of the earlier file's directory, yet it reports its own
  // face name.
  HFONT font = FontFor(HeightFor(20), "Lead");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(FaceOf(font), "Orphan");
}

TEST(AddFontResource, RejectedFilesAddNothingAndLeaveNoFileOpen) {
  const Bytes good = BuildFontFile({FontOf("Good", 10)});
  Bytes noNe = good;
  // The stub is 64 bytes long, so byte 64 is the 'N' of the NE signature.
  noNe[64] = 'X';
  Bytes inverted = good;
  // Makes the resource table end where it starts, at 0x40 from the NE header.
  PutWord(inverted, 64 + 0x26, 0x40);
  Bytes farNe = good;
  PutDword(farNe, 0x3C, 0x7FFFFFF0);
  Bytes shortTable = good;
  // Keeps 10 bytes of the resource table: the shift word and the first group's 8-byte header, but
  // none of its entries.
  shortTable.resize(64 + 64 + 10);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"shorter than 64 bytes", Bytes(good.begin(), good.begin() + 63)},
      {"not an executable", Bytes(200, 'x')},
      {"no NE signature", noNe},
      {"inverted resource table", inverted},
      {"NE header beyond the end", farNe},
      {"short resource table", shortTable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AddFontBytes(c.bytes), 0);
    EXPECT_EQ(HostOpenFiles(), 0u);
  }
  EXPECT_EQ(AddFontResourceA("/nonexistent/font.fon"), 0);
  EXPECT_EQ(AddFontResourceA(nullptr), 0);
  EXPECT_EQ(FontFor(HeightFor(10), ""), nullptr);
}

TEST(AddFontResource, ResourceBeyondTheEndStopsTheWalkKeepingEarlierNodes) {
  Bytes file = BuildFontFile({FontOf("Cut", 10), FontOf("Cut", 14)});
  const uint32_t second = ResourceOffset(file, 0x8008, 1);
  // Leaves only 20 bytes of the second font, less than its header.
  file.resize(second + 20);
  ASSERT_EQ(AddFontBytes(file), 1);
  HFONT font = FontFor(HeightFor(14), "Cut");
  ASSERT_NE(font, nullptr);
  // The 14-pixel font was cut off, so the request falls back to the 10-pixel one.
  EXPECT_EQ(PixHeightOf(font), 10);
  EXPECT_EQ(NodesFrom(font).size(), 1u);
  EXPECT_EQ(HostOpenFiles(), 0u);
}

TEST(AddFontResource, HugeAlignmentShiftsAreRefusedWithoutOverflow) {
  for (uint16_t shift : {16, 31, 32, 200, 0xFFFF}) {
    SCOPED_TRACE(shift);
    Bytes file = BuildFontFile({FontOf("Shift", 10)});
    // The shift word follows the 64-byte stub and the 64-byte NE header. It is patched in
    // afterwards because BuildFontFile would itself shift by it, and shifting a 32-bit value by 32
    // or more is undefined.
    PutWord(file, 64 + 64, shift);
    EXPECT_EQ(AddFontBytes(file), 0);
    EXPECT_EQ(HostOpenFiles(), 0u);
  }
}

TEST(AddFontResource, AllocationFailuresStopCleanly) {
  const Bytes file = BuildFontFile(SixFonts());
  // Fails a different allocation each round. Loading may stop before or after the single directory
  // is added, so both 0 and 1 are accepted, but the file must be closed either way.
  for (uint32_t n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    HostFailAllocationNumber(n);
    const int result = AddFontBytes(file);
    HostFailAllocationNumber(0);
    EXPECT_GE(result, 0);
    EXPECT_LE(result, 1);
    EXPECT_EQ(HostOpenFiles(), 0u);
  }
}

}  // namespace
