// GetDeviceCaps of palette and true-colour surfaces, and DeleteDC with its
// chain of saved states.
#include <gtest/gtest.h>

#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "platform/kernel32.h"
#include "tests/support/display_fixture.h"
#include "tests/support/record_quarantine.h"

namespace {

using DeviceCaps = DisplayFixture;

// One GetDeviceCaps index with the answer expected from an 8-bit palette surface and from a 16-bit
// one.
struct CapCase {
  int index;
  int at8Bits;
  int at16Bits;
};

constexpr int kWidth = 40;
constexpr int kHeight = 24;

// The palette entries (24, 104, 106, 108) have real values at 8 bits only; at 16 bits NUMCOLORS is
// -1 and the others are 0. The two RASTERCAPS values differ in the single bit 0x100, RC_PALETTE.
// Indexes that are not answered, negative ones included, give 0.
constexpr CapCase kCaps[] = {
    {2, 1, 1},            // TECHNOLOGY
    {8, kWidth, kWidth},  // HORZRES
    {10, kHeight, kHeight},
    {12, 8, 16},           // BITSPIXEL
    {14, 1, 1},            // PLANES
    {24, 20, -1},          // NUMCOLORS
    {38, 0xC3B9, 0xC2B9},  // RASTERCAPS
    {104, 256, 0},         // SIZEPALETTE
    {106, 2, 0},           // NUMRESERVED
    {108, 24, 0},          // COLORRES
    {0, 0, 0},
    {4, 0, 0},
    {88, 0, 0},  // LOGPIXELSX is not answered
    {-1, 0, 0},
};

TEST_F(DeviceCaps, AnswersEveryIndexAtBothKindsOfDepth) {
  SetDisplayMode(8, kWidth, kHeight);
  HDC palette = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // The mode changes after the first DC exists and both are queried later, so the palette DC must
  // answer from its own record and not from the current mode.
  SetDisplayMode(16, kWidth, kHeight);
  HDC trueColour = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(palette, nullptr);
  ASSERT_NE(trueColour, nullptr);
  for (const CapCase& cap : kCaps) {
    EXPECT_EQ(GetDeviceCaps(palette, cap.index), cap.at8Bits) << "index " << cap.index;
    EXPECT_EQ(GetDeviceCaps(trueColour, cap.index), cap.at16Bits) << "index " << cap.index;
  }
}

TEST_F(DeviceCaps, MemoryDcDescribesItsSelectedBitmap) {
  SetDisplayMode(16, kWidth, kHeight);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  ASSERT_NE(memory, nullptr);
  // Until a bitmap is selected by the caller, the memory DC still reports the width copied from
  // the screen DC, 40 here and not that of its default bitmap.
  EXPECT_EQ(GetDeviceCaps(memory, 8), kWidth);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 7, 5);
  ASSERT_NE(SelectObject(memory, bitmap), nullptr);
  EXPECT_EQ(GetDeviceCaps(memory, 8), 7);
  EXPECT_EQ(GetDeviceCaps(memory, 10), 5);
  EXPECT_EQ(GetDeviceCaps(memory, 12), 16);
}

TEST_F(DeviceCaps, RejectsWhatIsNotADc) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(GetDeviceCaps(nullptr, 8), 0);
  EXPECT_EQ(GetDeviceCaps(brush, 2), 0);
  EXPECT_EQ(DeleteDC(nullptr), FALSE);
  EXPECT_EQ(DeleteDC(brush), FALSE);
  // A refused DeleteDC must not have freed the brush it was handed.
  EXPECT_NE(HostHeapOfBlock(brush), nullptr);
}

// Saved states are whole copies of the record, from the same heap, linked
// newest first through their own savedStates.
TEST_F(DeviceCaps, DeleteDcFreesTheRecordAndEverySavedState) {
  auto* dc = static_cast<DeviceContext*>(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
  ASSERT_NE(dc, nullptr);
  // Selected but not owned: the brush has to outlive the DC, which the last check confirms.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(SelectObject(dc, brush), nullptr);
  HANDLE heap = HostHeapOfAddress(dc);
  ASSERT_NE(heap, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_NE(SaveDC(dc), 0);
  // Taken after the three SaveDC calls, so the count already includes the DC record and its three
  // copies.
  const uint32_t liveBefore = HostLiveBlocks(heap);
  const uint32_t freesBefore = HostGetHeapCounts().frees;
  EXPECT_EQ(DeleteDC(dc), TRUE);
  // The block is still in quarantine here, so this call reaches a record that is present but no
  // longer a DC, and must refuse it.
  EXPECT_EQ(DeleteDC(dc), FALSE);
  // The saved states go at once, the record once the quarantine has passed.
  EXPECT_EQ(HostGetHeapCounts().frees - freesBefore, 3u);
  EXPECT_EQ(HostLiveBlocks(heap), liveBefore - 3);
  OutlastQuarantine();
  EXPECT_EQ(HostHeapOfAddress(dc), nullptr);
  // No heap call was rejected, so neither the chain nor the record was handed back twice.
  EXPECT_EQ(HostGetHeapCounts().rejectedCalls, 0u);
  EXPECT_EQ(HostHeapOfBlock(brush), heap);
}

}  // namespace
