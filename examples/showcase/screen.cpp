/*
 * Sets the display to one depth, opens a screen DC, draws the scene with its title and reports the
 * first call that failed. At 8 bits the drawing runs through a logical palette; the other depths
 * draw directly. The drawing steps answer a null pointer for success or the name of the failed
 * call, which DrawScreen turns into the message.
 */
#include "examples/showcase/screen.h"

#include <cstdio>
#include <string>

#include "examples/showcase/layout.h"
#include "examples/showcase/scene_palette.h"
#include "exports/gdi32.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"
#include "platform/kernel32.h"

namespace {

void DrawTitle(HDC dc, int bitsPerPixel) {
  char title[96];
  std::snprintf(title, sizeof(title), "flatgdi showcase - %d bits per pixel%s", bitsPerPixel,
                bitsPerPixel == 8 ? " (palette)" : "");
  SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, kPanelGap, 6, title, static_cast<int>(std::char_traits<char>::length(title)));
}

// The library binds the display-mode library by name; a screen DC it
// cannot make says nothing of why, so look for the library first.
bool DisplayLibraryLoads() {
  HMODULE library = LoadLibraryA("LFBDRV");
  if (library == nullptr) return false;
  // This was only a probe, so its reference is given back.
  FreeLibrary(library);
  return true;
}

const char* DrawWithPalette(HDC dc, const SceneFonts& fonts) {
  HPALETTE palette = CreateScenePalette();
  if (palette == nullptr) return "CreatePalette";
  // The palette is selected and realized before any drawing, so that colours are matched against
  // its entries.
  SelectPalette(dc, palette, FALSE);
  const char* failure = RealizePalette(dc) == GDI_ERROR ? "RealizePalette" : nullptr;
  if (failure == nullptr) failure = DrawScene(dc, fonts, palette);
  if (failure == nullptr) DrawTitle(dc, 8);
  // The ramp turns last: 8-bit pixels hold slot numbers, so new slot colours show without
  // redrawing.
  if (failure == nullptr && !AnimateRamp(palette)) failure = "AnimatePalette";
  // Failures reach this point too. The default palette goes back first, so the scene's palette is
  // no longer selected when it is deleted.
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette);
  return failure;
}

}  // namespace

bool DrawScreen(int bitsPerPixel, const SceneFonts& fonts, std::string* problem) {
  if (!DisplayLibraryLoads()) {
    *problem = "the display-mode library LFBDRV cannot be loaded (LFBDRV.so belongs beside the program)";
    return false;
  }
  // The mode number follows from the depth: 8 gives 0x108 and 32 gives 0x120.
  const LfbMode mode = {static_cast<uint16_t>(0x100 + bitsPerPixel), kScreenWidth, kScreenHeight,
                        static_cast<uint8_t>(bitsPerPixel), 0, kLfbGraphicsAttributes, 8, 16};
  if (!LfbSetMode(mode)) {
    *problem = "the display has no " + std::to_string(kScreenWidth) + " x " +
               std::to_string(kScreenHeight) + " mode at this depth";
    return false;
  }
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (dc == nullptr) {
    *problem = "no screen DC: the display-mode library describes no usable mode, or memory ran out";
    return false;
  }
  const char* failure = nullptr;
  if (bitsPerPixel == 8) {
    failure = DrawWithPalette(dc, fonts);
  } else {
    failure = DrawScene(dc, fonts, nullptr);
    if (failure == nullptr) DrawTitle(dc, bitsPerPixel);
  }
  // The DC is released whether or not drawing succeeded; the message is built afterwards.
  DeleteDC(dc);
  if (failure != nullptr) *problem = std::string(failure) + " failed (most likely for want of memory)";
  return failure == nullptr;
}
