/*
 * Paints a background and nine captioned panels, showing a different kind of GDI drawing in each,
 * and answers the name of the first recorded call that failed. DrawScene clears the shared
 * firstFailure and runs the panel functions in order; they report results through Succeeded and
 * Made, and drawing goes on after a failure. BrushScope and PenScope keep an object selected for
 * one block. Captions leave their font, text colour and background mode on the DC, so later
 * drawing sets what it relies on. The bitmap panels build pixels in memory and copy them over
 * through a memory DC.
 */
#include "examples/showcase/scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "examples/showcase/layout.h"
#include "examples/showcase/scene_palette.h"
#include "exports/gdi32.h"

namespace {

// The first call of the scene that failed, or null while every call has
// done its part.
const char* firstFailure = nullptr;

// Later failures don't replace the first, which may have caused them. The pointer itself is kept
// and handed out by DrawScene, so `call` has to be a string that outlives the scene, such as a
// literal.
bool Succeeded(bool ok, const char* call) {
  if (!ok && firstFailure == nullptr) firstFailure = call;
  return ok;
}

// Hands the handle straight through, so a creation can be recorded inside an initializer or an
// argument. A null handle is passed on as well, and the caller still has to deal with it.
template <typename Handle>
Handle Made(Handle handle, const char* call) {
  Succeeded(handle != nullptr, call);
  return handle;
}

constexpr COLORREF kInk = RGB(20, 20, 30);
constexpr COLORREF kPaper = RGB(250, 248, 240);

// Owns the brush it is given: the destructor first selects the previous brush again and then
// deletes this one, so that it is not deleted while still in use by the DC. A copy would delete
// the brush twice. The DC must outlive the scope.
struct BrushScope {
  HDC dc;
  HGDIOBJ previous;
  HBRUSH brush;
  BrushScope(HDC target, HBRUSH created) : dc(target), brush(created) {
    previous = SelectObject(dc, brush);
  }
  ~BrushScope() {
    SelectObject(dc, previous);
    DeleteObject(brush);
  }
};

// The same for a solid one-pixel pen, which it creates itself. `previous` is set in the body
// because the pen has to exist before it can be selected.
struct PenScope {
  HDC dc;
  HGDIOBJ previous;
  HPEN pen;
  PenScope(HDC target, COLORREF colour)
      : dc(target), pen(Made(CreatePen(PS_SOLID, 1, colour), "CreatePen")) {
    previous = SelectObject(dc, pen);
  }
  ~PenScope() {
    SelectObject(dc, previous);
    DeleteObject(pen);
  }
};

HBRUSH SolidBrush(COLORREF colour) { return Made(CreateSolidBrush(colour), "CreateSolidBrush"); }

HBRUSH PatternBrush(HBITMAP pattern) { return Made(CreatePatternBrush(pattern), "CreatePatternBrush"); }

void TextLine(HDC dc, int x, int y, const char* text) {
  Succeeded(TextOutA(dc, x, y, text, static_cast<int>(strlen(text))), "TextOutA");
}

// Right and bottom are exclusive, and no pen is involved, so rectangles that share an edge
// coordinate meet without overlapping.
void Fill(HDC dc, const RECT& r, COLORREF colour) {
  BrushScope brush(dc, SolidBrush(colour));
  Succeeded(PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY), "PatBlt");
}

// The font, the transparent mode and the white text colour stay on the DC afterwards; a panel that
// draws text or a one-bit pattern has to set its own.
void Caption(HDC dc, const Panel& panel, const char* text) {
  Fill(dc, RECT{panel.x, panel.y, panel.x + kPanelWidth, panel.y + kCaptionHeight},
       RGB(40, 60, 110));
  SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextLine(dc, panel.x + 4, panel.y + 2, text);
}

void PanelBackground(HDC dc, const Panel& panel, const char* caption) {
  Fill(dc, RECT{panel.x, panel.y, panel.x + kPanelWidth, panel.y + kPanelHeight}, kPaper);
  Caption(dc, panel, caption);
}

// An 8 x 8 one-bit pattern: set bits take the background colour, clear bits
// the text colour of the DC it is drawn on.
HBITMAP MakeCheckerPattern() {
  // CreateBitmap takes rows padded to 16 bits, and the low byte comes first in memory, so it holds
  // the eight pixels. 0xF0 sets the left four and 0x0F the right four, which gives squares of 4 x
  // 4.
  const uint16_t rows[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
  return Made(CreateBitmap(8, 8, 1, 1, rows), "CreateBitmap");
}

HBITMAP MakeColourPattern(HDC dc) {
  BITMAPINFO info = {};
  // The negative height makes row 0 of the memory the top row.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = Made(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0),
                        "CreateDIBSection");
  if (bitmap == nullptr) return nullptr;
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The mask makes the stripes wrap at the tile's edge: x = 7 gives 7 in row 0, and x = 0 of
      // the next tile gives 0, just as 8 & 7 would. Each stripe is 3 pixels of every 8.
      const bool diagonal = ((x + y) & 7) < 3;
      pixels[y * 8 + x] = diagonal ? 0x00E04020u : 0x00F0D060u;
    }
  }
  return bitmap;
}

void DrawFills(HDC dc, const Panel& p) {
  PanelBackground(dc, p, "Solid and pattern fills");
  const COLORREF colours[] = {RGB(220, 40, 40), RGB(40, 170, 60), RGB(40, 80, 220),
                              RGB(240, 200, 30)};
  for (int i = 0; i < 4; ++i) {
    // Blocks of 50 pixels at steps of 60; the last spans 190 to 240 of the panel's 256.
    Fill(dc, RECT{p.x + 10 + i * 60, p.y + 26, p.x + 60 + i * 60, p.y + 76}, colours[i]);
  }
  HBITMAP checker = MakeCheckerPattern();
  {
    BrushScope brush(dc, PatternBrush(checker));
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(120, 0, 160));
    Succeeded(PatBlt(dc, p.x + 10, p.y + 86, 110, 80, PATCOPY), "PatBlt");
  }
  DeleteObject(checker);
  HBITMAP colourful = MakeColourPattern(dc);
  {
    BrushScope brush(dc, PatternBrush(colourful));
    Succeeded(PatBlt(dc, p.x + 130, p.y + 86, 110, 80, PATCOPY), "PatBlt");
  }
  DeleteObject(colourful);
}

void DrawShapes(HDC dc, const Panel& p) {
  PanelBackground(dc, p, "Rectangles and polygons");
  {
    PenScope pen(dc, RGB(0, 0, 0));
    BrushScope brush(dc, SolidBrush(RGB(120, 200, 250)));
    Succeeded(Rectangle(dc, p.x + 10, p.y + 26, p.x + 90, p.y + 86), "Rectangle");
  }
  {
    PenScope pen(dc, RGB(150, 30, 30));
    BrushScope brush(dc, SolidBrush(RGB(250, 150, 60)));
    POINT hexagon[6];
    for (int i = 0; i < 6; ++i) {
      const double a = i * 3.14159265358979 / 3.0;
      // Corners are 60 degrees apart on an ellipse with radii 50 and 40. Corner 1 is 25 to the
      // right and 40 * 0.866 = 34.64 down, which lround makes 35 where a plain cast would give 34.
      hexagon[i] = POINT{p.x + 160 + static_cast<LONG>(lround(50 * cos(a))),
                         p.y + 70 + static_cast<LONG>(lround(40 * sin(a)))};
    }
    Succeeded(Polygon(dc, hexagon, 6), "Polygon");
  }
  {
    PenScope pen(dc, RGB(20, 60, 20));
    BrushScope brush(dc, SolidBrush(RGB(90, 200, 90)));
    // A concave T; its fan of triangles starts at an inner corner, which
    // sees the whole shape.
    const int l = p.x + 20;
    const int t = p.y + 100;
    // clang-format off
    const POINT tee[8] = {{l + 30, t + 24}, {l, t + 24}, {l, t}, {l + 90, t},
                          {l + 90, t + 24}, {l + 60, t + 24}, {l + 60, t + 76}, {l + 30, t + 76}};
    // clang-format on
    Succeeded(Polygon(dc, tee, 8), "Polygon");
  }
  {
    PenScope pen(dc, RGB(60, 0, 90));
    BrushScope brush(dc, SolidBrush(RGB(200, 160, 240)));
    // Concave too; the fan starts at the tip, which sees every corner.
    // clang-format off
    const POINT arrow[7] = {{p.x + 240, p.y + 140}, {p.x + 190, p.y + 178}, {p.x + 190, p.y + 162},
                            {p.x + 130, p.y + 162}, {p.x + 130, p.y + 118}, {p.x + 190, p.y + 118},
                            {p.x + 190, p.y + 100}};
    // clang-format on
    Succeeded(Polygon(dc, arrow, 7), "Polygon");
  }
}

void DrawLines(HDC dc, const Panel& p) {
  PanelBackground(dc, p, "Lines and polylines");
  const int cx = p.x + 70;
  const int cy = p.y + 110;
  for (int i = 0; i < 24; ++i) {
    const double a = i * 2 * 3.14159265358979 / 24;
    // The red and green values run from 0 to 254, so they stay within a byte at every angle.
    PenScope pen(dc, RGB(static_cast<int>(127 + 127 * cos(a)), static_cast<int>(127 + 127 * sin(a)),
                         200));
    // LineTo moves the current position to its end point, so without this step the spokes would be
    // chained end to end instead of starting at the centre.
    MoveToEx(dc, cx, cy, nullptr);
    Succeeded(LineTo(dc, cx + static_cast<int>(lround(60 * cos(a))),
                     cy + static_cast<int>(lround(60 * sin(a)))),
              "LineTo");
  }
  // A sine wave from x 140 to 250, short of the panel's right edge.
  constexpr int kWavePoints = 56;
  POINT wave[kWavePoints];
  for (int i = 0; i < kWavePoints; ++i) {
    // Dividing by 5.0 keeps the fraction; the last point is at 11 radians, about one and three
    // quarter waves.
    wave[i] = POINT{p.x + 140 + i * 2, p.y + 60 + static_cast<LONG>(lround(25 * sin(i / 5.0)))};
  }
  {
    PenScope pen(dc, RGB(200, 0, 0));
    Succeeded(Polyline(dc, wave, kWavePoints), "Polyline");
  }
  for (int k = 0; k < 3; ++k) {
    POINT zigzag[5];
    for (int i = 0; i < 5; ++i) {
      // Odd points lie 16 lower. The lowest row reaches 110 + 48 + 16 = 174, within the panel's
      // 184.
      zigzag[i] = POINT{p.x + 140 + i * 26, p.y + 110 + k * 24 + ((i % 2) ? 16 : 0)};
    }
    PenScope pen(dc, RGB(0, 60 + k * 60, 160));
    Succeeded(Polyline(dc, zigzag, 5), "Polyline");
  }
}

void DrawClipAndViewport(HDC dc, const Panel& p) {
  PanelBackground(dc, p, "Clip rectangle, viewport");
  const RECT box{p.x + 20, p.y + 40, p.x + 120, p.y + 140};
  // The black rectangle is one pixel larger on each side, so the white one on top leaves a thin
  // frame that lies outside the clip rectangle.
  Fill(dc, RECT{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, RGB(0, 0, 0));
  Fill(dc, box, RGB(255, 255, 255));
  // The saved state holds the clip from before the panel. Without the matching RestoreDC,
  // everything drawn later would be cut to this box.
  Succeeded(SaveDC(dc) != 0, "SaveDC");
  Succeeded(IntersectClipRect(dc, box.left, box.top, box.right, box.bottom) != 0,  // ERROR
            "IntersectClipRect");
  {
    BrushScope brush(dc, SolidBrush(RGB(240, 80, 120)));
    PenScope pen(dc, RGB(120, 0, 40));
    // All three corners lie outside the box. Unclipped, the triangle would run over the caption
    // and past the panel's left edge.
    const POINT big[3] = {{p.x - 20, p.y + 160}, {p.x + 70, p.y + 10}, {p.x + 200, p.y + 170}};
    Succeeded(Polygon(dc, big, 3), "Polygon");
  }
  for (int i = 0; i < 10; ++i) {
    PenScope pen(dc, RGB(0, 100 + i * 15, 0));
    MoveToEx(dc, p.x, p.y + 30 + i * 15, nullptr);
    // Unclipped, the last line would end at 60 + 135 = 195, below the panel's 184.
    Succeeded(LineTo(dc, p.x + kPanelWidth, p.y + 60 + i * 15), "LineTo");
  }
  Succeeded(RestoreDC(dc, -1), "RestoreDC");
  const COLORREF colours[3] = {RGB(250, 180, 0), RGB(0, 180, 200), RGB(120, 60, 200)};
  for (int i = 0; i < 3; ++i) {
    POINT old;
    // The kite's coordinates stay the same and only the origin moves, by 30 across and 45 down
    // each time; the last kite spans 200 to 240 and 130 to 170. The old origin is put back in each
    // round because the panel's other coordinates count from it.
    SetViewportOrgEx(dc, p.x + 140 + i * 30, p.y + 40 + i * 45, &old);
    BrushScope brush(dc, SolidBrush(colours[i]));
    PenScope pen(dc, RGB(0, 0, 0));
    const POINT kite[4] = {{20, 0}, {40, 20}, {20, 40}, {0, 20}};
    Succeeded(Polygon(dc, kite, 4), "Polygon");
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  }
}

void DrawRegions(HDC dc, const Panel& p) {
  PanelBackground(dc, p, "Regions");
  HRGN region = Made(CreateRectRgn(p.x + 15, p.y + 30, p.x + 115, p.y + 110), "CreateRectRgn");
  {
    BrushScope brush(dc, SolidBrush(RGB(60, 120, 200)));
    Succeeded(PaintRgn(dc, region), "PaintRgn");
  }
  HBRUSH orange = SolidBrush(RGB(250, 140, 20));
  // The moves add up on one region: its left top corner goes from (15, 30) to (75, 80) and then to
  // (135, 100), so the last rectangle ends at (235, 180), inside the panel.
  OffsetRgn(region, 60, 50);
  // FillRgn uses the brush for this call alone, so no scope is needed and the brush can be deleted
  // directly below.
  Succeeded(FillRgn(dc, region, orange), "FillRgn");
  OffsetRgn(region, 60, 20);
  HBITMAP checker = MakeCheckerPattern();
  HBRUSH pattern = PatternBrush(checker);
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 120, 60));
  Succeeded(FillRgn(dc, region, pattern), "FillRgn");
  DeleteObject(pattern);
  DeleteObject(checker);
  DeleteObject(orange);
  DeleteObject(region);
}

void DrawText(HDC dc, const Panel& p, const SceneFonts& fonts) {
  PanelBackground(dc, p, "Raster fonts");
  // Lines of text start at 6 and can cross into this second colour at 96: opaque cells hide the
  // change behind them, transparent ones let it show.
  Fill(dc, RECT{p.x + 96, p.y + 22, p.x + kPanelWidth, p.y + kPanelHeight}, RGB(255, 230, 150));
  SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  SetTextColor(dc, kInk);
  SetBkColor(dc, RGB(180, 220, 255));
  SetBkMode(dc, OPAQUE);
  TextLine(dc, p.x + 6, p.y + 26, "OEM font, opaque");
  SetBkMode(dc, TRANSPARENT);
  TextLine(dc, p.x + 6, p.y + 44, "OEM, transparent");
  int y = p.y + 64;
  for (const SceneFont& font : fonts.fonts) {
    // A font that was not loaded takes up no row.
    if (font.handle == nullptr) continue;
    HGDIOBJ previous = SelectObject(dc, font.handle);
    SetBkMode(dc, font.opaque ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, RGB(40, 60, 110));
    SetTextColor(dc, font.colour);
    TextLine(dc, p.x + 6, y, font.sample);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    // The step is the font's own height, so the metrics are read while it is still selected.
    y += metrics.tmHeight + 2;
    SelectObject(dc, previous);
  }
  SetBkMode(dc, OPAQUE);
}

// A small picture for the bitmap panel: bands of 8 hues, mirrored in the
// lower half so that a picture upside down would show it; two colours take
// a ring instead.
COLORREF PictureColour(int x, int y, int size, int bits) {
  if (bits == 1) {
    // Doubled coordinates put the centre between pixels without fractions: at size 36, dx runs
    // from -35 to 35. The ring takes r2 between 432 and 1296, a radius of about 10.4 to 18 pixels.
    // As the ring looks the same upside down, the bar in the top 6 rows shows which way is up.
    const int dx = 2 * x - size + 1;
    const int dy = 2 * y - size + 1;
    const int r2 = dx * dx + dy * dy;
    const bool ring = r2 < size * size && r2 > size * size / 3;
    return ring || y < size / 6 ? RGB(240, 230, 40) : RGB(30, 30, 30);
  }
  // For x below size the band stays within 0 to 7: at size 36, x = 4 gives 32 / 36 = 0, x = 5
  // gives 1 and x = 35 gives 7.
  const int band = (x * 8) / size;
  const COLORREF hues[8] = {RGB(230, 30, 30), RGB(240, 150, 20), RGB(240, 230, 40),
                            RGB(40, 190, 60), RGB(30, 180, 220), RGB(40, 60, 220),
                            RGB(150, 50, 200), RGB(30, 30, 30)};
  return y < size / 2 ? hues[band] : hues[7 - band];
}

// A COLORREF has red in its low byte, a DIB pixel or table entry has blue there, so the two are
// swapped: 0x003C2814 becomes 0x0014283C.
uint32_t QuadOf(COLORREF c) {
  return static_cast<uint32_t>(GetBValue(c)) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         (static_cast<uint32_t>(GetRValue(c)) << 16);
}

// Writes one pixel into a DIB's bits at any depth; 1- and 4-bit pixels are
// indexes into the table that MakeBitmap installs.
void StorePixel(uint8_t* row, int bits, int x, COLORREF colour, const COLORREF* table,
                int tableSize) {
  // Finds the table entry with the smallest sum of channel differences; on a tie the earlier one
  // stays. The start value is far above the largest possible sum, 765. With an empty table the
  // loop does nothing, and the deeper formats don't use the index.
  int index = 0;
  int best = 1 << 30;
  for (int i = 0; i < tableSize; ++i) {
    const int d = abs(GetRValue(colour) - GetRValue(table[i])) +
                  abs(GetGValue(colour) - GetGValue(table[i])) +
                  abs(GetBValue(colour) - GetBValue(table[i]));
    if (d < best) {
      best = d;
      index = i;
    }
  }
  const uint32_t quad = QuadOf(colour);
  switch (bits) {
    // The leftmost pixel is in the highest bit: x = 10 goes to byte 1, bit 5. Bits are ORed in,
    // here and for 4 bits, so the row must be zero beforehand and each pixel stored once.
    case 1: row[x / 8] |= static_cast<uint8_t>((index & 1) << (7 - x % 8)); break;
    case 4: row[x / 2] |= static_cast<uint8_t>((index & 15) << (x % 2 ? 0 : 4)); break;
    case 8: row[x] = static_cast<uint8_t>(index); break;
    case 16: {
      const uint16_t v = static_cast<uint16_t>(((GetRValue(colour) >> 3) << 11) |
                                               ((GetGValue(colour) >> 2) << 5) |
                                               (GetBValue(colour) >> 3));
      memcpy(row + 2 * x, &v, 2);
      break;
    }
    // The low three bytes are blue, green and red in memory order on a little-endian machine.
    case 24: memcpy(row + 3 * x, &quad, 3); break;
    default: memcpy(row + 4 * x, &quad, 4); break;
  }
}

// A DIB section of the header and colour table in `info`, its rows set from
// `rows`, packed back to back as SetDIBits takes them.
HBITMAP DibSectionOf(HDC dc, std::vector<uint8_t>& info, const std::vector<uint8_t>& rows) {
  auto* bitmapInfo = reinterpret_cast<BITMAPINFO*>(info.data());
  // A top-down bitmap has a negative height, while SetDIBits takes and answers a count of rows.
  const int height = abs(bitmapInfo->bmiHeader.biHeight);
  void* bits = nullptr;
  HBITMAP bitmap = Made(CreateDIBSection(dc, bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0),
                        "CreateDIBSection");
  if (bitmap != nullptr) {
    // A short count is recorded as a failure, but the bitmap is still returned and the caller has
    // to delete it.
    Succeeded(SetDIBits(dc, bitmap, 0, height, rows.data(), bitmapInfo, DIB_RGB_COLORS) == height,
              "SetDIBits");
  }
  return bitmap;
}

// The colours of the palette's cube, the part of it that is not animated.
std::vector<COLORREF> CubeColours(HPALETTE palette) {
  PALETTEENTRY entries[kCubeEntries];
  // The count read may be smaller than asked for, or 0. The list is then shorter or empty, and
  // MakeBitmap falls back to its sixteen colours when it is empty.
  const UINT read = GetPaletteEntries(palette, 0, kCubeEntries, entries);
  std::vector<COLORREF> colours;
  for (UINT i = 0; i < read; ++i) colours.push_back(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
  return colours;
}

// `palette` is the screen's in a palette mode, else null. A blit between
// 8-bit surfaces copies indexes as they stand, so there the 8-bit bitmap
// takes the palette's cube as its colour table, and its indexes show the
// colours they name.
HBITMAP MakeBitmap(HDC dc, int bits, bool topDown, int size, HPALETTE palette) {
  const COLORREF two[2] = {RGB(30, 30, 30), RGB(240, 230, 40)};
  // The first eight are PictureColour's hues, so the nearest-colour search finds each of them
  // exactly.
  const COLORREF sixteen[16] = {RGB(230, 30, 30), RGB(240, 150, 20), RGB(240, 230, 40),
                                RGB(40, 190, 60), RGB(30, 180, 220), RGB(40, 60, 220),
                                RGB(150, 50, 200), RGB(30, 30, 30), RGB(255, 255, 255),
                                RGB(128, 128, 128), RGB(0, 0, 0), RGB(0, 0, 0),
                                RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0),
                                RGB(0, 0, 0)};
  const std::vector<COLORREF> cube = bits == 8 && palette != nullptr ? CubeColours(palette)
                                                                     : std::vector<COLORREF>();
  const COLORREF* table = bits == 1 ? two : (!cube.empty() ? cube.data() : sixteen);
  // Two entries for 1 bit, the cube's for 8 bits with a palette, sixteen for other indexed depths,
  // and none above 8 bits, where pixels hold colours themselves.
  const int tableSize = bits == 1 ? 2 : (!cube.empty() ? static_cast<int>(cube.size()) : (bits <= 8 ? 16 : 0));
  // There is room for the largest table, 256 entries, and the vector starts out zeroed.
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, topDown ? -size : size, 1,
                             static_cast<WORD>(bits), BI_RGB, 0, 0, 0,
                             static_cast<DWORD>(tableSize), 0};
  auto* colours = reinterpret_cast<uint32_t*>(info.data() + sizeof(BITMAPINFOHEADER));
  for (int i = 0; i < tableSize; ++i) colours[i] = QuadOf(table[i]);
  // Rounded up to whole bytes: 36 pixels take 5 bytes at 1 bit and 18 at 4 bits.
  const int rowSize = (size * bits + 7) / 8;
  std::vector<uint8_t> pixels(static_cast<size_t>(rowSize) * size);
  for (int y = 0; y < size; ++y) {
    // Bottom-up storage begins with the lowest row, so at size 36 the picture's row 0 goes to
    // storage row 35. Both orientations therefore show the same picture upright.
    const int storageRow = topDown ? y : size - 1 - y;
    for (int x = 0; x < size; ++x) {
      StorePixel(pixels.data() + storageRow * rowSize, bits, x, PictureColour(x, y, size, bits), table,
                 tableSize);
    }
  }
  return DibSectionOf(dc, info, pixels);
}

// Copies a bitmap onto the DC from a memory DC of its own.
void BlitBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap) {
  HDC memory = Made(CreateCompatibleDC(dc), "CreateCompatibleDC");
  if (memory == nullptr) return;
  HGDIOBJ previous = SelectObject(memory, bitmap);
  Succeeded(BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY), "BitBlt");
  // The bitmap leaves the memory DC before the DC is deleted, so the caller, who still owns it,
  // can delete it afterwards.
  SelectObject(memory, previous);
  DeleteDC(memory);
}

void DrawBitmaps(HDC dc, const Panel& p, HPALETTE palette) {
  PanelBackground(dc, p, "Bitmaps 1/4/8/16/24/32");
  const int depths[6] = {1, 4, 8, 16, 24, 32};
  // The same pair as MakeBitmap's two-entry table, in the same roles: set bits yellow, clear bits
  // dark.
  SetBkColor(dc, RGB(240, 230, 40));
  SetTextColor(dc, RGB(30, 30, 30));
  for (int i = 0; i < 6; ++i) {
    for (int orientation = 0; orientation < 2; ++orientation) {
      HBITMAP bitmap = MakeBitmap(dc, depths[i], orientation == 1, kBitmapSize, palette);
      // Depths go across in steps of 40, ending at 208 + 36 = 244; bottom-up bitmaps are in the
      // upper row, top-down ones 70 below.
      BlitBitmap(dc, p.x + 8 + i * 40, p.y + 30 + orientation * 70, kBitmapSize, kBitmapSize, bitmap);
      DeleteObject(bitmap);
    }
  }
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  SetBkMode(dc, TRANSPARENT);
  TextLine(dc, p.x + 8, p.y + 150, "rows: bottom-up, then top-down");
  SetBkMode(dc, OPAQUE);
}

void DrawDibSection(HDC dc, const Panel& p) {
  PanelBackground(dc, p, "DIB section drawn into");
  // The margins leave 236 x 152 pixels, which placed at (10, 26) end at (246, 178), inside the
  // panel.
  const int w = kPanelWidth - 20;
  const int h = kPanelHeight - 32;
  BITMAPINFO info = {};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = Made(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0),
                         "CreateDIBSection");
  if (section == nullptr) return;
  // These bits are the bitmap's own storage, so what is written here is what the blit below
  // copies, with no SetDIBits between.
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double v = sin(x / 9.0) + sin(y / 7.0) + sin((x + y) / 13.0);
      // Each channel stays between 28 and 228, so it fits a byte. The offsets of 2.1 and 4.2 put
      // the channels about a third of a cycle apart.
      const int r = static_cast<int>(128 + 100 * sin(v * 2.0));
      const int g = static_cast<int>(128 + 100 * sin(v * 2.0 + 2.1));
      const int b = static_cast<int>(128 + 100 * sin(v * 2.0 + 4.2));
      pixels[y * w + x] = QuadOf(RGB(r, g, b));
    }
  }
  HDC memory = Made(CreateCompatibleDC(dc), "CreateCompatibleDC");
  if (memory == nullptr) {
    DeleteObject(section);
    return;
  }
  HGDIOBJ previous = SelectObject(memory, section);
  {
    // The block ends the pen's scope while the memory DC still exists; its destructor selects into
    // that DC.
    PenScope pen(memory, RGB(255, 255, 255));
    MoveToEx(memory, 0, 0, nullptr);
    Succeeded(LineTo(memory, w - 1, h - 1), "LineTo");
  }
  Succeeded(BitBlt(dc, p.x + 10, p.y + 26, w, h, memory, 0, 0, SRCCOPY), "BitBlt");
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(section);
}

// At 8 bits the bars are an 8-bit bitmap of the ramp's slot numbers: a blit
// between 8-bit surfaces copies indexes unchanged, where any colour, even a
// PALETTEINDEX (which names the slot's colour), goes through the nearest-
// colour search and lands on the cube entry of the same colour.
void DrawRampSlots(HDC dc, const Panel& p) {
  const int width = kRampEntries * kRampBarWidth;
  const int height = kRampBarBottom - kRampBarTop;
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  *reinterpret_cast<BITMAPINFOHEADER*>(info.data()) =
      BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
  auto* colours = reinterpret_cast<uint32_t*>(info.data() + sizeof(BITMAPINFOHEADER));
  // The table has the ramp at entries 216 to 245, the same numbers the pixels carry. The other
  // entries stay zero, and no pixel refers to them.
  for (int i = 0; i < kRampEntries; ++i) colours[kRampFirstSlot + i] = QuadOf(RampColour(i, 0));
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Five columns share a slot: x = 0 to 4 gives 216, and the last column, 149, gives 216 + 29 =
    // 245.
    for (int x = 0; x < width; ++x) rows[y * width + x] = static_cast<uint8_t>(kRampFirstSlot + x / kRampBarWidth);
  }
  HBITMAP bitmap = DibSectionOf(dc, info, rows);
  BlitBitmap(dc, p.x + kRampBarLeft, p.y + kRampBarTop, width, height, bitmap);
  DeleteObject(bitmap);
}

void DrawPalettePanel(HDC dc, const Panel& p, HPALETTE palette) {
  PanelBackground(dc, p, palette ? "Palette, animated" : "Colour ramp");
  if (palette != nullptr) {
    DrawRampSlots(dc, p);
    return;
  }
  // These bars have the same places and sizes as those of DrawRampSlots, 8 to 158 across, but hold
  // fixed colours.
  for (int i = 0; i < kRampEntries; ++i) {
    const int left = p.x + kRampBarLeft + i * kRampBarWidth;
    Fill(dc, RECT{left, p.y + kRampBarTop, left + kRampBarWidth, p.y + kRampBarBottom},
         RampColour(i, 0));
  }
}

}  // namespace

const char* DrawScene(HDC dc, const SceneFonts& fonts, HPALETTE palette) {
  // The failure is kept in a variable of the file, so without this a second scene would report the
  // first one's.
  firstFailure = nullptr;
  // The background goes first because it covers the whole screen. The last panel ends at (792,
  // 596), within the 800 x 600.
  Fill(dc, RECT{0, 0, kScreenWidth, kScreenHeight}, RGB(70, 80, 90));
  DrawFills(dc, PanelAt(0));
  DrawShapes(dc, PanelAt(1));
  DrawLines(dc, PanelAt(2));
  DrawClipAndViewport(dc, PanelAt(3));
  DrawRegions(dc, PanelAt(4));
  DrawText(dc, PanelAt(5), fonts);
  DrawBitmaps(dc, PanelAt(6), palette);
  DrawDibSection(dc, PanelAt(7));
  DrawPalettePanel(dc, PanelAt(8), palette);
  return firstFailure;
}
