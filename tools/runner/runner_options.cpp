/*
 * Turns the command line into a RunnerOptions, stopping at the first word that is not an option;
 * what follows that word is left for the program. One loop splits each option from its value and
 * checks that a value is there exactly when one is due, and Apply() then stores it, with
 * ReadNumber() and ReadMode() checking the numbers. An empty message from Apply() means success.
 * The options are filled in as they are read, so on an error they may be partly set.
 */
#include "tools/runner/runner_options.h"

#include <cstdlib>
#include <cstring>

const char kRunnerUsage[] =
    "Usage: flatgdi-run [OPTIONS] MODULE [ARGUMENTS...]\n"
    "Runs a 32-bit Win32 program (EXE) or DLL on the simulated display, its\n"
    "GDI32 imports bound to GDI32.DLL (by default) or to the host library\n"
    "libgdi32.so, and its KERNEL32 and msvcrt imports to the runner's own.\n"
    "ARGUMENTS go to the program. The exit status is the program's.\n"
    "\n"
    "  --mode WxHxBPP   the graphics mode to set first (default 640x480x32);\n"
    "                   BPP is 8, 15, 16, 24 or 32\n"
    "  --png FILE       save the screen as a PNG file when the module ends\n"
    "  --view           show the screen in a window while the module runs\n"
    "  --scale N        window pixels per screen pixel with --view, 1 to 8\n"
    "  --hold MS        with --view: close the window MS milliseconds after the\n"
    "                   module ends (default: when it is closed)\n"
    "  --dll FILE       map this GDI32.DLL (default: GDI32.DLL beside flatgdi-run)\n"
    "  --host-library   bind to libgdi32.so of this installation instead\n"
    "  --call NAME      with a DLL module: call its export NAME (WINAPI, no\n"
    "                   arguments) once attached; exit 0 when it returns nonzero\n"
    "  --help           print this and exit\n";

namespace {

// A whole decimal number in [low, high].
bool ReadNumber(const std::string& text, int low, int high, int* value) {
  // Nine digits at most, so the largest, 999999999, fits an int and atoi cannot overflow. With
  // digits only, signs and blanks are refused.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *value = std::atoi(text.c_str());
  return *value >= low && *value <= high;
}

bool ReadMode(const std::string& text, RunnerOptions* options) {
  // For "640x480x32" first is 3 and second is 7, which cuts out "640", "480" and "32". A third x
  // stays in the last piece, where ReadNumber() refuses it.
  const size_t first = text.find('x');
  const size_t second = first == std::string::npos ? first : text.find('x', first + 1);
  if (second == std::string::npos) return false;
  int bits = 0;
  if (!ReadNumber(text.substr(0, first), 1, 65535, &options->width) ||
      !ReadNumber(text.substr(first + 1, second - first - 1), 1, 65535, &options->height) ||
      !ReadNumber(text.substr(second + 1), 1, 32, &bits)) {
    return false;
  }
  options->bitsPerPixel = bits;
  return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

// Sets what an option says; the reason, when it or its value is wrong.
std::string Apply(const std::string& option, const std::string& value, RunnerOptions* options) {
  if (option == "--mode") {
    return ReadMode(value, options) ? "" : "--mode " + value + ": not WIDTHxHEIGHTxBPP with BPP 8, 15, 16, 24 or 32";
  }
  if (option == "--scale") {
    return ReadNumber(value, 1, 8, &options->scale) ? "" : "--scale " + value + ": not a whole number from 1 to 8";
  }
  if (option == "--hold") {
    return ReadNumber(value, 0, 3600000, &options->holdMilliseconds) ? ""
                                                                     : "--hold " + value + ": not a number of milliseconds";
  }
  if (option == "--png") {
    options->pngPath = value;
  } else if (option == "--view") {
    options->view = true;
  } else if (option == "--dll") {
    options->dllPath = value;
  } else if (option == "--host-library") {
    options->hostLibrary = true;
  } else if (option == "--call") {
    options->callName = value;
  } else {
    return "unknown option " + option;
  }
  return "";
}

}  // namespace

ParseResult ParseRunnerOptions(int argc, char** argv, RunnerOptions* options, std::string* error) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string option = argv[i];
    // "--" is skipped itself and ends the options, so a module whose name starts with a dash can
    // be named after it.
    if (option == "--") {
      ++i;
      break;
    }
    if (option.size() < 2 || option[0] != '-') break;
    std::string value;
    bool hasValue = false;
    const size_t equals = option.find('=');
    // The first equals sign splits, so a value may hold more of them: "--png=a=b.png" saves to
    // "a=b.png".
    if (option.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
      hasValue = true;
    }
    // An option that Apply() reads a value for must be in this list too, or it would reach Apply()
    // with an empty value.
    const bool takesValue = option == "--mode" || option == "--png" || option == "--scale" ||
                            option == "--hold" || option == "--dll" || option == "--call";
    if (takesValue && !hasValue) {
      if (i + 1 == argc) {
        *error = option + " needs a value";
        return ParseResult::kUsageError;
      }
      // The next word is taken as it stands, even one that begins with a dash.
      value = argv[++i];
    } else if (!takesValue && hasValue) {
      *error = option + " takes no value";
      return ParseResult::kUsageError;
    }
    if (option == "--help") return ParseResult::kHelp;
    *error = Apply(option, value, options);
    if (!error->empty()) return ParseResult::kUsageError;
  }
  if (i == argc) {
    *error = "no module to run";
    return ParseResult::kUsageError;
  }
  // Checked after the loop, so the order of the two does not matter. An empty "--dll=" counts as
  // not given.
  if (options->hostLibrary && !options->dllPath.empty()) {
    *error = "--dll and --host-library name two GDI libraries; give one";
    return ParseResult::kUsageError;
  }
  options->modulePath = argv[i];
  options->arguments.assign(argv + i + 1, argv + argc);
  return ParseResult::kRun;
}
