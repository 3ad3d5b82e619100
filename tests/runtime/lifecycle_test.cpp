// The entry routine's attach count, the private heap's life, and the
// cleanup list run at the last detach. The loader attached the library once
// before each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "dc/records/brush_object.h"
#include "exports/gdi32.h"
#include "platform/dpmi.h"
#include "platform/host/host_control.h"
#include "platform/kernel32.h"
#include "tests/support/display_fixture.h"
#include "tests/support/module_attach.h"

namespace {

constexpr char kFontFile[] = "/usr/share/angband/xtra/font/8x13x.fon";

class Lifecycle : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    HostResetHeapControl();
  }
};

// The blocks a call left allocated, from the trace taken around it.
std::set<const void*> BlocksLeftBy(const std::vector<HostTraceEntry>& trace) {
  std::set<const void*> blocks;
  for (const HostTraceEntry& entry : trace) {
    if (entry.call == HostCall::kHeapAlloc) blocks.insert(entry.subject);
    if (entry.call == HostCall::kHeapFree) blocks.erase(entry.subject);
  }
  return blocks;
}

size_t PositionOf(const std::vector<HostTraceEntry>& trace, HostCall call) {
  auto found = std::find_if(trace.begin(), trace.end(), [&](const HostTraceEntry& e) { return e.call == call; });
  return static_cast<size_t>(found - trace.begin());
}

// Positions in the trace where the given blocks were freed.
std::vector<size_t> FreePositions(const std::vector<HostTraceEntry>& trace, const std::set<const void*>& blocks) {
  std::vector<size_t> positions;
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].call == HostCall::kHeapFree && blocks.count(trace[i].subject) != 0) positions.push_back(i);
  }
  return positions;
}

std::set<const void*> LoadFontResources() {
  HostStartTrace();
  EXPECT_GT(AddFontResourceA(kFontFile), 0);
  return BlocksLeftBy(HostStopTrace());
}

TEST_F(Lifecycle, LoadingAttachesOnceAndCreatesNothing) {
  EXPECT_EQ(HostGetModuleCounts().disableThreadLibraryCalls, 1u);
  DetachModule();
  const HostHeapCounts counts = HostGetHeapCounts();
  EXPECT_EQ(counts.heapsCreated, 0u);
  EXPECT_EQ(counts.heapDestroyCalls, 0u);
  EXPECT_EQ(HostGetModuleCounts().freeLibraryCalls, 0u);
}

TEST_F(Lifecycle, SecondAttachKeepsEverythingUntilTheSecondDetach) {
  AttachModule();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  DetachModule();
  EXPECT_EQ(HostGetHeapCounts().heapsDestroyed, 0u);
  EXPECT_NE(HostHeapOfBlock(brush), nullptr);
  DetachModule();
  EXPECT_EQ(HostGetHeapCounts().heapsDestroyed, 1u);
  EXPECT_EQ(HostLiveHeaps(), 0u);
  EXPECT_EQ(HostHeapOfBlock(brush), nullptr);
}

// The last detach takes every record with the private heap: a later attach
// describes the screen afresh, makes a new default bitmap and binds the
// display library again, instead of handing out or freeing the old records.
TEST_F(Lifecycle, AttachAfterTheLastDetachStartsAfresh) {
  SetDisplayMode(16, 32, 24);
  HDC before = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(CreateCompatibleDC(before), nullptr);
  DetachModule();
  const uint32_t loadsBefore = HostGetModuleCounts().loadLibraryCalls;
  AttachModule();
  EXPECT_GT(AddFontResourceA(kFontFile), 0);
  SetDisplayMode(16, 32, 24);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(HostGetModuleCounts().loadLibraryCalls, loadsBefore + 1);
  EXPECT_EQ(GetDeviceCaps(screen, 8 /* HORZRES */), 32);
  EXPECT_EQ(GetDeviceCaps(screen, 12 /* BITSPIXEL */), 16);
  HDC memory = CreateCompatibleDC(screen);
  ASSERT_NE(memory, nullptr);
  BITMAP described{};
  EXPECT_EQ(GetObjectA(GetCurrentObject(memory, OBJ_BITMAP), sizeof(described), &described),
            int(sizeof(described)));
  EXPECT_EQ(described.bmWidth, 1);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteDC(screen));
  HFONT font = CreateFontA(13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  ASSERT_NE(font, nullptr);
  TEXTMETRICA metrics{};
  HDC text = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  SelectObject(text, font);
  EXPECT_TRUE(GetTextMetricsA(text, &metrics));
  EXPECT_EQ(metrics.tmHeight, 13);
}

// Detaching from 0 leaves the count at -1: the next attach brings it to 0
// without releasing, and only a further attach and detach release.
TEST_F(Lifecycle, DetachWithoutAttachReleasesNothing) {
  DetachModule();
  DetachModule();
  AttachModule();
  ASSERT_NE(CreateSolidBrush(RGB(1, 2, 3)), nullptr);
  DetachModule();
  EXPECT_EQ(HostGetHeapCounts().heapDestroyCalls, 0u);
  AttachModule();
  AttachModule();
  DetachModule();
  EXPECT_EQ(HostGetHeapCounts().heapsDestroyed, 1u);
}

TEST_F(Lifecycle, FreeingBeforeAnyAllocationFailsAndCreatesNoHeap) {
  uint32_t record[16] = {kTagBrush};
  EXPECT_EQ(DeleteObject(record), FALSE);
  EXPECT_EQ(HostGetHeapCounts().heapsCreated, 0u);
  EXPECT_EQ(HostGetHeapCounts().rejectedCalls, 0u);
}

TEST_F(Lifecycle, FailedHeapCreateFallsBackToTheProcessHeapForGood) {
  HostFailHeapCreate(true);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(HostHeapOfBlock(brush), GetProcessHeap());
  DetachModule();
  EXPECT_EQ(HostGetHeapCounts().heapDestroyCalls, 0u);
  EXPECT_TRUE(HostHeapExists(GetProcessHeap()));
}

// Fonts registered before the display library are released after it, and
// the other way round; a second last detach finds the list empty.
class CleanupOrder : public Lifecycle, public ::testing::WithParamInterface<bool> {};

TEST_P(CleanupOrder, CallbacksRunNewestFirstAndOnce) {
  const bool fontsFirst = GetParam();
  std::set<const void*> fontBlocks;
  if (fontsFirst) fontBlocks = LoadFontResources();
  ASSERT_NE(CreateDCA("DISPLAY", nullptr, nullptr, nullptr), nullptr);
  if (!fontsFirst) fontBlocks = LoadFontResources();
  ASSERT_FALSE(fontBlocks.empty());

  HostStartTrace();
  DetachModule();
  const std::vector<HostTraceEntry> trace = HostStopTrace();
  const size_t release = PositionOf(trace, HostCall::kFreeLibrary);
  const size_t destroy = PositionOf(trace, HostCall::kHeapDestroy);
  ASSERT_LT(release, destroy);
  const std::vector<size_t> fontFrees = FreePositions(trace, fontBlocks);
  ASSERT_FALSE(fontFrees.empty());
  for (size_t position : fontFrees) {
    EXPECT_LT(position, destroy);
    EXPECT_EQ(position > release, fontsFirst) << "font block freed at " << position << ", library at " << release;
  }

  AttachModule();
  HostStartTrace();
  DetachModule();
  EXPECT_TRUE(HostStopTrace().empty());
  EXPECT_EQ(HostGetModuleCounts().freeLibraryCalls, 1u);
}

INSTANTIATE_TEST_SUITE_P(RegistrationOrder, CleanupOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "FontsFirst" : "DisplayFirst";
                         });

TEST_F(Lifecycle, RegistrationRestoresEnabledVirtualInterrupts) {
  HostResetDpmiCounts();
  LoadFontResources();
  EXPECT_TRUE(HostVirtualInterruptsEnabled());
  const HostDpmiCounts counts = HostGetDpmiCounts();
  EXPECT_EQ(counts.disableCalls, 1u);
  EXPECT_EQ(counts.enableCalls, 1u);
}

TEST_F(Lifecycle, RegistrationLeavesDisabledVirtualInterruptsDisabled) {
  const uint16_t saved = DpmiGetAndDisableVirtualInterrupts();
  HostResetDpmiCounts();
  LoadFontResources();
  EXPECT_FALSE(HostVirtualInterruptsEnabled());
  EXPECT_EQ(HostGetDpmiCounts().enableCalls, 0u);
  DpmiRestoreVirtualInterrupts(saved);
  EXPECT_TRUE(HostVirtualInterruptsEnabled());
}

}  // namespace
