// A binary PPM picture (P6, 8 bits a channel), as QEMU's screendump writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PpmImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;  // rows from the top, red, green, blue
};

// False with *error set when the file is missing or not such a picture.
bool ReadPpm(const std::string& path, PpmImage* image, std::string* error);
