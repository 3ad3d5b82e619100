// Display DCs with a raster font selected and known text colours, and a
// font file whose characters exercise the glyph rules: widths of 5, 0, 9,
// 8 and 1, a default character outside the printable range.
#pragma once

#include <string>

#include "dc/selection.h"
#include "exports/gdi32.h"
#include "tests/support/display_fixture.h"
#include "tests/support/drawing_reference.h"
#include "tests/text/font_fixtures.h"

constexpr COLORREF kTextColour = 0x0000FF00;
constexpr COLORREF kBackColour = 0x00400080;
constexpr uint16_t kEdgeFontHeight = 10;

// Characters 32 .. 200, default index 96 (the character 128); every glyph
// has room for two columns, and a few report narrower widths.
inline Bytes EdgeFontFile() {
  FixtureFont font;
  font.face = "Edges";
  font.pixHeight = kEdgeFontHeight;
  font.firstChar = 32;
  font.lastChar = 200;
  font.defaultChar = 96;
  font.charWidth = 9;
  Bytes resource = MakeFontResource(font);
  const struct {
    char code;
    uint16_t width;
  } widths[] = {{'A', 5}, {'B', 0}, {'D', 8}, {'E', 1}};
  for (const auto& w : widths) PutWord(resource, kFntHeaderSize + 4 * (w.code - 32), w.width);
  return BuildFontFile(std::vector<ResourceGroup>{{0x8007, {MakeFontDirectory(font)}}, {0x8008, {resource}}});
}

inline const uint8_t kTextDepths[] = {8, 15, 16, 24, 32};

class TextFixture : public DisplayFixture {
 protected:
  void TearDown() override {
    if (dc_ != nullptr) DeleteDC(dc_);
    DisplayFixture::TearDown();
  }

  HDC MakeDc(uint8_t bitsPerPixel, uint16_t width = 96, uint16_t height = 40) {
    if (dc_ != nullptr) DeleteDC(dc_);
    const uint16_t pitch = bitsPerPixel == 8 ? static_cast<uint16_t>(width + 8) : 0;
    SetDisplayMode(bitsPerPixel, width, height, pitch);
    dc_ = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_NE(dc_, nullptr);
    SetTextColor(dc_, kTextColour);
    SetBkColor(dc_, kBackColour);
    ScrambleSurface(dc_, bitsPerPixel);
    return dc_;
  }

  // Loads the edge font once and selects it.
  HFONT SelectEdgeFont() {
    if (edgeFont_ == nullptr) {
      EXPECT_GT(AddFontBytes(EdgeFontFile()), 0);
      edgeFont_ = FontFor(HeightFor(kEdgeFontHeight), "Edges");
      EXPECT_EQ(PixHeightOf(edgeFont_), kEdgeFontHeight);
    }
    SelectObject(dc_, edgeFont_);
    return edgeFont_;
  }

  // The expected surface after the string is drawn at (x, y) in the DC's
  // current mode.
  SurfaceImage ExpectText(int x, int y, const std::string& text) {
    SurfaceImage image = CopySurface(dc_);
    ReferenceText(image, DataOf(static_cast<HFONT>(AsDc(dc_)->hFont)), x, y, text, DcTextPixel(dc_),
                  DcBkPixel(dc_), AsDc(dc_)->bkMode == TRANSPARENT);
    return image;
  }

  HDC dc_ = nullptr;
  HFONT edgeFont_ = nullptr;
};
