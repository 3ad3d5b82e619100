// The simulated DPMI host, real-mode memory with the video BIOS character
// tables, and the mouse driver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/dpmi.h"
#include "platform/host/host_control.h"

namespace {

// Checks three parts of the simulated machine: the virtual interrupt state, low memory together
// with interrupt vector 43h, and the mouse driver. The tests act through the platform calls and
// then look at the outcome through the Host functions. That state outlives a single call, so the
// tests reset the counts or the mouse, or set the character height, before they rely on it.
TEST(VirtualInterrupts, DisableReportsThePreviousStateAndRestoreKeepsIt) {
  HostResetDpmiCounts();
  const uint16_t outer = DpmiGetAndDisableVirtualInterrupts();
  EXPECT_EQ(outer, 0x0901);
  const uint16_t inner = DpmiGetAndDisableVirtualInterrupts();
  EXPECT_EQ(inner, 0x0900);
  // The inner value says "already disabled", so restoring it must not enable anything. It still
  // counts as a disable call: two disables and this restore make 3, and the outer restore is the
  // only enable.
  DpmiRestoreVirtualInterrupts(inner);
  EXPECT_FALSE(HostVirtualInterruptsEnabled());
  DpmiRestoreVirtualInterrupts(outer);
  EXPECT_TRUE(HostVirtualInterruptsEnabled());
  EXPECT_EQ(HostGetDpmiCounts().disableCalls, 3u);
  EXPECT_EQ(HostGetDpmiCounts().enableCalls, 1u);
}

// While one thread has them disabled, another thread's disable waits.
TEST(VirtualInterrupts, KeepOtherThreadsOutWhileDisabled) {
  const uint16_t saved = DpmiGetAndDisableVirtualInterrupts();
  std::atomic<bool> entered{false};
  std::thread other([&] {
    const uint16_t otherSaved = DpmiGetAndDisableVirtualInterrupts();
    entered = true;
    DpmiRestoreVirtualInterrupts(otherSaved);
  });
  // Gives the other thread time to reach its disable call. If it starts late the check below still
  // passes, so a slow machine cannot make this test fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(entered.load());
  DpmiRestoreVirtualInterrupts(saved);
  other.join();
  EXPECT_TRUE(entered.load());
  EXPECT_TRUE(HostVirtualInterruptsEnabled());
}

// Rows of a glyph that have at least one pixel set.
int InkedRows(uint32_t table, uint8_t height, uint8_t character) {
  uint8_t rows[16] = {};
  // Glyphs lie one after another with one byte per row: 'A' (65) in the 14-row table starts at
  // byte 910. The height must not exceed the 16 bytes of rows.
  ReadLowMemory(table + character * height, rows, height);
  int inked = 0;
  for (int i = 0; i < height; ++i) inked += rows[i] != 0;
  return inked;
}

class CharacterTables : public ::testing::TestWithParam<uint8_t> {};

TEST_P(CharacterTables, VectorFollowsTheCharacterHeight) {
  ASSERT_TRUE(HostCharTablesLoaded()) << "the console fonts of package console-data are missing";
  const uint8_t height = GetParam();
  HostSetCharHeight(height);
  uint8_t byte = 0;
  ReadLowMemory(kHostCharHeightAddress, &byte, 1);
  EXPECT_EQ(byte, height);
  uint16_t segment = 0;
  uint16_t offset = 0;
  DpmiGetRealModeVector(0x43, &segment, &offset);
  const uint32_t table = segment * 16u + offset;
  EXPECT_EQ(table, HostCharTableAddress(height));
  EXPECT_EQ(InkedRows(table, height, ' '), 0);
  EXPECT_GE(InkedRows(table, height, 'A'), height / 2);
  EXPECT_GE(InkedRows(table, height, '~'), 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterTables, ::testing::Values(8, 14, 16));

TEST(CharacterTables, OddHeightSetsOnlyTheByte) {
  HostSetCharHeight(14);
  HostSetCharHeight(10);
  EXPECT_EQ(HostLowMemory()[kHostCharHeightAddress], 10);
  uint16_t segment = 0;
  uint16_t offset = 0;
  DpmiGetRealModeVector(0x43, &segment, &offset);
  // There is no table for height 10, so the vector must still point at the 14-row one.
  EXPECT_EQ(segment * 16u + offset, HostCharTableAddress(14));
}

TEST(LowMemory, ReadsPastOneMegabyteAsZeros) {
  HostLowMemory()[kHostLowMemorySize - 1] = 0x5A;
  uint8_t bytes[4] = {1, 1, 1, 1};
  ReadLowMemory(kHostLowMemorySize - 1, bytes, 4);
  EXPECT_EQ(bytes[0], 0x5A);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[3], 0);
  // The last two of these four addresses wrap past 32 bits to 0 and 1. They must read as zeros
  // too, not as the start of low memory.
  ReadLowMemory(0xFFFFFFFEu, bytes, 4);
  EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
}

TEST(MouseDriver, ShowRaisesVisibilityNoFurtherThanVisible) {
  HostResetMouse();
  CallMouseDriver(1);
  EXPECT_EQ(HostGetMouseState().visibility, 0);
  CallMouseDriver(2);
  CallMouseDriver(2);
  // Hides nest: two of them take the visibility from 0 to -2, and the one show that follows brings
  // it back only to -1.
  EXPECT_EQ(HostGetMouseState().visibility, -2);
  CallMouseDriver(1);
  CallMouseDriver(3);
  const HostMouseState state = HostGetMouseState();
  EXPECT_EQ(state.visibility, -1);
  EXPECT_EQ(state.showCalls, 2u);
  EXPECT_EQ(state.hideCalls, 2u);
  EXPECT_EQ(state.otherCalls, 1u);
}

}  // namespace
