// A program that runs against the libgdi32.so stand-in stops at start, with
// the reason, when the DLL it is given is not a GDI32.DLL it can run.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/peloader/probe_image.h"
#include "tests/support/command.h"
#include "tests/support/temporary_file.h"

namespace {

// Lists this program's tests with the stand-in first in the library path.
CommandRun RunAgainstShim(const std::string& dll) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  self[length > 0 ? length : 0] = '\0';
  return RunCommand("LD_LIBRARY_PATH='" SHIM_DIR "' FLATGDI_DLL='" + dll + "' '" + self +
                    "' --gtest_list_tests 2>&1");
}

class ShimRefusal : public ProbeTest<> {};

TEST_F(ShimRefusal, MalformedDllStopsTheProgramWithTheReason) {
  file_.Write<uint16_t>(file_.fileHeader, 0x8664);
  const TempFile temporary(file_.bytes);
  const CommandRun outcome = RunAgainstShim(temporary.path());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find("libgdi32.so (GDI32.DLL shim): " + std::string(temporary.path()) +
                                ": foreign machine type 0x8664, not i386"),
            std::string::npos)
      << outcome.output;
}

TEST_F(ShimRefusal, AnotherModuleIsNotTakenForGdi32) {
  const CommandRun outcome = RunAgainstShim(ProbeDllPath());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find("its export directory names probe.dll, not GDI32.DLL"), std::string::npos)
      << outcome.output;
}

TEST_F(ShimRefusal, MissingDllIsNamed) {
  const CommandRun outcome = RunAgainstShim("");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find("FLATGDI_DLL does not name the DLL to run"), std::string::npos) << outcome.output;
}

}  // namespace
