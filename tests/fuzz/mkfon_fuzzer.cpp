// Feeds arbitrary bytes to mkfon's BDF reader as a font file, then builds
// font resources from what it reads (in the font's own character set and in
// two others) and a font file holding them. Bad input must end in an
// InputError; nothing may be read or written outside what was allocated.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mkfon/bdf_reader.h"
#include "tools/mkfon/fnt_builder.h"
#include "tools/mkfon/font_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  BdfFont font;
  try {
    font = ReadBdf(in, "input.bdf");
  } catch (const InputError&) {
    return 0;
  }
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
    BuildFontFile(BuildFontDirectory(fonts, faces), fonts, "FUZZ", "FONTRES 100,75,75 : " + faces[0]);
  } catch (const InputError&) {
  }
  return 0;
}
