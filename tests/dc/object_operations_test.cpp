/*
 * Checks the calls that work on GDI objects of every kind: GetObjectType reads the kind from the
 * record's tag, DeleteObject ends objects, and UnrealizeObject answers by kind. Deleting has two
 * stages, since the handle is refused at once while the record's block stays allocated until the
 * quarantine has passed. The tests therefore judge handles through GDI calls and memory through
 * the host heap's counters, which they compare as differences around each step.
 */
#include <gtest/gtest.h>

#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/records/font_object.h"
#include "dc/records/pen_object.h"
#include "dc/selection.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/support/display_dc.h"
#include "tests/support/record_quarantine.h"
#include "tests/support/font_file_builder.h"
#include "text/text_metrics.h"

namespace {

// Creates a palette of black entries. The local struct repeats the layout of LOGPALETTE, whose own
// array has a single entry, with room for four, so the count passed in must not exceed 4.
HPALETTE NewPalette(WORD entries) {
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[4];
  } logPalette{0x300, entries, {}};
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logPalette));
}

// Asks the heap and not GDI, so it stays true for a deleted object whose block is still in
// quarantine.
bool IsLiveBlock(const void* block) { return HostHeapOfBlock(block) != nullptr; }

TEST(GetObjectType, TellsEveryKindByItsTag) {
  HDC display = NewDisplayDc(16);
  HDC memory = CreateCompatibleDC(display);
  // Readable memory whose first word matches no tag, so it is turned down by its content and not
  // by its address.
  uint32_t unknown[3] = {0x12345678u};
  const struct {
    HGDIOBJ handle;
    DWORD type;
  } cases[] = {
      {CreatePen(0, 1, 0), OBJ_PEN},
      {CreateSolidBrush(0), OBJ_BRUSH},
      {display, OBJ_DC},
      {NewPalette(2), OBJ_PAL},
      {GetStockObject(OEM_FIXED_FONT), OBJ_FONT},
      {CreateBitmap(4, 4, 1, 8, nullptr), OBJ_BITMAP},
      {CreateRectRgn(0, 0, 1, 1), OBJ_REGION},
      {memory, OBJ_MEMDC},
      {unknown, 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetObjectType(c.handle), c.type) << c.type;
}

TEST(GetObjectType, MemoryDcWithoutDefaultBitmapCountsAsDisplayDc) {
  HDC display = NewDisplayDc(16);
  HostFailAllocationNumber(2);  // the DC copy succeeds, its default bitmap does not
  HDC memory = CreateCompatibleDC(display);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(AsDc(memory)->hBitmap, nullptr);
  EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_DC));
}

// The handle dies at once; the block waits out the quarantine (a bitmap's
// bits do not).
TEST(DeleteObject, FreesTheRecordOfEveryDeletableKind) {
  // The bitmap has to stay last: the loop picks it out as objects[3], the one kind here whose
  // deletion frees a block at once, its bits.
  const HGDIOBJ objects[] = {CreatePen(0, 0, 0), CreateSolidBrush(0), NewPalette(3),
                             CreateBitmap(3, 3, 1, 24, nullptr)};
  for (HGDIOBJ object : objects) {
    ASSERT_TRUE(IsLiveBlock(object));
    // Taken anew for each object so that the difference below belongs to that object alone.
    const HostHeapCounts before = HostGetHeapCounts();
    EXPECT_NE(DeleteObject(object), FALSE);
    EXPECT_EQ(GetObjectType(object), 0u);
    EXPECT_EQ(DeleteObject(object), FALSE);
    EXPECT_EQ(HostGetHeapCounts().frees, before.frees + (object == objects[3] ? 1 : 0));
    EXPECT_TRUE(IsLiveBlock(object));
  }
  OutlastQuarantine();
  for (HGDIOBJ object : objects) EXPECT_FALSE(IsLiveBlock(object));
}

TEST(DeleteObject, RefusesNullDcsAndUnknownRecords) {
  HDC display = NewDisplayDc(8);
  uint32_t unknown[3] = {0x41424344u};
  const HostHeapCounts before = HostGetHeapCounts();
  EXPECT_EQ(DeleteObject(nullptr), FALSE);
  EXPECT_EQ(DeleteObject(display), FALSE);
  EXPECT_EQ(DeleteObject(unknown), FALSE);
  // The refused calls must not have freed anything, and the display DC stays usable until DeleteDC
  // ends it.
  EXPECT_EQ(HostGetHeapCounts().frees, before.frees);
  EXPECT_EQ(GetObjectType(display), static_cast<DWORD>(OBJ_DC));
  EXPECT_EQ(DeleteDC(display), TRUE);
}

TEST(DeleteObject, LeavesStockObjectsInPlaceAndReportsSuccess) {
  for (int index : {WHITE_BRUSH, BLACK_BRUSH, WHITE_PEN, BLACK_PEN, DEFAULT_PALETTE, OEM_FIXED_FONT}) {
    HGDIOBJ stock = GetStockObject(index);
    // The tag is the first word of a record. Comparing it before and after shows that the reported
    // success did not mark the stock object as dead.
    const uint32_t tag = *static_cast<uint32_t*>(stock);
    EXPECT_EQ(DeleteObject(stock), TRUE) << index;
    EXPECT_EQ(GetStockObject(index), stock);
    EXPECT_EQ(*static_cast<uint32_t*>(stock), tag);
  }
  LOGBRUSH brush{};
  // The result is the number of bytes written: style, colour and hatch at four bytes each.
  EXPECT_EQ(GetObjectA(GetStockObject(WHITE_BRUSH), sizeof brush, &brush), 12);
  EXPECT_EQ(brush.lbColor, 0x00FFFFFFu);
}

TEST(DeleteObject, DeletingTheDefaultBitmapMakesTheNextMemoryDcCreateAnother) {
  HDC display = NewDisplayDc(16);
  const uint32_t first = HostGetHeapCounts().allocations;
  HDC memory = CreateCompatibleDC(display);
  EXPECT_EQ(HostGetHeapCounts().allocations, first + 3);  // the DC, the default bitmap and its bits
  HBITMAP shared = GetCurrentObject(memory, OBJ_BITMAP);
  ASSERT_NE(shared, nullptr);

  const uint32_t second = HostGetHeapCounts().allocations;
  HDC sharing = CreateCompatibleDC(display);
  // Only the DC record is allocated, because the default bitmap made for the first memory DC is
  // reused.
  EXPECT_EQ(HostGetHeapCounts().allocations, second + 1);
  EXPECT_EQ(GetCurrentObject(sharing, OBJ_BITMAP), shared);

  // Refused while memory DCs hold it; deleted once they let it go.
  EXPECT_EQ(DeleteObject(shared), FALSE);
  HBITMAP own = CreateBitmap(2, 2, 1, 1, nullptr);
  // Both DCs must let go of the shared bitmap, since one remaining holder is enough for
  // DeleteObject to refuse it.
  SelectObject(memory, own);
  SelectObject(sharing, own);
  EXPECT_NE(DeleteObject(shared), FALSE);
  const uint32_t third = HostGetHeapCounts().allocations;
  HDC fresh = CreateCompatibleDC(display);
  // Three allocations again, so the default bitmap and its bits were made anew and not taken from
  // the deleted one.
  EXPECT_EQ(HostGetHeapCounts().allocations, third + 3);
  EXPECT_TRUE(IsLiveBlock(GetCurrentObject(fresh, OBJ_BITMAP)));
}

TEST(DeleteObject, PatternBrushLeavesItsBitmapUsable) {
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  HBRUSH brush = CreatePatternBrush(bitmap);
  ASSERT_NE(brush, nullptr);
  EXPECT_NE(DeleteObject(brush), FALSE);
  EXPECT_TRUE(IsLiveBlock(bitmap));
  BITMAP description{};
  // 24 bytes is a whole BITMAP with 32-bit pointers: four longs, two words and the bits pointer. A
  // full answer shows the bitmap is still a valid object after its brush is gone.
  EXPECT_EQ(GetObjectA(bitmap, sizeof description, &description), 24);
  EXPECT_EQ(description.bmWidth, 8);
}

TEST(DeleteObject, FontLeavesOtherFontsOfTheSameFaceUsable) {
  TempFile file(BuildFontFile({FixtureFont{}}));
  ASSERT_EQ(AddFontResourceA(file.path()), 1);
  HFONT first = CreateFontA(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Fixture");
  HFONT second = CreateFontA(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Fixture");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const uint8_t* data = AsFont(second)->pFontData;
  // Fonts of one face point at the same file data, so deleting one must not release what the other
  // reads.
  ASSERT_EQ(AsFont(first)->pFontData, data);

  EXPECT_NE(DeleteObject(first), FALSE);
  EXPECT_EQ(AsFont(second)->pFontData, data);
  HDC dc = NewDisplayDc(16);
  // An unchanged pointer does not prove that the data behind it is still there, so the second font
  // is also selected and measured. Its positive height of 10 asks for the cell height, which is
  // what tmHeight reports.
  SelectObject(dc, second);
  TEXTMETRICA metrics{};
  EXPECT_EQ(GetTextMetricsA(dc, &metrics), TRUE);
  EXPECT_EQ(metrics.tmHeight, 10);
}

// The answer depends on the kind alone: a stock brush gives TRUE like a created one, and a null
// handle gives FALSE like any other kind.
TEST(UnrealizeObject, AnswersOneForBrushesAndPalettesOnly) {
  HDC display = NewDisplayDc(8);
  EXPECT_EQ(UnrealizeObject(CreateSolidBrush(0)), TRUE);
  EXPECT_EQ(UnrealizeObject(NewPalette(1)), TRUE);
  EXPECT_EQ(UnrealizeObject(GetStockObject(WHITE_BRUSH)), TRUE);
  EXPECT_EQ(UnrealizeObject(CreatePen(0, 0, 0)), FALSE);
  EXPECT_EQ(UnrealizeObject(CreateBitmap(1, 1, 1, 1, nullptr)), FALSE);
  EXPECT_EQ(UnrealizeObject(display), FALSE);
  EXPECT_EQ(UnrealizeObject(nullptr), FALSE);
}

}  // namespace
