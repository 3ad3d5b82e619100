#include "examples/showcase/contact_sheet.h"

#include <png.h>

#include <cstdio>
#include <cstdint>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

bool ReadPng(const std::string& path, Image& image) {
  png_image reader = {};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) return false;
  reader.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(reader.width);
  image.height = static_cast<int>(reader.height);
  image.rgb.resize(PNG_IMAGE_SIZE(reader));
  return png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

bool WritePng(const std::string& path, const Image& image) {
  png_image writer = {};
  writer.version = PNG_IMAGE_VERSION;
  writer.width = static_cast<png_uint_32>(image.width);
  writer.height = static_cast<png_uint_32>(image.height);
  writer.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&writer, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

// Averages each 2 x 2 block of `screen` into the sheet at (left, top).
void PlaceHalfSize(const Image& screen, Image& sheet, int left, int top) {
  for (int y = 0; y + 1 < screen.height; y += 2) {
    for (int x = 0; x + 1 < screen.width; x += 2) {
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int dx, int dy) {
          return screen.rgb[(static_cast<size_t>(y + dy) * screen.width + x + dx) * 3 + c];
        };
        const int sum = at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1);
        sheet.rgb[(static_cast<size_t>(top + y / 2) * sheet.width + left + x / 2) * 3 + c] =
            static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
}

}  // namespace

bool WriteContactSheet(const std::vector<std::string>& screens, const std::string& path) {
  std::vector<Image> images(screens.size());
  for (size_t i = 0; i < screens.size(); ++i) {
    if (!ReadPng(screens[i], images[i])) return false;
  }
  if (images.empty()) return false;
  constexpr int kColumns = 3;
  constexpr int kGap = 8;
  const int cellWidth = images[0].width / 2;
  const int cellHeight = images[0].height / 2;
  const int rows = static_cast<int>((images.size() + kColumns - 1) / kColumns);
  Image sheet;
  sheet.width = kColumns * cellWidth + (kColumns + 1) * kGap;
  sheet.height = rows * cellHeight + (rows + 1) * kGap;
  sheet.rgb.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 32);
  for (size_t i = 0; i < images.size(); ++i) {
    if (images[i].width != images[0].width || images[i].height != images[0].height) return false;
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    PlaceHalfSize(images[i], sheet, kGap + column * (cellWidth + kGap),
                  kGap + row * (cellHeight + kGap));
  }
  return WritePng(path, sheet);
}
