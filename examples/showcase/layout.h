// Where the showcase scene puts its panels, shared by the program and its
// test.
#pragma once

#include "platform/win32.h"

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kPanelWidth = 256;
constexpr int kPanelHeight = 184;
constexpr int kCaptionHeight = 18;
constexpr int kPanelGap = 8;
constexpr int kTitleHeight = 28;
constexpr int kBitmapSize = 36;

// The 8-bit palette: a 6 x 6 x 6 colour cube, then a ramp that is animated.
constexpr int kCubeEntries = 216;
constexpr int kRampFirstSlot = kCubeEntries;
constexpr int kRampEntries = 30;

// The ramp's bars in the last panel, one per ramp colour, from the panel's
// corner.
constexpr int kRampBarLeft = 8;
constexpr int kRampBarTop = 30;
constexpr int kRampBarWidth = 5;
constexpr int kRampBarBottom = 170;

struct Panel {
  int x;
  int y;
};

// Panels are numbered row by row, three to a row.
inline Panel PanelAt(int index) {
  return Panel{kPanelGap + (index % 3) * (kPanelWidth + kPanelGap),
               kTitleHeight + (index / 3) * (kPanelHeight + kPanelGap)};
}
