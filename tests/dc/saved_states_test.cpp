/*
 * Exercises the list of states that SaveDC hangs on a device context and RestoreDC takes off
 * again. Each state is itself a DeviceContext record, linked through savedStates with the newest
 * first and numbered from 1 at the oldest. Restoring state n brings its fields back and frees it
 * along with the newer ones, so n - 1 states remain and the next save is numbered n again.
 * Snapshots taken beforehand are compared byte by byte with the record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/saved_states.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/dc/kept_state.h"
#include "tests/support/display_dc.h"
#include "tests/support/record_quarantine.h"

namespace {

// A saved state holds every field of the record but the drawing state the
// DC keeps, which a restore brings up to date.
constexpr size_t kSavedBytes = offsetof(DeviceContext, drawing);

struct SavedFields {
  uint8_t bytes[kSavedBytes];
};

SavedFields FieldsOf(const DeviceContext* dc) {
  SavedFields fields;
  std::memcpy(fields.bytes, dc, kSavedBytes);
  return fields;
}

bool SameRecord(const DeviceContext& a, const SavedFields& b) {
  return std::memcmp(&a, b.bytes, kSavedBytes) == 0;
}

uint32_t Depth(HDC dc) {
  uint32_t depth = 0;
  for (const DeviceContext* s = AsDc(dc)->savedStates; s != nullptr; s = s->savedStates) ++depth;
  return depth;
}

// Saves three states whose text colours are 1, 2 and 3; the DC then holds 4.
HDC DcWithThreeStates() {
  HDC dc = NewDisplayDc(32);
  // The colour doubles as the expected state number, so GetTextColor later tells which state came
  // back.
  for (COLORREF colour : {1u, 2u, 3u}) {
    SetTextColor(dc, colour);
    EXPECT_EQ(SaveDC(dc), static_cast<int>(colour));
  }
  SetTextColor(dc, 4);
  return dc;
}

TEST(SaveDC, NumbersStatesFromOne) {
  HDC dc = DcWithThreeStates();
  EXPECT_EQ(Depth(dc), 3u);
  EXPECT_EQ(AsDc(dc)->savedStates->textColor, 3u);
  EXPECT_EQ(AsDc(dc)->savedStates->savedStates->savedStates->savedStates, nullptr);
}

TEST(SaveDC, KeepsAWholeCopyOfTheRecord) {
  HDC dc = NewDisplayDc(16);
  // Taken before SaveDC, which changes the DC's own savedStates link.
  const SavedFields before = FieldsOf(AsDc(dc));
  SaveDC(dc);
  EXPECT_TRUE(SameRecord(*AsDc(dc)->savedStates, before));
}

TEST(SaveDC, WithoutMemoryAnswersZeroAndChangesNothing) {
  HDC dc = NewDisplayDc(16);
  const SavedFields before = FieldsOf(AsDc(dc));
  // Counting starts here, so the failure hits SaveDC's own allocation; set any earlier, it would
  // hit NewDisplayDc.
  HostFailAllocationNumber(1);
  EXPECT_EQ(SaveDC(dc), 0);
  EXPECT_TRUE(SameRecord(*AsDc(dc), before));
}

TEST(RestoreDC, RelativeNumberBringsBackTheNewestState) {
  HDC dc = NewDisplayDc(16);
  SetTextColor(dc, 0x000000FFu);
  const int depth = SaveDC(dc);
  SetTextColor(dc, 0x00FF0000u);
  EXPECT_EQ(RestoreDC(dc, -1), TRUE);
  EXPECT_EQ(GetTextColor(dc), 0x000000FFu);
  // The cached pixel has to return with the colour: full red is 0xF800 on a 16-bit screen.
  EXPECT_EQ(AsDc(dc)->textPixel, 0xF800u);
  EXPECT_EQ(SaveDC(dc), depth);
}

TEST(RestoreDC, RestoresTheNamedStateAndFreesTheNewerOnes) {
  // Positive numbers name a state, negative ones count back from the newest. With three states, -2
  // means state 2: colour 2 returns, states 3 and 2 are freed, one remains, and the next save is
  // number 2.
  const struct {
    int number;
    COLORREF restored;
    uint32_t remaining;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {-1, 3, 2}, {-2, 2, 1}, {-3, 1, 0}};
  for (const auto& c : cases) {
    HDC dc = DcWithThreeStates();
    const uint32_t frees = HostGetHeapCounts().frees;
    EXPECT_EQ(RestoreDC(dc, c.number), TRUE) << c.number;
    EXPECT_EQ(GetTextColor(dc), c.restored) << c.number;
    EXPECT_EQ(Depth(dc), c.remaining) << c.number;
    EXPECT_EQ(HostGetHeapCounts().frees, frees + 3 - c.remaining) << c.number;
    EXPECT_EQ(SaveDC(dc), static_cast<int>(c.remaining) + 1) << c.number;
  }
}

TEST(RestoreDC, KeepsTheNumbersOfADeepChain) {
  HDC dc = NewDisplayDc(32);
  for (int n = 1; n <= 1000; ++n) {
    SetTextColor(dc, static_cast<COLORREF>(n));
    ASSERT_EQ(SaveDC(dc), n);
  }
  // Restoring 600 leaves 599 states, and -1 then takes state 599 and leaves 598. So 599 no longer
  // exists to restore, but is the number of the next save.
  EXPECT_EQ(RestoreDC(dc, 600), TRUE);
  EXPECT_EQ(GetTextColor(dc), 600u);
  EXPECT_EQ(RestoreDC(dc, -1), TRUE);
  EXPECT_EQ(GetTextColor(dc), 599u);
  EXPECT_EQ(RestoreDC(dc, 599), FALSE);
  EXPECT_EQ(SaveDC(dc), 599);
  EXPECT_EQ(Depth(dc), 599u);
}

TEST(RestoreDC, NumbersBeyondTheChainOrZeroChangeNothing) {
  HDC dc = NewDisplayDc(16);
  SaveDC(dc);
  SaveDC(dc);
  SetTextColor(dc, 0x00123456u);
  const SavedFields before = FieldsOf(AsDc(dc));
  const SavedFields newest = FieldsOf(AsDc(dc)->savedStates);
  // With two states, 3 and -3 are the first numbers out of range on either side. INT_MIN has no
  // positive counterpart in an int, so negating it would overflow.
  for (int number : {3, -3, 0, INT_MAX, INT_MIN}) {
    EXPECT_EQ(RestoreDC(dc, number), FALSE) << number;
    EXPECT_TRUE(SameRecord(*AsDc(dc), before)) << number;
    EXPECT_TRUE(SameRecord(*AsDc(dc)->savedStates, newest)) << number;
  }
  EXPECT_EQ(Depth(dc), 2u);
}

TEST(RestoreDC, WithoutSavedStatesAlwaysFails) {
  HDC dc = NewDisplayDc(8);
  for (int number : {1, -1, 2, INT_MIN}) EXPECT_EQ(RestoreDC(dc, number), FALSE) << number;
}

TEST(RestoreDC, BringsBackTheSavedSurfaceAndSelectionsExactly) {
  HDC memory = CreateCompatibleDC(NewDisplayDc(32));
  SelectObject(memory, NewDibSection(8, 8, 32));
  SetViewportOrgEx(memory, 2, 3, nullptr);
  const SavedFields saved = FieldsOf(AsDc(memory));
  SaveDC(memory);

  SelectObject(memory, NewDibSection(5, -7, 8));
  SelectObject(memory, CreateSolidBrush(0x00010203u));
  SetBkColor(memory, 0x00FF00FFu);
  SetDCOrgEx(memory, 1, 1);
  EXPECT_EQ(RestoreDC(memory, 1), TRUE);
  EXPECT_TRUE(SameRecord(*AsDc(memory), saved));
  // SameRecord stops short of the drawing state, so that part needs its own check.
  EXPECT_TRUE(KeptStateHolds(memory));
}

TEST(DeleteDC, FreesEverySavedState) {
  HDC dc = DcWithThreeStates();
  // Looked up while the record is still live, since after the quarantine its address belongs to no
  // heap.
  HANDLE heap = HostHeapOfAddress(dc);
  const uint32_t live = HostLiveBlocks(heap);
  EXPECT_EQ(DeleteDC(dc), TRUE);
  EXPECT_EQ(HostLiveBlocks(heap), live - 3);  // the record waits out the quarantine
  OutlastQuarantine();
  EXPECT_EQ(HostHeapOfAddress(dc), nullptr);
}

TEST(CreateCompatibleDC, StartsWithoutTheSourceStates) {
  HDC source = DcWithThreeStates();
  HDC memory = CreateCompatibleDC(source);
  EXPECT_EQ(Depth(memory), 0u);
  EXPECT_EQ(SaveDC(memory), 1);
  EXPECT_EQ(DeleteDC(source), TRUE);
  EXPECT_EQ(RestoreDC(memory, 1), TRUE);
  // 4 is the colour the source held when it was copied, not one from its saved states, and it
  // outlives the source.
  EXPECT_EQ(GetTextColor(memory), 4u);
}

}  // namespace
