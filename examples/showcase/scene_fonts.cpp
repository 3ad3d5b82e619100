#include "examples/showcase/scene_fonts.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "exports/gdi32.h"

namespace {

struct FontFile {
  const char* path;
  const char* face;
  int height;  // in pixels
  const char* sample;
  COLORREF colour;
  bool opaque;
};

const FontFile kFontFiles[] = {
    {"/usr/share/angband/xtra/font/6x10x.fon", "6x10x", 10, "6x10: The quick brown fox", RGB(0, 0, 0), false},
    {"/usr/share/angband/xtra/font/8x13x.fon", "8X13XX", 13, "8x13 opaque", RGB(255, 255, 255), true},
    {"/usr/share/angband/xtra/font/10x20x.fon", "10X20x", 20, "10x20 Fonts!", RGB(150, 0, 0), false},
};

// Fonts are matched by comparing their cell height with 72/120 of the
// height asked for, truncated: the smallest height that asks for `pixels`.
int HeightAskingFor(int pixels) { return (pixels * 120 + 71) / 72; }

// Why a font file gave no fonts: the system's reason when it cannot be
// opened at all.
std::string UnloadableReason(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return "not a font resource file with a usable font";
}

// Whether the font that `font` selects carries the face asked for; the
// matcher picks the nearest height among all fonts when no face matches.
bool FaceMatches(HFONT font, const char* face) {
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (dc == nullptr) return false;
  HGDIOBJ previous = SelectObject(dc, font);
  // The zero fill leaves an empty name if nothing is written, and the extra byte keeps a
  // full-length name terminated.
  char selected[LF_FACESIZE + 1] = {};
  GetTextFaceA(dc, sizeof(selected), selected);
  // The font must leave the DC here, because LoadFont deletes it after a mismatch.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return strcasecmp(selected, face) == 0;
}

bool LoadFont(const FontFile& file, SceneFonts* fonts, std::string* problem) {
  if (AddFontResourceA(file.path) == 0) {
    *problem = std::string("cannot load the font file ") + file.path + ": " + UnloadableReason(file.path);
    return false;
  }
  HFONT font = CreateFontA(HeightAskingFor(file.height), 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                           file.face);
  if (font == nullptr) {
    *problem = "CreateFontA failed (most likely for want of memory)";
    return false;
  }
  if (!FaceMatches(font, file.face)) {
    *problem = std::string("no loaded font has the face \"") + file.face + "\" (from " + file.path + ")";
    DeleteObject(font);
    return false;
  }
  fonts->fonts.push_back(SceneFont{font, file.sample, file.colour, file.opaque});
  return true;
}

}  // namespace

bool LoadSceneFonts(const Options& options, SceneFonts* fonts, std::string* problem) {
  for (const FontFile& file : kFontFiles) {
    if (!LoadFont(file, fonts, problem)) return false;
  }
  if (options.convertedFont.empty()) return true;
  const FontFile converted = {options.convertedFont.c_str(), options.convertedFace.c_str(),
                              options.convertedHeight, "Converted from BDF", RGB(0, 70, 140), false};
  return LoadFont(converted, fonts, problem);
}
