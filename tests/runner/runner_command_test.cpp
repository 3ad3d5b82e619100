// flatgdi-run as a user runs it: ordinary MinGW-w64 programs and a DLL,
// their output, exit statuses and screens, and every way a run is refused.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "examples/showcase/png_image.h"
#include "include/flatgdi/gdi32.h"
#include "tests/support/command.h"

namespace {

const std::string kRunner = FLATGDI_BINARY_DIR "/bin/flatgdi-run";

#ifdef RUNNER_FIXTURES
const std::string kFixtures = RUNNER_FIXTURES;
#else
// Empty when the build made no fixtures; SetUp then skips each RunnerTest.
const std::string kFixtures;
#endif

// Runs built modules against FLATGDI_DLL's GDI32.DLL; skipped without them.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dll = std::getenv("FLATGDI_DLL");
    if (dll == nullptr || *dll == '\0') GTEST_SKIP() << "FLATGDI_DLL does not name a built GDI32.DLL";
    if (kFixtures.empty()) GTEST_SKIP() << "no MinGW-w64 to build the test programs";
    char resolved[PATH_MAX];
    // The runner's first line names the DLL by its path, and FirstLine compares that text exactly,
    // so a relative path or a symbolic link in FLATGDI_DLL is resolved before use.
    ASSERT_NE(realpath(dll, resolved), nullptr) << dll;
    dll_ = resolved;
  }

  std::string Fixture(const std::string& name) const { return kFixtures + "/" + name; }

  // The runner with these options and arguments, its standard output
  // (or, with errors, its standard error) captured.
  CommandRun Run(const std::string& arguments, bool errors = false) const {
    // SDL's "dummy" driver stands in for a display ("offscreen" probes EGL,
    // whose libraries leave leaks that the sanitizer build would report).
    const std::string command = "TZ=UTC SDL_VIDEODRIVER=dummy '" + kRunner + "' " + arguments +
                                (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    // The shell applies redirections from left to right: "2>&1 >/dev/null" first points standard
    // error at the captured pipe and then discards standard output. The other order would discard
    // both. TZ=UTC keeps the probe's ctime line the same on every machine.
    return RunCommand(command);
  }

  // The arguments reach the shell as they stand, so a caller quotes any that hold spaces or
  // special characters.
  CommandRun RunProbe(const std::string& arguments, bool errors = false) const {
    return Run("--dll '" + dll_ + "' " + Fixture("console_probe.exe") + " " + arguments, errors);
  }

  std::string FirstLine() const { return "flatgdi-run: GDI32 is GDI32.DLL (" + dll_ + ")\n"; }

  std::string dll_;
};

// One run of the console probe. Its arguments carry their own shell quoting, and its output is
// standard output alone, so a message on standard error does not show here.
struct ProbeCase {
  const char* arguments;
  int status;
  const char* output;  // after the runner's first line
};

// The argument count includes the program: 4 for three arguments. The rebuilt command line quotes
// an argument with a space and puts a backslash before an inner quote, but leaves a lone backslash
// single. In the time case, 1002678400 is 1000000000 plus 31 days of 86400 seconds, 2678400, which
// %g style output shows as 2.6784e+06.
const ProbeCase kProbeCases[] = {
    {"args one 'two three' 'qu\"o\\te'", 0,
     "4 [one] [two three] [qu\"o\\te]\ncommand line after the program: args one \"two three\" \"qu\\\"o\\te\"\n"},
    {"return 7", 7, ""},
    {"exit-process 9", 9, "before\n"},
    {"exit 5", 5, "second handler\nfirst handler\n"},
    {"abort", 3, ""},
    {"errors", 0, "fopen failed, errno 2: No such file or directory\nstrtol 2147483647, errno 34\n"},
    {"format", 0,
     "[-12345678901] [w\xE9\x80?] [00001234] [ 3.14] [7   ] [ok] [%] [1] [w\xE9\x80?] [ab] [0BEEF]\n"
     "%n refused: -1\n"},
    {"signal", 0, "caught 2\nSIGSEGV refused: 1\n"},
    {"code-pages", 0,
     "ANSI: 2 characters, U+20AC U+00E9\nUTF-8: 5 characters, back 10 bytes, same 1\n"
     "malformed: 0, error 1113\nunmappable: 1, '?', lossy 1\n"},
    {"memory", 0, "code: protect 0x20\nread-only data: protect 0x2, made writable 1, was 0x2, now 6\n"},
    {"classes", 0, "isalpha a 1, isdigit 7 1, isspace tab 1, isupper a 0, toupper Q\n"},
    {"time", 0,
     "gmtime: 2001-09-09 01:46:40 Sun 252, day of week 0\n"
     "a month on: 1002678400, the 10 of month 10, 2.6784e+06 seconds\n"
     "ctime: Sun Sep  9 01:46:40 2001\n"
     "clock ticks from 0: 1, now after 2001: 1\n"},
};

TEST_F(RunnerTest, RunsAnOrdinaryConsoleProgram) {
  for (const ProbeCase& probe : kProbeCases) {
    SCOPED_TRACE(probe.arguments);
    const CommandRun run = RunProbe(probe.arguments);
    EXPECT_EQ(run.status, probe.status);
    EXPECT_EQ(run.output, FirstLine() + probe.output);
  }
}

TEST_F(RunnerTest, GivesAUnicodeProgramItsArgumentsInUtf16) {
  // The shell passes UTF-8: C3 A9 is U+00E9 and E2 82 AC is U+20AC. The euro sign must stay the
  // last character, because wide_main tests the end of its command line for 0x20AC.
  const CommandRun run = Run("--dll '" + dll_ + "' " + Fixture("wide_main.exe") + " a '\xC3\xA9\xE2\x82\xAC'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, FirstLine() + "3 arguments; U+0061 U+00E9 U+20AC; the wide command line ends in them: 1\n");
}

TEST_F(RunnerTest, StreamsReachFilesAndTheStandardOutputsInOrder) {
  // The process id keeps test processes that run at the same time from sharing a file.
  const std::string path = testing::TempDir() + "runner-streams-" + std::to_string(getpid()) + ".txt";
  const CommandRun run = RunProbe("streams " + path);
  EXPECT_EQ(run.status, 0);
  // Text from stdio and from WriteFile must come out in the order the program wrote it, although
  // they take different routes. The 18 is the length of "through WriteFile" with its newline.
  EXPECT_EQ(run.output, FirstLine() +
                            "read line 1\nread line 2\nread line 3\nend of file 1\n!\nthrough WriteFile\nwrote 18\n");
  EXPECT_EQ(ReadTextFile(path), "line 1\nline 2\nline 3\n");
  std::remove(path.c_str());
  // Run captures one stream at a time, so standard error takes a second run.
  EXPECT_EQ(RunProbe("streams " + path, true).output, "to stderr\n");
}

TEST_F(RunnerTest, SaysWhatItRefusesOnStandardError) {
  EXPECT_EQ(RunProbe("abort", true).output, "\nabnormal program termination\n");
  EXPECT_EQ(RunProbe("format", true).output, "flatgdi-run: a printf format of the program holds %n, which is refused\n");
}

// The program names its modules through either GDI library.
TEST_F(RunnerTest, ModulesAreTheProgramGdiAndTheSuppliedOnes) {
  // The same facts are expected from both libraries, so they are built once. The short buffer of 4
  // holds three characters of the program's path and the terminator, hence substr(0, 3).
  const std::string program = Fixture("console_probe.exe");
  const std::string facts =
      "own handle is the image base: 1\nGDI32 TextOutA found: 1\nGDI32 NoSuchCall: 0, error 127\n"
      "user32 loaded: 0, error 126\nshort file name buffer: 4, \"" +
      program.substr(0, 3) + "\", error 122\n";
  EXPECT_EQ(RunProbe("modules").output, FirstLine() + facts);
  // With --host-library the first line names the shared library instead of the DLL, so FirstLine
  // does not fit here.
  const CommandRun host = Run("--host-library " + program + " modules");
  const std::string soname = "libgdi32.so." + std::to_string(FLATGDI_VERSION_MAJOR);
  EXPECT_EQ(host.output, "flatgdi-run: GDI32 is " + soname + " (" FLATGDI_BINARY_DIR "/bin/" + soname + ")\n" + facts);
}

// Pixels are three bytes each, row after row without padding: in a picture 32 wide, (15, 15)
// starts at (15 * 32 + 15) * 3 = 1485. All three bytes must equal value, so this matches greys,
// black and white only. The caller keeps x and y inside the picture.
bool PixelIs(const RgbImage& image, int x, int y, int value) {
  const size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
  return image.rgb[i] == value && image.rgb[i + 1] == value && image.rgb[i + 2] == value;
}

TEST_F(RunnerTest, CallsAnExportOfADllBetweenAttachAndDetach) {
  const std::string png = testing::TempDir() + "runner-dll-" + std::to_string(getpid()) + ".png";
  const std::string dll = Fixture("probe_module.dll");
  const CommandRun run = Run("--dll '" + dll_ + "' --mode 32x24x8 --png " + png + " --call DrawSquare " + dll);
  EXPECT_EQ(run.status, 0);
  // DrawSquare prints nothing itself, so the two DllMain lines stand next to each other; the
  // picture shows that the call took place.
  EXPECT_EQ(run.output, FirstLine() + "probe_module: attach\nprobe_module: detach\n");
  RgbImage screen;
  ASSERT_TRUE(ReadPng(png, screen));
  // An assertion, as PixelIs computes its offsets from the width.
  ASSERT_EQ(screen.width, 32);
  EXPECT_TRUE(PixelIs(screen, 15, 15, 255)) << "inside the square";
  EXPECT_TRUE(PixelIs(screen, 5, 5, 0)) << "outside it";
  std::remove(png.c_str());

  // A FALSE answer from the export turns into exit status 1 and a message. The DLL's attach and
  // detach lines go to standard output and are discarded here.
  const CommandRun zero = Run("--dll '" + dll_ + "' --call AnswerZero " + dll, true);
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.output, "flatgdi-run: AnswerZero answered 0\n");
}

// The viewer runs the module on a thread of its own, with its own thread
// block.
TEST_F(RunnerTest, RunsTheModuleUnderTheViewerAsWithout) {
  const std::string png[2] = {testing::TempDir() + "runner-plain-" + std::to_string(getpid()) + ".png",
                              testing::TempDir() + "runner-viewed-" + std::to_string(getpid()) + ".png"};
  const std::string program = Fixture("probe_module.dll");
  const std::string common = "--dll '" + dll_ + "' --mode 32x24x16 --call DrawSquare --png ";
  EXPECT_EQ(Run(common + png[0] + " " + program).status, 0);
  // Standard error is captured to recognize a build without the viewer by its message. That check
  // comes before the one on the status, so such a build skips the test instead of failing it.
  const CommandRun viewed = Run("--view --hold 0 " + common + png[1] + " " + program, true);
  if (viewed.output.find("this build has no live viewer") != std::string::npos) GTEST_SKIP() << "built without SDL2";
  EXPECT_EQ(viewed.status, 0) << viewed.output;
  // The two PNG files must agree byte for byte, not just in their pixels.
  EXPECT_EQ(ReadTextFile(png[0]), ReadTextFile(png[1]));
  for (const std::string& path : png) std::remove(path.c_str());
}

// A command line the runner must turn down. The arguments are a std::string because they are put
// together from dll_ and the fixture paths at run time.
struct Refusal {
  const char* what;
  std::string arguments;
  int status;
  std::string message;  // a part of standard error
};

TEST_F(RunnerTest, RefusesWithTheReason) {
  const std::string dll = "--dll '" + dll_ + "' ";
  const std::string program = Fixture("console_probe.exe");
  // Status 2 is for a mistake in the command line itself, and those cases need no usable GDI
  // library; status 1 is for a well-formed command that fails later, in loading, resolving,
  // calling, setting the mode or writing the picture. The case without a DLL beside the runner
  // leaves out --dll on purpose, to reach the default path.
  const Refusal kRefusals[] = {
      {"no module", "", 2, "flatgdi-run: no module to run\nTry 'flatgdi-run --help'.\n"},
      {"two numbers", "--mode 640x480 " + program, 2, "--mode 640x480: not WIDTHxHEIGHTxBPP"},
      {"a depth it lacks", "--mode 640x480x12 " + program, 2, "with BPP 8, 15, 16, 24 or 32"},
      {"scale", "--scale 9 " + program, 2, "--scale 9: not a whole number from 1 to 8"},
      {"hold", "--hold soon " + program, 2, "--hold soon: not a number of milliseconds"},
      {"unknown option", "--bogus " + program, 2, "unknown option --bogus"},
      {"missing value", "--png", 2, "--png needs a value"},
      {"value of a flag", "--view=yes " + program, 2, "--view takes no value"},
      {"two libraries", "--dll x --host-library " + program, 2, "name two GDI libraries"},
      {"missing module", dll + "/nonexistent/prog.exe", 1,
       "/nonexistent/prog.exe: cannot be read: No such file or directory"},
      {"not a PE image", dll + FLATGDI_SOURCE_DIR "/tests/runner/console_probe.c", 1, "not a PE image (no MZ header)"},
      {"KERNEL32 function not supplied", dll + Fixture("unsupplied_import.exe"), 1,
       "cannot resolve import KERNEL32.dll!CreateFileA\nflatgdi-run: a module may import what GDI32 exports and "
       "the KERNEL32.DLL and msvcrt.dll functions listed in docs/win32.md\n"},
      {"GDI call not exported", dll + Fixture("missing_gdi_export.exe"), 1, "cannot resolve import GDI32.dll!GetBkMode"},
      {"--call of a program", dll + "--call DrawSquare " + program, 1, "is a program; --call is for a DLL"},
      {"--call of a missing export", dll + "--call Missing " + Fixture("probe_module.dll"), 1,
       "probe_module.dll does not export Missing"},
      {"missing DLL", "--dll /nonexistent/GDI32.DLL " + program, 1, "/nonexistent/GDI32.DLL: No such file or directory"},
      {"DLL that is not GDI32", "--dll " FLATGDI_BINARY_DIR "/tests/peloader/probe.dll " + program, 1,
       "its export directory names probe.dll, not GDI32.DLL"},
      {"no DLL beside the runner", program, 1,
       FLATGDI_BINARY_DIR "/bin/GDI32.DLL: No such file or directory (install the GDI32.DLL build into this prefix"},
      {"mode too large to make", dll + "--mode 65535x65535x32 " + program, 1,
       "flatgdi-run: cannot set the 65535 x 65535 x 32 mode\n"},
      {"picture that cannot be written", dll + "--png /nonexistent/screen.png " + program + " return 0", 1,
       "/nonexistent/screen.png: No such file or directory\nflatgdi-run: cannot write the screen to "
       "/nonexistent/screen.png\n"},
  };
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.what);
    const CommandRun run = Run(refusal.arguments, true);
    EXPECT_EQ(run.status, refusal.status);
    // Only a part is compared, since other text may surround the message; a failure prints the
    // whole output.
    EXPECT_NE(run.output.find(refusal.message), std::string::npos) << run.output;
  }
}

// A plain TEST, not a RunnerTest: help needs neither a DLL nor fixtures, so this runs where the
// others are skipped.
TEST(RunnerUsage, HelpPrintsUsageAndSucceeds) {
  const CommandRun run = RunCommand("'" + kRunner + "' --help");
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 can match only at the very start, so a result of 0 means the output
  // begins with the usage line.
  EXPECT_EQ(run.output.rfind("Usage: flatgdi-run [OPTIONS] MODULE [ARGUMENTS...]\n", 0), 0u) << run.output;
}

}  // namespace
