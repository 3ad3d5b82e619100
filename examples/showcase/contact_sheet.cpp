/*
 * Shrinks a set of equally sized screens to half size and tiles them three to a row on one dark
 * grey sheet. WriteContactSheet reads the images into memory, sizes the sheet from the first one,
 * and has PlaceHalfSize average each screen into its cell before the sheet is written.
 */
#include "examples/showcase/contact_sheet.h"

#include <cstdint>

#include "examples/showcase/png_image.h"

namespace {

// Averages each 2 x 2 block of `screen` into the sheet at (left, top).
void PlaceHalfSize(const RgbImage& screen, RgbImage& sheet, int left, int top) {
  // An odd last row or column is left out, so y / 2 and x / 2 stay inside the cell.
  for (int y = 0; y + 1 < screen.height; y += 2) {
    for (int x = 0; x + 1 < screen.width; x += 2) {
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int dx, int dy) {
          return screen.rgb[(static_cast<size_t>(y + dy) * screen.width + x + dx) * 3 + c];
        };
        const int sum = at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1);
        // Adding 2 rounds to nearest; the largest sum, 1020, still gives 255.
        sheet.rgb[(static_cast<size_t>(top + y / 2) * sheet.width + left + x / 2) * 3 + c] =
            static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
}

}  // namespace

bool WriteContactSheet(const std::vector<std::string>& screens, const std::string& path) {
  std::vector<RgbImage> images(screens.size());
  for (size_t i = 0; i < screens.size(); ++i) {
    if (!ReadPng(screens[i], images[i])) return false;
  }
  if (images.empty()) return false;
  constexpr int kColumns = 3;
  constexpr int kGap = 8;
  const int cellWidth = images[0].width / 2;
  const int cellHeight = images[0].height / 2;
  // Rounds up: five screens give (5 + 2) / 3 = 2 rows.
  const int rows = static_cast<int>((images.size() + kColumns - 1) / kColumns);
  RgbImage sheet;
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
