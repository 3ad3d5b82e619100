// The showcase's command line.
#pragma once

#include <string>

struct Options {
  std::string outputDir = ".";
  std::string convertedFont;  // a further font, made by mkfon for example
  std::string convertedFace;
  int convertedHeight = 0;  // cell height in pixels
  bool view = false;        // show each screen in the live viewer as it is drawn
};

enum class ParseOutcome {
  kRun,
  kHelp,
  kUsageError
};

// Reads the arguments into `options`. On a usage error `problem` says what
// is wrong with them.
ParseOutcome ParseOptions(int argc, char** argv, Options* options, std::string* problem);

extern const char kUsage[];
