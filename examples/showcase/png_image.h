// RGB images read from and written to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, rows top to bottom
};

bool ReadPng(const std::string& path, RgbImage& image);
bool WritePng(const std::string& path, const RgbImage& image);
