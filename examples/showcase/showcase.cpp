// Draws the showcase scene on the simulated display at every depth, saves
// each screen as a PNG and all of them as one contact sheet.
// Exit status: 0 when every file is written, 1 when something could not be
// loaded, drawn or saved, 2 for a command line it does not understand.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "examples/showcase/contact_sheet.h"
#include "examples/showcase/options.h"
#include "examples/showcase/scene_fonts.h"
#include "examples/showcase/screen.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "include/flatgdi/viewer.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "showcase: %s\n", message.c_str());
  return 1;
}

// The system's reason for the last failed file operation, if it gave one.
std::string LastReason() { return errno != 0 ? std::strerror(errno) : "the PNG writer failed"; }

// Makes the output folder and proves that files can be made in it.
bool PrepareOutputFolder(const std::string& dir, std::string* problem) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    *problem = "cannot make the output folder " + dir + ": " + error.message();
    return false;
  }
  std::string probe = dir + "/.showcase-XXXXXX";
  const int file = mkstemp(probe.data());
  if (file < 0) {
    *problem = "cannot write in the output folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  close(file);
  unlink(probe.c_str());
  return true;
}

int RunShowcase(void* context) {
  const Options& options = *static_cast<const Options*>(context);
  std::string problem;
  if (!PrepareOutputFolder(options.outputDir, &problem)) return Fail(problem);
  SceneFonts fonts;
  if (!LoadSceneFonts(options, &fonts, &problem)) return Fail(problem);
  std::vector<std::string> screens;
  for (int depth : {8, 15, 16, 24, 32}) {
    if (!DrawScreen(depth, fonts, &problem)) {
      return Fail("drawing at " + std::to_string(depth) + " bits per pixel failed: " + problem);
    }
    const std::string path = options.outputDir + "/showcase-" + std::to_string(depth) + "bpp.png";
    errno = 0;
    if (!LfbSavePng(path.c_str())) return Fail("cannot save " + path + ": " + LastReason());
    std::printf("%s\n", path.c_str());
    screens.push_back(path);
    if (options.view) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  const std::string sheet = options.outputDir + "/showcase-contact-sheet.png";
  errno = 0;
  if (!WriteContactSheet(screens, sheet)) return Fail("cannot save " + sheet + ": " + LastReason());
  std::printf("%s\n", sheet.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string problem;
  switch (ParseOptions(argc, argv, &options, &problem)) {
    case ParseOutcome::kHelp:
      std::fputs(kUsage, stdout);
      return 0;
    case ParseOutcome::kUsageError:
      std::fprintf(stderr, "showcase: %s\n%s", problem.c_str(), kUsage);
      return 2;
    case ParseOutcome::kRun:
      break;
  }
  if (!options.view) return RunShowcase(&options);
  FlatgdiViewerOptions viewer;
  FlatgdiViewerDefaults(&viewer);
  viewer.title = "flatgdi showcase";
  viewer.holdMilliseconds = 1500;
  return FlatgdiRunInViewer(&viewer, RunShowcase, &options);
}
