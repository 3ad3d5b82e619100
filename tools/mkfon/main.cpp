// mkfon: makes a Windows font resource file (.FON) from BDF bitmap fonts.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/mkfon/bdf_reader.h"
#include "tools/mkfon/fnt_builder.h"
#include "tools/mkfon/font_file_writer.h"

namespace {

constexpr size_t kMaxFaceLength = 31;  // LF_FACESIZE less the NUL

const char kUsage[] =
    "usage: mkfon --face NAME [--charset N] -o OUTPUT.FON INPUT.bdf...\n"
    "  Makes one font file holding a font for every BDF input, all under the\n"
    "  face NAME (1 to 31 characters). The character set comes from each BDF's\n"
    "  CHARSET_REGISTRY and CHARSET_ENCODING unless --charset gives it (0-255).\n";

struct Arguments {
  std::string face;
  std::string output;
  int charSet = -1;
  std::vector<std::string> inputs;
};

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "mkfon: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

Arguments ParseArguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) UsageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--face") {
      args.face = value();
    } else if (arg == "-o" || arg == "--output") {
      args.output = value();
    } else if (arg == "--charset") {
      const std::string text = value();
      char* end = nullptr;
      const long n = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || n < 0 || n > 255) UsageError("--charset takes 0 to 255");
      args.charSet = static_cast<int>(n);
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (!arg.empty() && arg[0] == '-') {
      UsageError("unknown option " + arg);
    } else {
      args.inputs.push_back(arg);
    }
  }
  if (args.face.empty() || args.face.size() > kMaxFaceLength) {
    UsageError("--face must give a name of 1 to 31 characters");
  }
  if (args.output.empty()) UsageError("-o must name the output file");
  if (args.inputs.empty()) UsageError("no BDF input given");
  return args;
}

// The face in capitals and digits, as a module name.
std::string ModuleName(const std::string& face) {
  std::string module;
  for (char c : face) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      module.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return module.empty() ? std::string("FONT") : module.substr(0, 8);
}

// Writes beside the target and renames, so a failed write leaves no file.
bool WriteFile(const std::string& path, const Bytes& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments args = ParseArguments(argc, argv);
  try {
    std::vector<Bytes> fonts;
    std::string heights;
    for (const std::string& input : args.inputs) {
      const BdfFont bdf = ReadBdf(input);
      uint32_t clipped = 0;
      fonts.push_back(BuildFnt(bdf, FntOptions{args.face, args.charSet}, &clipped));
      if (clipped != 0) {
        std::fprintf(stderr, "mkfon: %s: warning: %u pixels lie outside their character cells\n",
                     input.c_str(), clipped);
      }
      heights += (heights.empty() ? "" : ",") + std::to_string(bdf.ascent + bdf.descent);
    }
    const Bytes directory = BuildFontDirectory(fonts, args.face);
    const Bytes file = BuildFontFile(directory, fonts, ModuleName(args.face),
                                     "FONTRES 100,75,75 : " + args.face + " " + heights);
    if (!WriteFile(args.output, file)) {
      std::fprintf(stderr, "mkfon: %s: cannot write the file\n", args.output.c_str());
      return 1;
    }
  } catch (const InputError& error) {
    std::fprintf(stderr, "mkfon: %s\n", error.what());
    return 1;
  }
  return 0;
}
