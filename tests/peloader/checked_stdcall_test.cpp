// Calls that break the standard calling convention end the process with a
// message naming the function.
#include <gtest/gtest.h>

#include "tests/peloader/probe_image.h"

namespace {

class CheckedStdcall : public LoadedProbeTest {};

// ProbeAdd takes signed ints, so 0xFFFFFFFF arrives as -1 and -1 + 2 gives 1.
TEST_F(CheckedStdcall, BalancedCallsReturnTheirResult) {
  EXPECT_EQ(CallProbe(*image_, "ProbeAdd", {0xFFFFFFFF, 2}), 1u);
}

// CallProbe declares four bytes for each argument passed. ProbePopsNothing leaves its 8 bytes to
// the caller, while ProbeAdd pops a fixed 8, so a third argument raises the declared size to 12
// and breaks the balance.
TEST_F(CheckedStdcall, WrongPopIsReportedWithItsSize) {
  EXPECT_DEATH(CallProbe(*image_, "ProbePopsNothing", {1, 2}),
               "ProbePopsNothing popped 0 bytes of arguments, but its declaration pushes 8");
  EXPECT_DEATH(CallProbe(*image_, "ProbeAdd", {1, 2, 3}),
               "ProbeAdd popped 8 bytes of arguments, but its declaration pushes 12");
}

TEST_F(CheckedStdcall, LostCalleeSavedRegisterIsReported) {
  EXPECT_DEATH(CallProbe(*image_, "ProbeLosesEsi", {}), "ProbeLosesEsi did not preserve ESI");
}

TEST_F(CheckedStdcall, MissingExportIsReported) {
  EXPECT_DEATH(CallProbe(*image_, "ProbeAbsent", {}), "ProbeAbsent is not exported by the loaded image");
}

}  // namespace
