// Draws the showcase scene on the simulated display at every depth, saves
// each screen as a PNG and all of them as one contact sheet.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "examples/showcase/contact_sheet.h"
#include "examples/showcase/layout.h"
#include "examples/showcase/scene.h"
#include "exports/gdi32.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "tools/viewer/viewer.h"

namespace {

struct FontFile {
  const char* path;
  const char* face;
  int height;
  const char* sample;
  COLORREF colour;
  bool opaque;
};

const FontFile kFontFiles[] = {
    {"/usr/share/angband/xtra/font/6x10x.fon", "6x10x", 10, "6x10: The quick brown fox", RGB(0, 0, 0), false},
    {"/usr/share/angband/xtra/font/8x13x.fon", "8X13XX", 13, "8x13 opaque", RGB(255, 255, 255), true},
    {"/usr/share/angband/xtra/font/10x20x.fon", "10X20x", 20, "10x20 Fonts!", RGB(150, 0, 0), false},
};

struct Options {
  std::string outputDir = ".";
  std::string convertedFont;  // a font made by mkfon, optional
  std::string convertedFace;
  int convertedHeight = 0;
  bool view = false;  // show each screen in the live viewer as it is drawn
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--out") options.outputDir = argv[i + 1];
    if (flag == "--font") options.convertedFont = argv[i + 1];
    if (flag == "--face") options.convertedFace = argv[i + 1];
    if (flag == "--height") options.convertedHeight = std::stoi(argv[i + 1]);
    if (flag == "--view") options.view = std::string(argv[i + 1]) == "1";
  }
  return options;
}

HFONT LoadFont(const char* path, const char* face, int height) {
  if (AddFontResourceA(path) == 0) {
    std::fprintf(stderr, "showcase: could not load %s\n", path);
    return nullptr;
  }
  return CreateFontA(height, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

SceneFonts LoadFonts(const Options& options) {
  SceneFonts fonts;
  for (const FontFile& file : kFontFiles) {
    fonts.fonts.push_back(SceneFont{LoadFont(file.path, file.face, file.height), file.sample,
                                    file.colour, file.opaque});
  }
  if (!options.convertedFont.empty()) {
    fonts.fonts.push_back(SceneFont{LoadFont(options.convertedFont.c_str(),
                                             options.convertedFace.c_str(),
                                             options.convertedHeight),
                                    "Converted from BDF", RGB(0, 70, 140), false});
  }
  return fonts;
}

// The 8-bit palette: a colour cube for the scene, and a ramp whose slots may
// be animated.
HPALETTE CreateScenePalette() {
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  for (int i = 0; i < kCubeEntries; ++i) {
    logical->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>((i / 36) * 51),
                                           static_cast<BYTE>(((i / 6) % 6) * 51),
                                           static_cast<BYTE>((i % 6) * 51), 0};
  }
  for (int i = 0; i < kRampEntries; ++i) {
    const COLORREF c = RampColour(i, 0);
    logical->palPalEntry[kRampFirstSlot + i] =
        PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), PC_RESERVED};
  }
  return CreatePalette(logical);
}

void AnimateRamp(HPALETTE palette) {
  PALETTEENTRY shifted[kRampEntries];
  for (int i = 0; i < kRampEntries; ++i) {
    const COLORREF c = RampColour(i, kRampEntries / 2);
    shifted[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), PC_RESERVED};
  }
  AnimatePalette(palette, kRampFirstSlot, kRampEntries, shifted);
}

void DrawTitle(HDC dc, int bitsPerPixel) {
  char title[96];
  std::snprintf(title, sizeof(title), "flatgdi showcase - %d bits per pixel%s", bitsPerPixel,
                bitsPerPixel == 8 ? " (palette)" : "");
  SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, kPanelGap, 6, title, static_cast<int>(std::char_traits<char>::length(title)));
}

bool DrawAtDepth(int bitsPerPixel, const SceneFonts& fonts, const std::string& path) {
  const LfbMode mode = {static_cast<uint16_t>(0x100 + bitsPerPixel), kScreenWidth, kScreenHeight,
                        static_cast<uint8_t>(bitsPerPixel), 0, kLfbGraphicsAttributes, 8, 16};
  if (!LfbSetMode(mode)) return false;
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (dc == nullptr) return false;
  HPALETTE palette = nullptr;
  if (bitsPerPixel == 8) {
    palette = CreateScenePalette();
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  DrawScene(dc, fonts, palette);
  DrawTitle(dc, bitsPerPixel);
  if (palette != nullptr) AnimateRamp(palette);
  const bool saved = LfbSavePng(path.c_str());
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteDC(dc);
  if (palette != nullptr) DeleteObject(palette);
  return saved;
}

int RunShowcase(void* context) {
  const Options& options = *static_cast<const Options*>(context);
  std::error_code ignored;
  std::filesystem::create_directories(options.outputDir, ignored);
  const SceneFonts fonts = LoadFonts(options);
  std::vector<std::string> screens;
  for (int depth : {8, 15, 16, 24, 32}) {
    const std::string path = options.outputDir + "/showcase-" + std::to_string(depth) + "bpp.png";
    if (!DrawAtDepth(depth, fonts, path)) {
      std::fprintf(stderr, "showcase: drawing at %d bits per pixel failed\n", depth);
      return 1;
    }
    std::printf("%s\n", path.c_str());
    screens.push_back(path);
    if (options.view) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  const std::string sheet = options.outputDir + "/showcase-contact-sheet.png";
  if (!WriteContactSheet(screens, sheet)) {
    std::fprintf(stderr, "showcase: could not write %s\n", sheet.c_str());
    return 1;
  }
  std::printf("%s\n", sheet.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (!options.view) return RunShowcase(&options);
  ViewerOptions viewer;
  viewer.title = "flatgdi showcase";
  viewer.holdMilliseconds = 1500;
  return RunInViewer(viewer, RunShowcase, &options);
}
