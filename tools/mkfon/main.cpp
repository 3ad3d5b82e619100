// mkfon: makes a Windows font resource file (.FON) from BDF bitmap fonts.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "include/flatgdi/gdi32.h"
#include "tools/mkfon/bdf_reader.h"
#include "tools/mkfon/fnt_builder.h"
#include "tools/mkfon/font_file_writer.h"
#include "tools/mkfon/output_file.h"

namespace {

const char kUsage[] =
    "usage: mkfon [--face NAME] [--charset N] -o OUTPUT.FON [--] INPUT.bdf...\n"
    "  Makes one font file holding a font for every BDF input, under the face\n"
    "  NAME (1 to 31 characters) or else each BDF's FAMILY_NAME. The character\n"
    "  set comes from each BDF's CHARSET_REGISTRY and CHARSET_ENCODING unless\n"
    "  --charset gives it (0-255); the glyphs are placed at the bytes of that\n"
    "  character set's Windows code page. A value may follow its option as\n"
    "  --face=NAME or -oFILE; -- ends the options. --version prints the version.\n";

// The charSet stays -1 unless --charset gives 0 to 255, and -1 leaves the choice to each BDF. A
// separate faceGiven flag lets an empty --face be refused and not mistaken for a missing option.
struct Arguments {
  bool faceGiven = false;
  std::string face;
  std::string output;
  int charSet = -1;
  std::vector<std::string> inputs;
};

// Exits with 2, so a script can tell a bad command line from a font or output failure, for which
// main returns 1.
[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "mkfon: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

// An option that takes a value, as the command line gave it: "--face NAME",
// "--face=NAME", "-o FILE" or "-oFILE".
struct OptionWithValue {
  std::string name;
  bool attached;  // the value came in the same argument
  std::string value;
};

bool SplitOption(const std::string& arg, OptionWithValue* option) {
  for (const char* name : {"--face", "--charset", "--output"}) {
    const std::string prefix = std::string(name) + "=";
    if (arg == name || arg.rfind(prefix, 0) == 0) {
      *option = {name, arg != name, arg == name ? std::string() : arg.substr(prefix.size())};
      return true;
    }
  }
  if (arg.rfind("-o", 0) == 0) {
    *option = {"--output", arg.size() > 2, arg.substr(2)};
    return true;
  }
  return false;
}

int ParseCharSet(const std::string& text) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 0 || n > 255) UsageError("--charset takes 0 to 255");
  return static_cast<int>(n);
}

Arguments ParseArguments(int argc, char** argv) {
  Arguments args;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    OptionWithValue option;
    if (!options || arg.empty() || arg[0] != '-') {
      args.inputs.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg == "--version") {
      std::printf("mkfon (flatgdi) %s\n", FLATGDI_VERSION_STRING);
      std::exit(0);
    } else if (SplitOption(arg, &option)) {
      if (!option.attached) {
        if (i + 1 >= argc) UsageError(arg + " needs a value");
        option.value = argv[++i];
      }
      if (option.name == "--face") {
        args.face = option.value;
        args.faceGiven = true;
      } else if (option.name == "--charset") {
        args.charSet = ParseCharSet(option.value);
      } else {
        args.output = option.value;
      }
    } else {
      UsageError("unknown option " + arg);
    }
  }
  if (args.faceGiven && (args.face.empty() || args.face.size() > kMaxFaceLength)) {
    UsageError("--face must give a name of 1 to 31 characters");
  }
  if (args.output.empty()) UsageError("-o must name the output file");
  if (args.inputs.empty()) UsageError("no BDF input given");
  return args;
}

// The face in capitals and digits, as a module name.
std::string ModuleName(const std::string& face) {
  // Other characters are dropped and the rest is cut to 8: "MS Sans Serif" becomes "MSSANSSE". A
  // face without a letter or digit gives "FONT", so the name is not empty.
  std::string module;
  for (char c : face) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      module.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return module.empty() ? std::string("FONT") : module.substr(0, 8);
}

// The characters that lost ink, as a list for a message.
std::string Joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv);
  try {
    std::vector<Bytes> fonts;
    std::vector<std::string> faces;
    std::string heights;
    for (const std::string& input : args.inputs) {
      const BdfFont bdf = ReadBdf(input);
      faces.push_back(args.faceGiven ? args.face : DefaultFace(bdf));
      ClippedInk clipped;
      fonts.push_back(BuildFnt(bdf, FntOptions{faces.back(), args.charSet}, &clipped));
      if (clipped.pixels != 0) {
        const bool onePixel = clipped.pixels == 1;
        std::fprintf(stderr, "mkfon: %s: warning: %u %s left or right of %s %s dropped, from %s\n",
                     input.c_str(), clipped.pixels, onePixel ? "pixel" : "pixels",
                     clipped.characters.size() == 1 ? "its cell" : "their cells", onePixel ? "is" : "are",
                     Joined(clipped.characters).c_str());
      }
      heights += (heights.empty() ? "" : ",") + std::to_string(CellHeight(fonts.back()));
    }
    const Bytes directory = BuildFontDirectory(fonts, faces);
    Bytes file;
    try {
      file = BuildFontFile(directory, fonts, ModuleName(faces.front()),
                           "FONTRES 100,75,75 : " + faces.front() + " " + heights);
    } catch (const InputError& error) {
      throw InputError(args.output + ": " + error.what());
    }
    std::string error;
    if (!WriteOutputFile(args.output, file, &error)) {
      std::fprintf(stderr, "mkfon: %s\n", error.c_str());
      return 1;
    }
  } catch (const InputError& error) {
    std::fprintf(stderr, "mkfon: %s\n", error.what());
    return 1;
  }
  return 0;
}
