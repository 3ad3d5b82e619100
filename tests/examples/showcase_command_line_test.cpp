// The showcase's command line: what it says and the status it exits with
// for each kind of mistake.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/command.h"
#include "tests/support/temporary_file.h"

namespace {

// Its standard output and errors together.
CommandRun RunShowcase(const std::string& arguments) {
  // The arguments become part of a shell line, so one string can hold several options, and the
  // shell splits them at spaces.
  return RunCommand(std::string(FLATGDI_BINARY_DIR) + "/bin/showcase " + arguments + " 2>&1");
}

std::string ScratchFolder() { return NewTemporaryFolder("showcase-options"); }

// The status must match exactly, while the text may stand anywhere in the output. Help exits with
// 0, a mistake in the options with 2, and a failure met while carrying them out with 1.
struct CommandCase {
  const char* what;
  std::string arguments;
  int status;
  std::string says;
};

TEST(ShowcaseCommandLine, AnswersEachMistakeWithItsStatusAndReason) {
  const std::string scratch = ScratchFolder();
  const std::string out = " --out " + scratch + "/out";
  // The unmatched face case needs this file to be installed: the font has to load before its faces
  // can be searched, and a missing file gives a different message.
  const std::string angband = " --font /usr/share/angband/xtra/font/6x10x.fon";
  const std::string aFile = scratch + "/a-file";
  // An empty file that serves twice: as a font file without a font in it, and as a parent under
  // which no folder can be made.
  std::fclose(std::fopen(aFile.c_str(), "w"));
  // A folder where the first screen's file should go stops its saving.
  mkdir((scratch + "/taken").c_str(), 0755);
  mkdir((scratch + "/taken/showcase-8bpp.png").c_str(), 0755);
  const CommandCase cases[] = {
      {"help", "--help", 0, "usage: showcase"},
      {"unknown option", "--colour red", 2, "unknown option '--colour'\nusage: showcase"},
      {"missing value", "--out", 2, "--out needs a value\nusage: showcase"},
      {"bad number", out + angband + " --face 6x10x --height abc", 2,
       "--height needs a whole number of pixels from 1 to 32767, not 'abc'"},
      {"zero height", out + angband + " --face 6x10x --height 0", 2, "not '0'"},
      {"bad view", out + " --view yes", 2, "--view takes 0 or 1, not 'yes'"},
      {"font alone", out + angband, 2, "--font needs --face and --height"},
      {"face alone", out + " --face 6x10x", 2, "--face and --height go with --font"},
      {"missing font", out + " --font " + scratch + "/none.fon --face x --height 10", 1,
       "cannot load the font file " + scratch + "/none.fon: No such file or directory"},
      {"not a font", out + " --font " + aFile + " --face x --height 10", 1,
       "not a font resource file"},
      {"unmatched face", out + angband + " --face Nothing --height 10", 1,
       "no loaded font has the face \"Nothing\""},
      {"folder under a file", "--out " + aFile + "/out", 1,
       "cannot make the output folder " + aFile + "/out: Not a directory"},
      {"unwritable folder", "--out /sys", 1, "cannot write in the output folder /sys: "},
      {"saving", "--out " + scratch + "/taken", 1,
       "cannot save " + scratch + "/taken/showcase-8bpp.png: Is a directory"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandRun run = RunShowcase(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  std::system(("rm -rf " + scratch).c_str());
}

// Answers for files and folders alike; a path that cannot be examined counts as absent.
bool Exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

// The script's own options are read before it sets up, builds or makes
// anything: help and mistakes leave no build or output folder behind.
TEST(ShowcaseScript, AnswersHelpAndMistakesWithoutBuilding) {
  const std::string scratch = ScratchFolder();
  // The assignment in front holds for this one command and puts the script's build folder inside
  // the scratch folder, where the checks below look for it.
  const std::string script = "FLATGDI_BUILD=" + scratch + "/build " FLATGDI_SOURCE_DIR "/scripts/showcase.sh ";
  // The leading space lets it follow any option, and adding it twice gives the two folders of the
  // last case.
  const std::string out = " " + scratch + "/out";
  // The cases that name an output folder would expose a script that made it too early. The case of
  // --jobs without a value must leave the folder out, or the folder would be taken as the value.
  const CommandCase cases[] = {
      {"help", "--help" + out, 0, "usage: scripts/showcase.sh [--jobs N] [OUTPUT_FOLDER]"},
      {"short help", "-h", 0, "--jobs N, -j N"},
      {"unknown option", "--colour" + out, 2, "showcase.sh: unknown option '--colour'\nusage: "},
      {"jobs not a number", "--jobs many" + out, 2, "--jobs takes a whole number from 1, not 'many'"},
      {"no jobs", "-j0" + out, 2, "not '0'"},
      {"jobs without a value", "--jobs", 2, "--jobs needs a number of jobs"},
      {"two folders", out + out, 2, "one output folder at most"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandRun run = RunCommand(script + c.arguments + " 2>&1");
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // Checked after each command, so the trace names the first case that left a folder; the cases
    // after it would then fail too.
    EXPECT_FALSE(Exists(scratch + "/build"));
    EXPECT_FALSE(Exists(scratch + "/out"));
  }
  std::system(("rm -rf " + scratch).c_str());
}

}  // namespace
