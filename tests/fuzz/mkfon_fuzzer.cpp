// Feeds arbitrary bytes to mkfon's BDF reader as a font file, then builds
// font resources from what it reads (in the font's own character set and in
// two others) and a font file holding them, and writes that file out. Bad
// input must end in an InputError; nothing may be read or written outside
// what was allocated; every default face is a name a font can carry; the
// file written holds exactly the bytes built, and a path that names a
// folder or lies in a missing one is refused.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mkfon/bdf_reader.h"
#include "tools/mkfon/fnt_builder.h"
#include "tools/mkfon/font_file_writer.h"
#include "tools/mkfon/output_file.h"

namespace {

std::string outputFolder;

void RemoveOutputFolder() {
  unlink((outputFolder + "/kept.fon").c_str());
  rmdir(outputFolder.c_str());
}

// A folder of the process's own for the files written, in memory where
// there is such a file system, so that writing costs little; it goes when
// the process ends.
const std::string& OutputFolder() {
  if (outputFolder.empty()) {
    struct stat shm;
    std::string pattern = stat("/dev/shm", &shm) == 0 ? "/dev/shm/mkfon_fuzzer.XXXXXX" : "/tmp/mkfon_fuzzer.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    outputFolder = pattern;
    std::atexit(RemoveOutputFolder);
  }
  return outputFolder;
}

// The face a font gets when no family is given, from the font's name, its
// file's name or neither.
void CheckDefaultFaces(BdfFont font) {
  for (const char* path : {"input.bdf", "fonts/.bdf", ""}) {
    font.path = path;
    const std::string face = DefaultFace(font);
    if (face.empty() || face.size() > kMaxFaceLength) std::abort();
  }
}

// The file goes to a new path, over the file of the input before, to the
// folder itself or into a folder that is not there, by the input's size.
void WriteAndCheck(const Bytes& file, size_t size) {
  const std::string& folder = OutputFolder();
  const std::string paths[] = {folder + "/new.fon", folder + "/kept.fon", folder, folder + "/missing/x.fon"};
  const std::string& path = paths[size % 4];
  std::string error;
  const bool written = WriteOutputFile(path, file, &error);
  if (written != (size % 4 < 2) || written == !error.empty()) std::abort();
  if (!written) return;
  std::ifstream back(path, std::ios::binary);
  const Bytes read((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  if (read != file) std::abort();
  if (size % 4 == 0) unlink(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  BdfFont font;
  try {
    font = ReadBdf(in, "input.bdf");
  } catch (const InputError&) {
    return 0;
  }
  CheckDefaultFaces(font);
  std::vector<Bytes> fonts;
  std::vector<std::string> faces;
  for (int charSet : {-1, 204, 238}) {
    try {
      ClippedInk clipped;
      const std::string face = DefaultFace(font);
      fonts.push_back(BuildFnt(font, FntOptions{face, charSet}, &clipped));
      faces.push_back(face);
    } catch (const InputError&) {
    }
  }
  if (fonts.empty()) return 0;
  try {
    const Bytes file =
        BuildFontFile(BuildFontDirectory(fonts, faces), fonts, "FUZZ", "FONTRES 100,75,75 : " + faces[0]);
    WriteAndCheck(file, size);
  } catch (const InputError&) {
  }
  return 0;
}
