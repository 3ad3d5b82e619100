/* The scene the emulated PC and the host build both draw, as a Win32
 * program would: MinGW-w64's own <windows.h>, GDI32.DLL's import library,
 * no C runtime. DrawScene draws on the screen of the current mode, a
 * 800 x 480 layout of seven panels that smaller modes clip and larger ones
 * leave dark around: fills and pattern brushes, copies from bitmaps of
 * every depth and back from the screen, lines, rectangles and polygons,
 * regions and clipping, text in .FON fonts and the built-in ones, and in
 * palette modes a palette realized and animated. SceneFailure names the
 * first call that failed. */
#include <windows.h>

/* Four panels with gaps take 4 * 198 + 4 = 796 pixels across and two take 2 * 236 + 4 = 476 down,
   which fits 800 x 480. A change to these sizes moves every panel. */
enum { kPanelWidth = 194,
       kPanelHeight = 232,
       kGap = 4,
       kCaption = 18 };
/* The scene's palette fills all 256 entries, so that no pixel shows an
 * entry the BIOS left as it was: the cube, the ramp, ten greys. */
enum { kCubeEntries = 216,
       kRampEntries = 30,
       /* The ranges follow each other without a hole: 0 to 215, 216 to 245, 246 to 255. Changing
          one count means moving the starts after it. */
       kRampFirst = 216,
       kGreyFirst = 246,
       kGreyEntries = 10 };

/* Points at a string literal, so nothing is freed. Check sets it, DrawScene clears it and
   SceneFailure hands it out. */
static const char* firstFailure;

/* Notes a failure but does not stop the drawing; later failures leave the first name in place. The
   result is passed on so that a call can be wrapped where it stands. */
static BOOL Check(BOOL ok, const char* call) {
  if (!ok && firstFailure == NULL) firstFailure = call;
  return ok;
}

/* Check for calls that return a handle. A null handle is passed through, so callers that would use
   what is behind it test it themselves. */
static void* Made(void* handle, const char* call) {
  Check(handle != NULL, call);
  return handle;
}

/* Null after a DrawScene without failures, and also before the first one. */
__declspec(dllexport) const char* WINAPI SceneFailure(void) { return firstFailure; }

BOOL WINAPI SceneEntry(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module;
  (void)reason;
  (void)reserved;
  return TRUE;
}

static int Length(const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

/* cos and sin of k * 15 degrees, times 1024. */
static const int kCos24[24] = {1024, 989, 887, 724, 512, 265, 0, -265, -512, -724, -887, -989,
                               -1024, -989, -887, -724, -512, -265, 0, 265, 512, 724, 887, 989};
/* sin(k) is cos(k - 6) in steps of 15 degrees, and adding 18 instead of subtracting 6 keeps the
   index positive for k from 0: k = 6 reads entry 0, 1024. */
static int Sin24(int k) { return kCos24[(k + 18) % 24]; }

static void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = (HBRUSH)Made(CreateSolidBrush(colour), "CreateSolidBrush");
  HGDIOBJ previous = SelectObject(dc, brush);
  /* Right and bottom are exclusive, as in a RECT: 8 to 46 paints 38 columns. */
  Check(PatBlt(dc, left, top, right - left, bottom - top, PATCOPY), "PatBlt");
  /* The brush has to leave the DC before it is deleted; GDI does not delete an object that is
     still selected. */
  SelectObject(dc, previous);
  DeleteObject(brush);
}

static void Text(HDC dc, int x, int y, const char* text) {
  Check(TextOutA(dc, x, y, text, Length(text)), "TextOutA");
}

/* A panel's paper and its caption in the OEM font. */
static void Panel(HDC dc, int x, int y, const char* caption) {
  Fill(dc, x, y, x + kPanelWidth, y + kPanelHeight, RGB(250, 248, 240));
  Fill(dc, x, y, x + kPanelWidth, y + kCaption, RGB(40, 60, 110));
  HGDIOBJ previous = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  /* Only the font is put back at the end. The transparent mode and the white text colour stay on
     the DC, so panels that draw text or mono patterns after this set their own. */
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  Text(dc, x + 4, y + 1, caption);
  SelectObject(dc, previous);
}

/* Returns a DIB section, or null with the failure noted. The memory that *pixels points at belongs
   to the bitmap and goes with it at DeleteObject. At most 256 table entries fit. */
static HBITMAP MakeDib(HDC dc, int width, int height, int bits, const RGBQUAD* table, int tableSize, void** pixels) {
  /* BITMAPINFO declares a single colour; this has the same layout with room for a full table,
     which allows the cast below. */
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info;
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = (WORD)bits;
  info.header.biCompression = BI_RGB;
  info.header.biSizeImage = 0;
  info.header.biXPelsPerMeter = 0;
  info.header.biYPelsPerMeter = 0;
  /* Depths of 16 bits and more pass 0, as they have no colour table. */
  info.header.biClrUsed = (DWORD)tableSize;
  info.header.biClrImportant = 0;
  for (int i = 0; i < tableSize; ++i) info.colours[i] = table[i];
  return (HBITMAP)Made(CreateDIBSection(dc, (BITMAPINFO*)&info, DIB_RGB_COLORS, pixels, NULL, 0),
                       "CreateDIBSection");
}

static RGBQUAD Quad(int red, int green, int blue) {
  RGBQUAD q;
  q.rgbRed = (BYTE)red;
  q.rgbGreen = (BYTE)green;
  q.rgbBlue = (BYTE)blue;
  q.rgbReserved = 0;
  return q;
}

/* The pattern of bitmap i at (x, y) of a 56 x 40 tile, as an 8-bit level. */
static int Level(int x, int y) { return (x * 255 / 55 + y * 3) & 255; }

/* Fills a DIB of any depth with a diagonal gradient; rows are stored
 * bottom-up (positive height), each padded to 4 bytes. */
static void PaintDib(BYTE* bits, int width, int height, int depth) {
  /* Rounds the row up to whole 32-bit words: 56 pixels of 1 bit need 7 bytes and get 8, at 24 bits
     they fill 168 exactly. */
  const int stride = ((width * depth + 31) / 32) * 4;
  for (int row = 0; row < height; ++row) {
    BYTE* line = bits + row * stride;
    /* The 1-bit and 4-bit cases OR their pixels in, so the row has to start at zero; this also
       clears the padding. */
    for (int x = 0; x < stride; ++x) line[x] = 0;
    for (int x = 0; x < width; ++x) {
      const int level = Level(x, row);
      switch (depth) {
        case 1:
          /* Squares of 4 x 4 pixels. The leftmost pixel is the highest bit: x = 9 is bit 40h of
             byte 1. */
          if (((x / 4) + (row / 4)) & 1) line[x / 8] |= (BYTE)(0x80 >> (x % 8));
          break;
        case 4:
          /* Two pixels share a byte, the even one in the high half; level B7h is stored as Bh. */
          line[x / 2] |= (BYTE)((level >> 4) << ((x & 1) ? 0 : 4));
          break;
        case 8:
          line[x] = (BYTE)level;
          break;
        case 16: {
          /* A BI_RGB bitmap of 16 bits is 5-5-5: red follows the level, blue runs against it,
             green grows with the row. Row 39 of 40 gives green 39 * 31 / 40 = 30, so no field
             spills into the next. */
          const WORD v = (WORD)(((level >> 3) << 10) | ((row * 31 / height) << 5) | (31 - (level >> 3)));
          line[x * 2] = (BYTE)v;
          line[x * 2 + 1] = (BYTE)(v >> 8);
          break;
        }
        case 24:
          /* Bytes are in the order blue, green, red. row * 6 stays within a byte for the 40 rows
             used here, at most 234. */
          line[x * 3] = (BYTE)(255 - level);
          line[x * 3 + 1] = (BYTE)(row * 6);
          line[x * 3 + 2] = (BYTE)level;
          break;
        default:
          line[x * 4] = (BYTE)level;
          line[x * 4 + 1] = (BYTE)(255 - level);
          line[x * 4 + 2] = (BYTE)(row * 6);
          line[x * 4 + 3] = 0;
          break;
      }
    }
  }
}

static void DrawFills(HDC dc, int x, int y) {
  Panel(dc, x, y, "Fills and patterns");
  static const COLORREF colours[4] = {RGB(220, 40, 40), RGB(40, 170, 60), RGB(40, 80, 220), RGB(240, 200, 30)};
  /* Swatches 38 wide, 46 apart: the second spans x + 54 to x + 92. */
  for (int i = 0; i < 4; ++i) Fill(dc, x + 8 + i * 46, y + 26, x + 46 + i * 46, y + 70, colours[i]);

  /* One WORD per row, as CreateBitmap wants rows in 16-bit units; the low byte comes first in
     memory and holds the 8 pixels. The result is a checker of 4 x 4 squares. */
  static const WORD checker[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
  HBITMAP mono = (HBITMAP)Made(CreateBitmap(8, 8, 1, 1, checker), "CreateBitmap");
  HBRUSH monoBrush = (HBRUSH)Made(CreatePatternBrush(mono), "CreatePatternBrush");
  HGDIOBJ previous = SelectObject(dc, monoBrush);
  /* A mono pattern takes the DC's colours when it is painted: set bits become white, clear bits
     purple. */
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(120, 0, 160));
  Check(PatBlt(dc, x + 8, y + 80, 86, 70, PATCOPY), "PatBlt");
  SelectObject(dc, previous);

  void* bits;
  HBITMAP colourful = MakeDib(dc, 8, 8, 32, NULL, 0, &bits);
  if (colourful != NULL) {
    DWORD* p = (DWORD*)bits;
    /* Diagonal stripes: where column plus row, modulo 8, is below 3 the pixel is red E0h, green
       40h, blue 20h, else yellowish. Both sums repeat every 8 pixels, so tiles join without a
       seam. */
    for (int i = 0; i < 64; ++i) p[i] = (((i % 8) + (i / 8)) & 7) < 3 ? 0x00E04020u : 0x00F0D060u;
  }
  HBRUSH colourBrush = (HBRUSH)Made(CreatePatternBrush(colourful), "CreatePatternBrush");
  previous = SelectObject(dc, colourBrush);
  Check(PatBlt(dc, x + 102, y + 80, 86, 70, PATCOPY), "PatBlt");
  /* The pattern stays put with the screen while the viewport moves. */
  POINT old;
  SetViewportOrgEx(dc, 3, 5, &old);
  /* With the origin moved, the rectangle lands at x + 11, y + 165 and still ends inside the panel,
     at y + 229. */
  Check(Rectangle(dc, x + 8, y + 160, x + 188, y + 224), "Rectangle");
  /* Later drawing counts on the old origin; left moved, every following panel would be off by 3
     and 5. */
  SetViewportOrgEx(dc, old.x, old.y, NULL);
  SelectObject(dc, previous);
  DeleteObject(colourBrush);
  DeleteObject(colourful);
  DeleteObject(monoBrush);
  DeleteObject(mono);
}

/* A bitmap of each depth copied to the screen, then a piece of the screen
 * copied into a bitmap compatible with it and back. */
static void DrawCopies(HDC dc, int x, int y) {
  Panel(dc, x, y, "Copies, every depth");
  RGBQUAD table[256];
  for (int i = 0; i < 256; ++i) table[i] = Quad(i, (i * 7) & 255, 255 - i);
  RGBQUAD sixteen[16];
  /* i * 17 spreads 0 to 15 over the whole range 0 to 255. */
  for (int i = 0; i < 16; ++i) sixteen[i] = Quad(i * 17, 255 - i * 17, (i & 3) * 85);
  static const int depths[6] = {1, 4, 8, 16, 24, 32};
  HDC memory = (HDC)Made(CreateCompatibleDC(dc), "CreateCompatibleDC");
  /* A 1-bit source takes the destination's colours: set bits the
   * background, clear bits the text colour. */
  SetBkColor(dc, RGB(250, 220, 80));
  SetTextColor(dc, RGB(20, 20, 120));
  for (int i = 0; i < 6; ++i) {
    const int depth = depths[i];
    const RGBQUAD* colours = depth == 4 ? sixteen : table;
    /* The 1-bit bitmap uses the first two entries of the table; the direct-colour depths use none. */
    const int count = depth == 1 ? 2 : depth == 4 ? 16
                                   : depth == 8   ? 256
                                                  : 0;
    void* bits;
    HBITMAP dib = MakeDib(dc, 56, 40, depth, colours, count, &bits);
    /* The failure is already noted, and bits must not be touched without a bitmap. */
    if (dib == NULL) continue;
    PaintDib((BYTE*)bits, 56, 40, depth);
    HGDIOBJ previous = SelectObject(memory, dib);
    /* Three to a row: the fifth, i = 4, goes to x + 70, y + 74. */
    Check(BitBlt(dc, x + 8 + (i % 3) * 62, y + 26 + (i / 3) * 48, 56, 40, memory, 0, 0, SRCCOPY), "BitBlt");
    SelectObject(memory, previous);
    DeleteObject(dib);
  }
  /* Made from the screen's DC on purpose: a new memory DC holds a 1-bit bitmap, and one compatible
     with it would be monochrome. */
  HBITMAP same = (HBITMAP)Made(CreateCompatibleBitmap(dc, 120, 60), "CreateCompatibleBitmap");
  HGDIOBJ previous = SelectObject(memory, same);
  /* Picks up parts of the tiles just drawn, so it has to come after the loop. */
  Check(BitBlt(memory, 0, 0, 120, 60, dc, x + 30, y + 40, SRCCOPY), "BitBlt");
  Check(BitBlt(dc, x + 8, y + 128, 120, 60, memory, 0, 0, SRCCOPY), "BitBlt");
  /* Partly off the bitmap: only the part inside is copied. */
  Check(BitBlt(dc, x + 134, y + 128, 52, 96, memory, 80, 20, SRCCOPY), "BitBlt");
  /* MaskBlt without a mask is a BitBlt. */
  Check(MaskBlt(dc, x + 8, y + 196, 56, 28, memory, 0, 0, NULL, 0, 0, SRCCOPY), "MaskBlt");
  SelectObject(memory, previous);
  DeleteObject(same);
  DeleteDC(memory);
}

/* Selects a new one-pixel pen and hands back what DonePen needs to undo it; each call is paired
   with one DonePen. */
static void WithPen(HDC dc, COLORREF colour, HGDIOBJ* previous, HPEN* pen) {
  *pen = (HPEN)Made(CreatePen(PS_SOLID, 1, colour), "CreatePen");
  *previous = SelectObject(dc, *pen);
}

static void DonePen(HDC dc, HGDIOBJ previous, HPEN pen) {
  SelectObject(dc, previous);
  DeleteObject(pen);
}

static void DrawLines(HDC dc, int x, int y) {
  Panel(dc, x, y, "Lines");
  const int cx = x + 64, cy = y + 90;
  for (int k = 0; k < 24; ++k) {
    HGDIOBJ previous;
    HPEN pen;
    /* 1024 / 9 is 113, so both channels stay between 14 and 240. */
    WithPen(dc, RGB(127 + kCos24[k] / 9, 127 + Sin24(k) / 9, 200), &previous, &pen);
    MoveToEx(dc, cx, cy, NULL);
    /* Multiplying before dividing keeps the fraction: k = 2 ends 887 * 58 / 1024 = 50 right and 29
       down of the centre. Dividing first would give 0 for most spokes. */
    Check(LineTo(dc, cx + kCos24[k] * 58 / 1024, cy + Sin24(k) * 58 / 1024), "LineTo");
    DonePen(dc, previous, pen);
  }
  POINT wave[40];
  for (int i = 0; i < 40; ++i) {
    wave[i].x = x + 112 + i * 2;
    /* Each point is 30 degrees on, so a wave takes 12 points or 24 pixels and swings 20 up and
       down. */
    wave[i].y = y + 60 + Sin24(i * 2 % 24) * 20 / 1024;
  }
  HGDIOBJ previous;
  HPEN pen;
  WithPen(dc, RGB(200, 0, 0), &previous, &pen);
  Check(Polyline(dc, wave, 40), "Polyline");
  DonePen(dc, previous, pen);
  for (int k = 0; k < 3; ++k) {
    POINT zigzag[5];
    for (int i = 0; i < 5; ++i) {
      zigzag[i].x = x + 20 + i * 42;
      zigzag[i].y = y + 160 + k * 20 + ((i % 2) ? 14 : 0);
    }
    WithPen(dc, RGB(0, 60 + k * 60, 160), &previous, &pen);
    Check(Polyline(dc, zigzag, 5), "Polyline");
    DonePen(dc, previous, pen);
  }
  /* Points by hand, and one read back: off the screen of a small mode
   * there is nothing to read. */
  for (int i = 0; i < 40; ++i) SetPixel(dc, x + 112 + i * 2, y + 110, RGB(i * 6, 0, 255 - i * 6));
  const COLORREF read = GetPixel(dc, x + 112, y + 110);
  if (read != CLR_INVALID) SetPixel(dc, x + 112, y + 114, read);
}

static void DrawShapes(HDC dc, int x, int y) {
  Panel(dc, x, y, "Rectangles, polygons");
  HGDIOBJ previousPen;
  HPEN pen;
  WithPen(dc, RGB(0, 0, 0), &previousPen, &pen);
  HBRUSH sky = (HBRUSH)Made(CreateSolidBrush(RGB(120, 200, 250)), "CreateSolidBrush");
  /* Keeps the DC's original brush. The brushes selected after it replace each other and their
     return values are not needed. */
  HGDIOBJ previousBrush = SelectObject(dc, sky);
  Check(Rectangle(dc, x + 8, y + 26, x + 88, y + 86), "Rectangle");
  POINT hexagon[6];
  for (int i = 0; i < 6; ++i) {
    /* Steps of 60 degrees on an ellipse 48 by 32: corner 1 lies 24 right and 27 down of the
       centre. */
    hexagon[i].x = x + 140 + kCos24[i * 4] * 48 / 1024;
    hexagon[i].y = y + 60 + Sin24(i * 4) * 32 / 1024;
  }
  HBRUSH orange = (HBRUSH)Made(CreateSolidBrush(RGB(250, 150, 60)), "CreateSolidBrush");
  SelectObject(dc, orange);
  Check(Polygon(dc, hexagon, 6), "Polygon");
  const int l = x + 12, t = y + 100;
  /* A T with a bar of 90 x 24 and a stem 30 wide; its inner corners make the polygon concave. */
  const POINT tee[8] = {{l + 30, t + 24}, {l, t + 24}, {l, t}, {l + 90, t}, {l + 90, t + 24}, {l + 60, t + 24}, {l + 60, t + 76}, {l + 30, t + 76}};
  HBRUSH green = (HBRUSH)Made(CreateSolidBrush(RGB(90, 200, 90)), "CreateSolidBrush");
  SelectObject(dc, green);
  Check(Polygon(dc, tee, 8), "Polygon");
  const POINT arrow[7] = {{x + 188, y + 150}, {x + 148, y + 190}, {x + 148, y + 172}, {x + 98, y + 172}, {x + 98, y + 128}, {x + 148, y + 128}, {x + 148, y + 110}};
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  Check(Polygon(dc, arrow, 7), "Polygon");
  /* The null brush leaves the inside as it is, so only the outline is drawn. */
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Check(Rectangle(dc, x + 98, y + 196, x + 188, y + 226), "Rectangle");
  /* Takes the last brush out of the DC before the three made here are deleted. */
  SelectObject(dc, previousBrush);
  DeleteObject(green);
  DeleteObject(orange);
  DeleteObject(sky);
  DonePen(dc, previousPen, pen);
}

static void DrawRegions(HDC dc, int x, int y) {
  Panel(dc, x, y, "Regions, clipping");
  HRGN region = (HRGN)Made(CreateRectRgn(x + 10, y + 26, x + 90, y + 86), "CreateRectRgn");
  HBRUSH blue = (HBRUSH)Made(CreateSolidBrush(RGB(60, 120, 200)), "CreateSolidBrush");
  HGDIOBJ previous = SelectObject(dc, blue);
  Check(PaintRgn(dc, region), "PaintRgn");
  SelectObject(dc, previous);
  HBRUSH orange = (HBRUSH)Made(CreateSolidBrush(RGB(250, 140, 20)), "CreateSolidBrush");
  /* The region moves to x + 60 to x + 140, y + 56 to y + 116, so the orange fill covers a 30 x 30
     corner of the blue one. */
  OffsetRgn(region, 50, 30);
  Check(FillRgn(dc, region, orange), "FillRgn");

  /* A clip region, narrowed, with lines and a polygon run across it. */
  Check(SaveDC(dc) != 0, "SaveDC");
  HRGN clip = (HRGN)Made(CreateRectRgn(x + 20, y + 120, x + 190, y + 220), "CreateRectRgn");
  /* GDI works on a copy of the region, so clip still has to be deleted below. */
  Check(SelectClipRgn(dc, clip) != ERROR, "SelectClipRgn");
  /* What remains is the overlap of the two: x + 20 to x + 170, y + 120 to y + 220. */
  Check(IntersectClipRect(dc, x + 10, y + 110, x + 170, y + 226) != ERROR, "IntersectClipRect");
  /* The corners lie outside the panel on both sides; without the clip region the triangle would
     run over the neighbours. */
  const POINT big[3] = {{x - 30, y + 230}, {x + 90, y + 100}, {x + 260, y + 240}};
  /* Not put back by hand: RestoreDC brings back the earlier brush, and only then can orange be
     deleted. */
  SelectObject(dc, orange);
  Check(Polygon(dc, big, 3), "Polygon");
  for (int i = 0; i < 10; ++i) {
    HGDIOBJ previousPen;
    HPEN pen;
    WithPen(dc, RGB(0, 100 + i * 15, 0), &previousPen, &pen);
    MoveToEx(dc, x, y + 112 + i * 12, NULL);
    Check(LineTo(dc, x + kPanelWidth, y + 130 + i * 12), "LineTo");
    DonePen(dc, previousPen, pen);
  }
  /* -1 means the latest SaveDC. It undoes the clipping too, which would otherwise cut off the bar
     below and the panels that follow. */
  Check(RestoreDC(dc, -1), "RestoreDC");
  RECT box;
  Check(GetRgnBox(region, &box) != ERROR, "GetRgnBox");
  /* A bar 3 high, 2 below the box of the moved region: y + 118 to y + 121. */
  Fill(dc, box.left, box.bottom + 2, box.right, box.bottom + 5, RGB(20, 20, 30));
  DeleteObject(clip);
  DeleteObject(orange);
  DeleteObject(blue);
  DeleteObject(region);
}

/* The file goes to AddFontResourceA and the face to CreateFontA; the two are spelt differently, as
   in 8x13x.fon and 8X13XX. */
static const struct {
  const char* file;
  const char* face;
  int height;
  const char* sample;
  COLORREF colour;
  BOOL opaque;
} kFonts[3] = {
    {"6x10x.fon", "6x10x", 10, "6x10: the quick brown fox", RGB(0, 0, 0), FALSE},
    {"8x13x.fon", "8X13XX", 13, "8x13 opaque", RGB(255, 255, 255), TRUE},
    {"10x20x.fon", "10X20x", 20, "10x20 Fonts!", RGB(150, 0, 0), FALSE},
};

static void DrawTextPanel(HDC dc, int x, int y) {
  Panel(dc, x, y, "Text");
  SetBkColor(dc, RGB(60, 60, 140));
  /* The fonts are added once for the module's life, as a program would. */
  static BOOL fontsAdded = FALSE;
  for (int i = 0; i < 3 && !fontsAdded; ++i) {
    Check(AddFontResourceA(kFonts[i].file) != 0, "AddFontResourceA");
  }
  fontsAdded = TRUE;
  for (int i = 0; i < 3; ++i) {
    HFONT font = (HFONT)Made(CreateFontA(kFonts[i].height, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                         kFonts[i].face),
                             "CreateFontA");
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, kFonts[i].colour);
    /* The opaque sample is white on nearly white paper; it can be read because its cells are
       filled with the blue background colour set above. */
    SetBkMode(dc, kFonts[i].opaque ? OPAQUE : TRANSPARENT);
    Text(dc, x + 6, y + 24 + i * 26, kFonts[i].sample);
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  HGDIOBJ previous = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 200));
  SetTextColor(dc, RGB(0, 0, 120));
  Text(dc, x + 6, y + 110, "OEM \x01\x02\x03 \xB0\xB1\xB2 \xC9\xCD\xBB");
  char all[32];
  for (int row = 0; row < 4; ++row) {
    /* Four runs of 22 codes, starting at 32, 96, 160 and 224, so both halves of the character set
       appear. */
    for (int i = 0; i < 22; ++i) all[i] = (char)(row * 64 + 32 + i);
    /* The array has no terminator, so the length is given here instead of going through Text. */
    Check(TextOutA(dc, x + 6, y + 128 + row * 16, all, 22), "TextOutA");
  }
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 120, 0));
  Text(dc, x + 6, y + 196, "System font");
  SIZE extent;
  Check(GetTextExtentPoint32A(dc, "System font", 11, &extent), "GetTextExtentPoint32A");
  /* Underlines the text with its measured width, two pixels thick, starting 2 below the bottom of
     its cell. */
  Fill(dc, x + 6, y + 198 + extent.cy, x + 6 + extent.cx, y + 200 + extent.cy, RGB(0, 120, 0));
  SelectObject(dc, previous);
}

static PALETTEENTRY Entry(int red, int green, int blue, BYTE flags) {
  PALETTEENTRY e;
  e.peRed = (BYTE)red;
  e.peGreen = (BYTE)green;
  e.peBlue = (BYTE)blue;
  e.peFlags = flags;
  return e;
}

/* The hue circle in 30 steps along the edges of the colour cube. */
static PALETTEENTRY RampEntry(int i, int shift) {
  /* The shift turns the circle: with 15, entry 20 takes the colour of step 5. */
  const int k = (i + shift) % kRampEntries;
  /* Each edge has five steps of 51, and one channel moves while the others stay. Step 7 is edge 1
     with up = 102, which gives (153, 255, 0). */
  const int up = (k % 5) * 51, down = 255 - up;
  switch (k / 5) {
    /* AnimatePalette changes only entries marked PC_RESERVED, so every ramp entry carries the
       flag; the cube and the greys do not. */
    case 0: return Entry(255, up, 0, PC_RESERVED);
    case 1: return Entry(down, 255, 0, PC_RESERVED);
    case 2: return Entry(0, 255, up, PC_RESERVED);
    case 3: return Entry(0, down, 255, PC_RESERVED);
    case 4: return Entry(up, 0, 255, PC_RESERVED);
    default: return Entry(255, 0, down, PC_RESERVED);
  }
}

static HPALETTE MakePalette(void) {
  /* LOGPALETTE declares one entry; this is the same layout with all 256. */
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[256];
  } logical;
  logical.version = 0x300;
  logical.count = 256;
  for (int i = 0; i < kCubeEntries; ++i) {
    /* Six levels a channel, blue fastest: entry 100 is 2, 4, 4 and so (102, 204, 204). */
    logical.entries[i] = Entry(i / 36 * 51, (i / 6) % 6 * 51, i % 6 * 51, 0);
  }
  for (int i = 0; i < kRampEntries; ++i) logical.entries[kRampFirst + i] = RampEntry(i, 0);
  for (int i = 0; i < kGreyEntries; ++i) {
    logical.entries[kGreyFirst + i] = Entry(20 + i * 24, 20 + i * 24, 20 + i * 24, 0);
  }
  return (HPALETTE)Made(CreatePalette((LOGPALETTE*)&logical), "CreatePalette");
}

/* The palette panel: at 8 bits the ramp in its own entries, animated; at
 * other depths the same colours drawn directly. */
static void DrawPalette(HDC dc, int x, int y, HPALETTE palette) {
  Panel(dc, x, y, palette != NULL ? "Palette, animated" : "Colour ramp");
  for (int i = 0; i < kRampEntries; ++i) {
    const PALETTEENTRY e = RampEntry(i, 0);
    /* PALETTEINDEX ties the pixels to the ramp's own entries, so that they change colour when the
       entries are animated. An RGB value would be matched to some entry by its colour instead. */
    const COLORREF colour = palette != NULL ? PALETTEINDEX(kRampFirst + i) : RGB(e.peRed, e.peGreen, e.peBlue);
    Fill(dc, x + 8 + (i % 10) * 18, y + 26 + (i / 10) * 30, x + 24 + (i % 10) * 18, y + 54 + (i / 10) * 30, colour);
  }
  for (int i = 0; i < kCubeEntries; ++i) {
    /* Eighteen to a row make 12 rows, the last ending at y + 229, just inside the panel. */
    const int left = x + 9 + (i % 18) * 10, top = y + 122 + (i / 18) * 9;
    /* These are the cube's own colours, so in a palette mode each has an exact entry to match. */
    Fill(dc, left, top, left + 9, top + 8, RGB(i / 36 * 51, (i / 6) % 6 * 51, i % 6 * 51));
  }
  if (palette == NULL) return;
  PALETTEENTRY shifted[kRampEntries];
  /* Half the circle on: the first block goes from red to cyan, (0, 255, 255). */
  for (int i = 0; i < kRampEntries; ++i) shifted[i] = RampEntry(i, kRampEntries / 2);
  /* The blocks drawn above change on the screen without being drawn again, so this has to follow
     them. */
  Check(AnimatePalette(palette, kRampFirst, kRampEntries, shifted), "AnimatePalette");
}

/* Draws the whole scene and returns whether every checked call succeeded. Only a missing DC ends
   it early; after other failures it goes on, so one fault leaves the rest of the picture to
   compare. */
__declspec(dllexport) BOOL WINAPI DrawScene(void) {
  firstFailure = NULL;
  HDC dc = (HDC)Made(CreateDCA("DISPLAY", NULL, NULL, NULL), "CreateDCA");
  if (dc == NULL) return FALSE;
  HPALETTE palette = NULL;
  HGDIOBJ previousPalette = NULL;
  /* Only displays with a palette get one; elsewhere palette stays null, which also tells
     DrawPalette to use direct colours. */
  if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0) {
    palette = MakePalette();
    /* FALSE selects it as a foreground palette. It has to be realized before anything is drawn,
       since the drawing's colours are matched against it. */
    previousPalette = SelectPalette(dc, palette, FALSE);
    Check(RealizePalette(dc) != GDI_ERROR, "RealizePalette");
  }
  Fill(dc, 0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), RGB(24, 28, 40));
  /* Columns start at 4, 202, 400 and 598, rows at 4 and 240. */
  const int step = kPanelWidth + kGap;
  DrawFills(dc, kGap, kGap);
  DrawCopies(dc, kGap + step, kGap);
  DrawLines(dc, kGap + 2 * step, kGap);
  DrawShapes(dc, kGap, kGap + kPanelHeight + kGap);
  DrawRegions(dc, kGap + step, kGap + kPanelHeight + kGap);
  DrawTextPanel(dc, kGap + 2 * step, kGap + kPanelHeight + kGap);
  DrawPalette(dc, kGap + 3 * step, kGap, palette);
  if (palette != NULL) {
    /* The palette has to leave the DC before it can be deleted. */
    SelectPalette(dc, (HPALETTE)previousPalette, FALSE);
    DeleteObject(palette);
  }
  DeleteDC(dc);
  return firstFailure == NULL;
}
