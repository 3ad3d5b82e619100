/*
 * Moves RGB images between PNG files and memory through libpng's simplified interface, with rows
 * packed at three bytes a pixel.
 */
#include "examples/showcase/png_image.h"

#include <png.h>

bool ReadPng(const std::string& path, RgbImage& image) {
  png_image reader = {};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) return false;
  // Must come before PNG_IMAGE_SIZE, which works out the buffer size from the format's channels.
  reader.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(reader.width);
  image.height = static_cast<int>(reader.height);
  image.rgb.resize(PNG_IMAGE_SIZE(reader));
  return png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

bool WritePng(const std::string& path, const RgbImage& image) {
  png_image writer = {};
  writer.version = PNG_IMAGE_VERSION;
  writer.width = static_cast<png_uint_32>(image.width);
  writer.height = static_cast<png_uint_32>(image.height);
  writer.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&writer, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}
