/*
 * Turns the argument list into an Options record in one pass from left to right, where a flag
 * other than help takes the next argument as its value. The first problem, or a request for help,
 * ends the pass at once, with the options read so far already stored. The font options are checked
 * against each other only after the pass, so they may come in any order.
 */
#include "examples/showcase/options.h"

#include <cerrno>
#include <cstdlib>

const char kUsage[] =
    "usage: showcase [--out FOLDER] [--font FILE --face NAME --height PIXELS] [--view 0|1]\n"
    "Draws the showcase scene at 8, 15, 16, 24 and 32 bits per pixel and saves each\n"
    "screen, and a contact sheet of all five, as PNG files.\n"
    "  --out FOLDER     where the PNG files go (made if missing; default: .)\n"
    "  --font FILE      a further .FON font file for the text panel, with\n"
    "  --face NAME      the face to take from it and\n"
    "  --height PIXELS  the height of its characters' cells, in pixels\n"
    "  --view 0|1       1: show each screen in the live viewer as it is drawn\n"
    "  --help           print this and exit\n";

namespace {

constexpr long kTallestFont = 32767;

// The whole text must be a number: "12px" fails because strtol stops at the p. Empty text needs
// its own test, since strtol then stops at the terminator just as it does after a full number. The
// height is left alone on failure.
bool ParseHeight(const std::string& text, int* height) {
  // strtol sets errno on overflow but never clears it, so an old value would look like a failure.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || errno != 0 || value < 1 || value > kTallestFont) return false;
  *height = static_cast<int>(value);
  return true;
}

ParseOutcome Refuse(std::string* problem, const std::string& why) {
  *problem = why;
  return ParseOutcome::kUsageError;
}

// Whether the options that describe the further font come together.
ParseOutcome CheckFontOptions(const Options& options, std::string* problem) {
  const bool font = !options.convertedFont.empty();
  // A height of 0 means that none was given, which works because ParseHeight refuses anything
  // below 1.
  const bool described = !options.convertedFace.empty() && options.convertedHeight != 0;
  if (font && !described) return Refuse(problem, "--font needs --face and --height");
  if (!font && (!options.convertedFace.empty() || options.convertedHeight != 0)) {
    return Refuse(problem, "--face and --height go with --font");
  }
  return ParseOutcome::kRun;
}

}  // namespace

ParseOutcome ParseOptions(int argc, char** argv, Options* options, std::string* problem) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") return ParseOutcome::kHelp;
    const bool known = flag == "--out" || flag == "--font" || flag == "--face" ||
                       flag == "--height" || flag == "--view";
    if (!known) return Refuse(problem, "unknown option '" + flag + "'");
    if (i + 1 == argc) return Refuse(problem, flag + " needs a value");
    // The value is taken whatever it looks like, so "--out --font" names a folder "--font". When a
    // flag is repeated, the last value stays.
    const std::string value = argv[++i];
    if (flag == "--out") options->outputDir = value;
    if (flag == "--font") options->convertedFont = value;
    if (flag == "--face") options->convertedFace = value;
    if (flag == "--height" && !ParseHeight(value, &options->convertedHeight)) {
      return Refuse(problem, "--height needs a whole number of pixels from 1 to " +
                                 std::to_string(kTallestFont) + ", not '" + value + "'");
    }
    if (flag == "--view") {
      if (value != "0" && value != "1") return Refuse(problem, "--view takes 0 or 1, not '" + value + "'");
      options->view = value == "1";
    }
  }
  return CheckFontOptions(*options, problem);
}
