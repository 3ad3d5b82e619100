// The colour table a DC draws with: every solid colour at 8 bits becomes an
// entry of the table the surface really has, the table a BitBlt into the DC
// searches, and a memory DC made from another keeps its source's table and
// orientation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "exports/gdi32.h"
#include "tests/palette/palette_test_support.h"
#include "tests/support/display_dc.h"
#include "tests/support/display_fixture.h"

namespace {

class ColourTable : public DisplayFixture {
 protected:
  HDC Screen(uint8_t bitsPerPixel) {
    SetDisplayMode(bitsPerPixel, 16, 8);
    return CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  }
};

// An 8-bit DIB whose table is a grey ramp (entry i is grey level i),
// selected into a memory DC.
struct GreyDib {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ kept = nullptr;
  uint8_t* bits = nullptr;

  GreyDib(HDC source, int width, int height) {
    void* p = nullptr;
    bitmap = NewDibSection(width, height, 8, &p);
    bits = static_cast<uint8_t*>(p);
    dc = CreateCompatibleDC(source);
    kept = SelectObject(dc, bitmap);
    std::vector<RGBQUAD> ramp(256);
    for (int i = 0; i < 256; ++i) ramp[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    SetDIBColorTable(dc, 0, 256, ramp.data());
  }
  ~GreyDib() {
    SelectObject(dc, kept);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// A 1 × 1 32-bit DIB in a memory DC holding one colour, as a blit source.
struct ColourSource {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ kept = nullptr;

  ColourSource(HDC source, COLORREF colour) {
    void* p = nullptr;
    bitmap = NewDibSection(1, 1, 32, &p);
    *static_cast<uint32_t*>(p) = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    dc = CreateCompatibleDC(source);
    kept = SelectObject(dc, bitmap);
  }
  ~ColourSource() {
    SelectObject(dc, kept);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// Each way a solid colour reaches an 8-bit grey DIB gives the ramp's own
// entry: the pixel, the brush, the DC brush colour, the pen, the background
// and text colours, and a BitBlt of the same colour.
TEST_F(ColourTable, EverySolidColourOnAnEightBitDibIsAnEntryOfItsTable) {
  HDC screen = Screen(32);
  GreyDib grey(screen, 8, -2);
  const COLORREF white = RGB(255, 255, 255), dark = RGB(0x33, 0x33, 0x33);

  EXPECT_EQ(SetPixel(grey.dc, 0, 0, white), white);
  EXPECT_EQ(grey.bits[0], 255);
  ColourSource source(screen, white);
  ASSERT_TRUE(BitBlt(grey.dc, 1, 0, 1, 1, source.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(grey.bits[1], 255);

  HBRUSH brush = CreateSolidBrush(dark);
  HGDIOBJ oldBrush = SelectObject(grey.dc, brush);
  ASSERT_TRUE(PatBlt(grey.dc, 2, 0, 1, 1, PATCOPY));
  EXPECT_EQ(grey.bits[2], 0x33);
  SetDCBrushColor(grey.dc, white);
  ASSERT_TRUE(PatBlt(grey.dc, 3, 0, 1, 1, PATCOPY));
  EXPECT_EQ(grey.bits[3], 255);
  SelectObject(grey.dc, oldBrush);
  DeleteObject(brush);

  HPEN pen = CreatePen(PS_SOLID, 1, dark);
  HGDIOBJ oldPen = SelectObject(grey.dc, pen);
  MoveToEx(grey.dc, 4, 0, nullptr);
  LineTo(grey.dc, 5, 0);
  EXPECT_EQ(grey.bits[4], 0x33);
  SelectObject(grey.dc, oldPen);
  DeleteObject(pen);

  // A 1-bit source stores the background pixel for its set bits and the
  // text pixel for its clear ones.
  SetBkColor(grey.dc, white);
  SetTextColor(grey.dc, dark);
  const uint8_t monoBits[2] = {0x80, 0};
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, monoBits);
  HDC monoDc = CreateCompatibleDC(screen);
  HGDIOBJ keptMono = SelectObject(monoDc, mono);
  ASSERT_TRUE(BitBlt(grey.dc, 6, 0, 2, 1, monoDc, 0, 0, SRCCOPY));
  EXPECT_EQ(grey.bits[6], 255);
  EXPECT_EQ(grey.bits[7], 0x33);
  SelectObject(monoDc, keptMono);
  DeleteDC(monoDc);
  DeleteObject(mono);
  DeleteDC(screen);
}

// A selected palette of three entries: slots past its count are zero (exact
// black) but no colour may find them, by pixel or by blit alike.
TEST_F(ColourTable, AShortPaletteIsSearchedOnlyUpToItsCount) {
  HDC screen = Screen(8);
  HPALETTE palette = NewPalette(Entries({0x00FFFFFF, 0x00202020, 0x00808080}));
  SelectPalette(screen, palette, FALSE);
  ColourSource black(screen, RGB(0, 0, 0));
  ASSERT_TRUE(BitBlt(screen, 0, 0, 1, 1, black.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(ScreenPixel(0, 0), 1);
  EXPECT_EQ(SetPixel(screen, 1, 0, RGB(0, 0, 0)), 0x00202020u);
  EXPECT_EQ(ScreenPixel(1, 0), 1);
  DeleteDC(screen);
}

// A fresh memory DC still holds the shared default bitmap: realizing a
// palette there rewrites no table.
TEST_F(ColourTable, RealizingOnTheDefaultBitmapChangesNoTable) {
  HDC screen = Screen(8);
  HDC memory = CreateCompatibleDC(screen);
  SelectPalette(memory, NewPalette(Entries({0x00123456, 0x00654321})), FALSE);
  EXPECT_EQ(RealizePalette(memory), 0u);
  HDC other = CreateCompatibleDC(screen);
  uint32_t table[2] = {1, 1};
  ASSERT_EQ(GetDIBColorTable(other, 0, 2, reinterpret_cast<RGBQUAD*>(table)), 2u);
  EXPECT_EQ(table[0], 0u);
  EXPECT_EQ(table[1], 0x00FFFFFFu);
  DeleteDC(other);
  DeleteDC(memory);
  DeleteDC(screen);
}

// B = CreateCompatibleDC(A) draws on A's bottom-up grey DIB: it reads,
// writes, copies out and makes bitmaps exactly as A does.
TEST_F(ColourTable, AMemoryDcMadeFromAMemoryDcAnswersAsItsSource) {
  HDC screen = Screen(32);
  GreyDib a(screen, 4, 3);
  for (int i = 0; i < 12; ++i) a.bits[i] = static_cast<uint8_t>(20 * i + 7);
  HDC b = CreateCompatibleDC(a.dc);
  ASSERT_NE(b, nullptr);

  EXPECT_EQ(GetPixel(b, 1, 2), GetPixel(a.dc, 1, 2));
  EXPECT_EQ(GetPixel(b, 1, 2), RGB(187, 187, 187));

  std::vector<std::vector<uint32_t>> copies;
  for (HDC from : {a.dc, b}) {
    void* p = nullptr;
    HBITMAP out = NewDibSection(4, -3, 32, &p);
    HDC outDc = CreateCompatibleDC(screen);
    HGDIOBJ kept = SelectObject(outDc, out);
    ASSERT_TRUE(BitBlt(outDc, 0, 0, 4, 3, from, 0, 0, SRCCOPY));
    const uint32_t* pixels = static_cast<uint32_t*>(p);
    copies.emplace_back(pixels, pixels + 12);
    SelectObject(outDc, kept);
    DeleteDC(outDc);
    DeleteObject(out);
  }
  EXPECT_EQ(copies[1], copies[0]);
  EXPECT_EQ(copies[0][0], 0x00A7A7A7u);  // the last row in memory is the top row

  ColourSource light(screen, RGB(0xC0, 0xC0, 0xC0));
  ASSERT_TRUE(BitBlt(a.dc, 0, 0, 1, 1, light.dc, 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(b, 1, 0, 1, 1, light.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(a.bits[0], 0xC0);
  EXPECT_EQ(a.bits[1], 0xC0);
  SetPixel(a.dc, 2, 0, PALETTEINDEX(77));
  SetPixel(b, 3, 0, PALETTEINDEX(77));
  EXPECT_EQ(a.bits[2], 77);
  EXPECT_EQ(a.bits[3], 77);

  std::vector<std::vector<uint32_t>> tables;
  for (HDC from : {a.dc, b}) {
    HBITMAP made = CreateCompatibleBitmap(from, 2, 2);
    HDC probe = CreateCompatibleDC(screen);
    HGDIOBJ kept = SelectObject(probe, made);
    std::vector<uint32_t> table(256);
    EXPECT_EQ(GetDIBColorTable(probe, 0, 256, reinterpret_cast<RGBQUAD*>(table.data())), 256u);
    tables.push_back(table);
    SelectObject(probe, kept);
    DeleteDC(probe);
    DeleteObject(made);
  }
  EXPECT_EQ(tables[1], tables[0]);
  EXPECT_EQ(tables[0][200], 0x00C8C8C8u);
  DeleteDC(b);
  DeleteDC(screen);
}

// The entry nearest to a colour by the sum of absolute differences, the
// lowest index on ties; entries as COLORREFs (top byte ignored).
uint32_t NearestOf(COLORREF colour, const std::vector<uint32_t>& entries) {
  uint32_t best = 0, bestDistance = ~0u;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    uint32_t distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = (colour >> shift) & 0xFF, b = (entries[i] >> shift) & 0xFF;
      distance += static_cast<uint32_t>(a > b ? a - b : b - a);
    }
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

// 256 far colours with one slot near the probe, as COLORREFs with flags.
std::vector<uint32_t> TableNear(uint32_t slot, COLORREF near, uint32_t flags) {
  std::vector<uint32_t> table(256);
  for (uint32_t i = 0; i < 256; ++i) table[i] = flags | ((i & 1 ? 0x00FF00FFu : 0x00FFFFFFu) - i);
  table[slot] = flags | near;
  return table;
}

std::vector<RGBQUAD> AsQuads(const std::vector<uint32_t>& colours) {
  std::vector<RGBQUAD> quads;
  for (uint32_t c : colours) quads.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
  return quads;
}

std::vector<PALETTEENTRY> AsEntries(const std::vector<uint32_t>& words) {
  std::vector<PALETTEENTRY> entries(words.size());
  std::memcpy(entries.data(), words.data(), 4 * words.size());
  return entries;
}

// The same colour drawn again and again while the table under it changes:
// each pixel, line and answer is that of a fresh search of the table as it
// now stands, read back through the interface.
TEST_F(ColourTable, ARepeatedColourFollowsEveryChangeOfTheTable) {
  HDC screen = Screen(8);
  void* p = nullptr;
  HBITMAP dib = NewDibSection(4, -1, 8, &p);
  const uint8_t* bits = static_cast<uint8_t*>(p);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ keptBitmap = SelectObject(dc, dib);
  const COLORREF probe = RGB(90, 160, 30), near = RGB(92, 158, 33);
  HPEN pen = CreatePen(PS_SOLID, 1, probe);
  HGDIOBJ keptPen = SelectObject(dc, pen);
  HPALETTE palette = nullptr;

  const auto expectFresh = [&](const char* step, bool drawsWithPalette) {
    std::vector<uint32_t> table;
    if (drawsWithPalette) {
      table = Slots(palette, 0, 256);
    } else {
      std::vector<RGBQUAD> quads(256);
      ASSERT_EQ(GetDIBColorTable(dc, 0, 256, quads.data()), 256u) << step;
      for (const RGBQUAD& q : quads) table.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    }
    const uint32_t index = NearestOf(probe, table);
    EXPECT_EQ(SetPixel(dc, 0, 0, probe), table[index]) << step;
    EXPECT_EQ(bits[0], index) << step;
    MoveToEx(dc, 1, 0, nullptr);
    LineTo(dc, 2, 0);
    EXPECT_EQ(bits[1], index) << step;
  };

  SetDIBColorTable(dc, 0, 256, AsQuads(TableNear(10, near, 0)).data());
  expectFresh("bitmap table", false);
  SetDIBColorTable(dc, 0, 256, AsQuads(TableNear(20, near, 0)).data());
  expectFresh("bitmap table set again", false);

  palette = NewPalette(AsEntries(TableNear(30, near, PC_RESERVED << 24)));
  SelectPalette(dc, palette, FALSE);
  expectFresh("palette selected", true);
  SetPaletteEntries(palette, 0, 256, AsEntries(TableNear(40, near, PC_RESERVED << 24)).data());
  expectFresh("palette entries set", true);
  AnimatePalette(palette, 0, 256, AsEntries(TableNear(50, near, PC_RESERVED << 24)).data());
  expectFresh("palette animated", true);
  ResizePalette(palette, 45);
  expectFresh("palette shrunk", true);
  ResizePalette(palette, 256);
  expectFresh("palette grown", true);

  // A saved state keeps the palette's table; the bitmap's is drawn with
  // meanwhile, and the palette changes before the state comes back.
  const int saved = SaveDC(dc);
  SelectObject(dc, dib);
  expectFresh("bitmap selected over the palette", false);
  SetPaletteEntries(palette, 0, 256, AsEntries(TableNear(60, near, 0)).data());
  RestoreDC(dc, saved);
  expectFresh("palette restored after a change", true);

  // Realizing writes the palette into the bitmap's table.
  RealizePalette(dc);
  SelectObject(dc, dib);
  expectFresh("bitmap table realized", false);

  SelectObject(dc, keptPen);
  DeleteObject(pen);
  SelectObject(dc, keptBitmap);
  DeleteDC(dc);
  DeleteObject(dib);
  DeleteObject(palette);
  DeleteDC(screen);
}
}  // namespace
