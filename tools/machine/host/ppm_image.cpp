/*
 * Reads a binary PPM picture whole into memory: HeaderNumber takes width, height and maximum from
 * the stream in turn, then the pixels follow as one block.
 */
#include "tools/machine/host/ppm_image.h"

#include <cctype>
#include <fstream>

namespace {

// The next number of the header, past white space and comments.
bool HeaderNumber(std::istream& in, uint32_t* value) {
  int c = in.get();
  while (c == '#' || std::isspace(c)) {
    if (c == '#') {
      while (c != '\n' && c != EOF) c = in.get();
    }
    c = in.get();
  }
  if (!std::isdigit(c)) return false;
  uint64_t number = 0;
  while (std::isdigit(c)) {
    number = number * 10 + static_cast<uint32_t>(c - '0');
    // The limit also keeps width * height * 3 well within 64 bits: at most 30 billion.
    if (number > 100000) return false;
    c = in.get();
  }
  *value = static_cast<uint32_t>(number);
  // That character is consumed here, so after the maximum the stream stands on the first pixel
  // byte; skipping further would eat pixels whose value looks like white space.
  return std::isspace(c);  // exactly one white space character before the pixels
}

}  // namespace

bool ReadPpm(const std::string& path, PpmImage* image, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  char magic[2];
  uint32_t maximum;
  if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6' || !HeaderNumber(in, &image->width) ||
      !HeaderNumber(in, &image->height) || !HeaderNumber(in, &maximum) || maximum != 255) {
    *error = path + " is not an 8-bit binary PPM picture";
    return false;
  }
  image->rgb.resize(static_cast<size_t>(image->width) * image->height * 3);
  if (!in.read(reinterpret_cast<char*>(image->rgb.data()), static_cast<std::streamsize>(image->rgb.size()))) {
    *error = path + " is cut short";
    return false;
  }
  return true;
}
