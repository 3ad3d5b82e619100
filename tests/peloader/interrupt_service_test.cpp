// The software interrupts of a loaded image, served from the host
// platform's DPMI, low memory and mouse driver simulation.
#include <gtest/gtest.h>

#include "platform/host/host_control.h"
#include "tests/peloader/probe_image.h"
#include "tools/peloader/interrupt_service.h"

namespace {

// Register values as they stand after the interrupt; carry is 1 where the DPMI call failed.
struct Registers {
  uint32_t eax, ebx, ecx, edx;
  uint32_t carry;
};

class InterruptService : public LoadedProbeTest {
 protected:
  // The service has to be installed before a test makes the probe execute INT 31h or INT 33h.
  void SetUp() override {
    LoadedProbeTest::SetUp();
    InstallInterruptService();
  }

  // ProbeDpmi loads the registers from regs and stores them back there, so the address must fit a
  // 32-bit argument. ECX and EDX start with marker values that no test here passes on purpose.
  Registers Dpmi(uint32_t eax, uint32_t ebx = 0) {
    uint32_t regs[4] = {eax, ebx, 0xCCCC, 0xDDDD};
    const uint32_t carry = CallProbe(*image_, "ProbeDpmi", {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(regs))});
    return {regs[0], regs[1], regs[2], regs[3], carry};
  }

  // The probe loads the selector into ES and reads one byte, so an offset beyond the segment's
  // limit faults instead of returning a value.
  uint8_t ReadThrough(uint16_t selector, uint32_t offset) {
    return static_cast<uint8_t>(CallProbe(*image_, "ProbeReadThrough", {selector, offset}));
  }
};

TEST_F(InterruptService, VirtualInterruptStateRoundTrips) {
  HostResetDpmiCounts();
  const Registers disabled = Dpmi(0x0900);
  EXPECT_EQ(disabled.eax & 0xFFFF, 0x0901u);  // AL = 1: they were enabled
  EXPECT_EQ(disabled.carry, 0u);
  EXPECT_FALSE(HostVirtualInterruptsEnabled());
  const Registers again = Dpmi(0x0900);
  EXPECT_EQ(again.eax & 0xFFFF, 0x0900u);  // AL = 0: already disabled
  // The first call returned AX = 0x0901, which is itself the function that enables interrupts, so
  // handing it back restores the earlier state. AL comes back 0 because they were disabled until
  // this call.
  const Registers enabled = Dpmi(disabled.eax);
  EXPECT_EQ(enabled.eax & 0xFFFF, 0x0900u);
  EXPECT_TRUE(HostVirtualInterruptsEnabled());
  EXPECT_EQ(HostGetDpmiCounts().disableCalls, 2u);
  EXPECT_EQ(HostGetDpmiCounts().enableCalls, 1u);
  EXPECT_EQ(GetInterruptServiceCounts().dpmiCalls, 3u);
}

TEST_F(InterruptService, VectorOfTheCharacterTableFollowsTheCellHeight) {
  for (uint8_t height : {8, 14, 16}) {
    HostSetCharHeight(height);
    const Registers vector = Dpmi(0x0200, 0x43);
    EXPECT_EQ(vector.carry, 0u);
    // The vector is a real-mode address in CX:DX, so segment times 16 plus offset gives the linear
    // address: 0xC000:0x1234 would be 0xC1234.
    EXPECT_EQ((vector.ecx & 0xFFFF) * 16 + (vector.edx & 0xFFFF), HostCharTableAddress(height)) << int(height);
  }
  EXPECT_EQ(HostGetDpmiCounts().vectorCalls, 3u);
}

TEST_F(InterruptService, SegmentSelectorsReadTheSimulatedLowMemory) {
  HostSetCharHeight(14);
  const Registers zero = Dpmi(0x0002, 0x0000);
  ASSERT_EQ(zero.carry, 0u);
  EXPECT_EQ(Dpmi(0x0002, 0x0000).eax & 0xFFFF, zero.eax & 0xFFFF);  // the same selector again
  // The selector for segment 0 has base 0, so the offset is the linear address, and the height set
  // above is read back from 0x485.
  EXPECT_EQ(ReadThrough(zero.eax & 0xFFFF, 0x485), 14);

  uint8_t* memory = HostLowMemory();
  memory[0xC1234] = 0x5A;
  memory[0xFFFFF] = 0xA5;
  const Registers video = Dpmi(0x0002, 0xC000);
  ASSERT_EQ(video.carry, 0u);
  EXPECT_NE(video.eax & 0xFFFF, zero.eax & 0xFFFF);
  EXPECT_EQ(ReadThrough(video.eax & 0xFFFF, 0x1234), 0x5A);
  // The last segment is cut short where the megabyte ends.
  const uint16_t last = SelectorForSegment(0xFFFF);
  ASSERT_NE(last, 0);
  // Segment 0xFFFF starts at 0xFFFF0, so offset 15 is 0xFFFFF, the last byte of the megabyte, and
  // offset 16 must fault.
  EXPECT_EQ(ReadThrough(last, 15), 0xA5);
  EXPECT_DEATH(ReadThrough(last, 16), "");
}

// AX carries the DPMI error code 0x8001 for an unsupported function, and EBX must come back as it
// was passed in.
TEST_F(InterruptService, UnknownFunctionsFailWithCarry) {
  const Registers result = Dpmi(0x0501, 0x1234);
  EXPECT_EQ(result.carry, 1u);
  EXPECT_EQ(result.eax & 0xFFFF, 0x8001u);
  EXPECT_EQ(result.ebx, 0x1234u);
  EXPECT_EQ(GetInterruptServiceCounts().unsupportedCalls, 1u);
}

// Function 2 hides the cursor and 1 shows it. Visibility is a running count, so hiding takes it
// from 0 to -1 and showing brings it back to 0.
TEST_F(InterruptService, MouseCallsReachTheMouseDriver) {
  HostResetMouse();
  CallProbe(*image_, "ProbeMouse", {2});
  EXPECT_EQ(HostGetMouseState().visibility, -1);
  CallProbe(*image_, "ProbeMouse", {1});
  const HostMouseState state = HostGetMouseState();
  EXPECT_EQ(state.hideCalls, 1u);
  EXPECT_EQ(state.showCalls, 1u);
  EXPECT_EQ(state.visibility, 0);
  EXPECT_EQ(GetInterruptServiceCounts().mouseCalls, 2u);
}

// ProbeFault writes through a null pointer, which is no interrupt instruction, so the installed
// service must not swallow it.
TEST_F(InterruptService, OtherFaultsStillEndTheProcess) {
  EXPECT_DEATH(CallProbe(*image_, "ProbeFault", {}), "");
}

}  // namespace
