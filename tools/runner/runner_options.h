// The command line of flatgdi-run.
#pragma once

#include <string>
#include <vector>

struct RunnerOptions {
  int width = 640;
  int height = 480;
  int bitsPerPixel = 32;
  std::string pngPath;  // empty: no picture
  bool view = false;
  int scale = 1;
  int holdMilliseconds = -1;  // -1: until the window is closed
  std::string dllPath;        // empty: GDI32.DLL beside the runner
  bool hostLibrary = false;
  std::string callName;  // a DLL module's export to call
  std::string modulePath;
  std::vector<std::string> arguments;
};

enum class ParseResult { kRun,
                         kHelp,
                         kUsageError };

// Reads the options up to the module's path; what follows it (or "--") is
// the module's own. On kUsageError *error says what is wrong.
ParseResult ParseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error);

extern const char kRunnerUsage[];
