// Display DCs with a pen and a solid brush of known colours, for the line
// and shape tests.
#pragma once

#include <vector>

#include "dc/records/brush_object.h"
#include "dc/records/pen_object.h"
#include "dc/selection.h"
#include "exports/gdi32.h"
#include "tests/support/display_fixture.h"
#include "tests/support/drawing_reference.h"

constexpr COLORREF kPenColour = 0x000000FF;    // red
constexpr COLORREF kBrushColour = 0x00FF8000;  // a blue

class DrawFixture : public DisplayFixture {
 protected:
  void TearDown() override {
    if (dc_ != nullptr) DeleteDC(dc_);
    DisplayFixture::TearDown();
  }

  // A display DC of the depth with the pen and brush selected; the rows of
  // 8-bit surfaces are padded, so writes into padding show.
  HDC MakeDc(uint8_t bitsPerPixel, uint16_t width = 64, uint16_t height = 48) {
    const uint16_t pitch = bitsPerPixel == 8 ? static_cast<uint16_t>(width + 12) : 0;
    SetDisplayMode(bitsPerPixel, width, height, pitch);
    dc_ = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_NE(dc_, nullptr);
    SelectObject(dc_, CreatePen(0, 1, kPenColour));
    SelectObject(dc_, CreateSolidBrush(kBrushColour));
    ScrambleSurface(dc_, bitsPerPixel);
    return dc_;
  }

  // The stored value of a colour on the DC, as its brush conversion gives it.
  uint32_t PixelOf(COLORREF colour) {
    HGDIOBJ brush = CreateSolidBrush(colour);
    HGDIOBJ kept = SelectObject(dc_, brush);
    const uint32_t pixel = DcBrushPixel(dc_);
    SelectObject(dc_, kept);
    DeleteObject(brush);
    return pixel;
  }

  uint32_t PenPixel() { return PixelOf(kPenColour); }

  HDC dc_ = nullptr;
};

inline const uint8_t kDrawingDepths[] = {8, 15, 16, 24, 32};
