// Drawing with fuzzed coordinates over the whole int range, viewport and DC
// origins, clip rectangles and selected objects, on the display and on
// bitmaps of every depth: block transfers between every pair of formats,
// pattern fills, pixels, lines, polygons, rectangles, text and regions
// (ExtCreateRegion from fuzzed region data included). Nothing may be
// written outside the surfaces.
#include "tests/fuzz/fuzz_input.h"

namespace {

// An input is decoded into a small scene and then into a run of drawing calls on it. The entry
// point sets the display mode, builds the DCs, gives each its state through SetUpDc and lets Draw
// take up to 32 steps. State carries over from step to step: an origin, clip or brush set by one
// affects later drawing on the same DC. Objects made on the way are mostly left for the module
// restart that ends the run.
constexpr int kSurfaces = 3;

struct Scene {
  HDC dcs[kSurfaces];  // the display, and memory DCs on two DIB sections
  // Entry 0 stays null, since the display DC draws on the screen and not on a bitmap.
  HBITMAP bitmaps[kSurfaces];
};

// Width is 1 to 48 and height 1 to 40 in either direction, so neither is zero; a width byte of 50
// gives 1 + 50 % 48 = 3. A negative height makes the rows top-down.
HBITMAP FuzzedDib(FuzzInput& in, HDC dc) {
  DibInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = 1 + in.Byte() % 48;
  info.header.biHeight = (in.Byte() % 2 ? 1 : -1) * (1 + in.Byte() % 40);
  info.header.biPlanes = 1;
  info.header.biBitCount = kBitmapDepths[in.Below(7)];
  // Filled for all depths, which takes 1024 bytes of input per bitmap; once the input is used up
  // the remaining entries are 0.
  for (int i = 0; i < 256; ++i) info.table[i] = in.Word();
  void* bits = nullptr;
  return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
}

HBRUSH FuzzedBrush(FuzzInput& in, HDC dc) {
  // The mask leaves the high byte 0 or 1, a plain RGB colour or the PALETTEINDEX form: 0xFF123456
  // becomes 0x01123456.
  if (in.Byte() % 3 != 0) return CreateSolidBrush(in.Word() & 0x01FFFFFFu);
  HBITMAP pattern = FuzzedDib(in, dc);
  HBRUSH brush = CreatePatternBrush(pattern);
  // The brush keeps the bitmap; both go when the module restarts.
  return brush;
}

// Also run again by Draw on a DC already in use. Intersecting can only narrow the clip, so
// repeated calls shrink it further, while the origins, objects and colours are replaced.
void SetUpDc(FuzzInput& in, HDC dc) {
  SetDCOrgEx(dc, in.Byte() % 16, in.Byte() % 16);
  SetViewportOrgEx(dc, in.Coordinate(), in.Coordinate(), nullptr);
  if (in.Byte() % 2) IntersectClipRect(dc, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
  SelectObject(dc, FuzzedBrush(in, dc));
  SelectObject(dc, CreatePen(PS_SOLID, 1, in.Word() & 0x01FFFFFFu));
  // Gives 1 or 2, TRANSPARENT or OPAQUE.
  SetBkMode(dc, 1 + in.Byte() % 2);
  SetTextColor(dc, in.Word() & 0x01FFFFFFu);
  SetBkColor(dc, in.Word() & 0x01FFFFFFu);
  if (in.Byte() % 2) SelectObject(dc, GetStockObject(in.Byte() % 2 ? OEM_FIXED_FONT : SYSTEM_FONT));
}

std::vector<POINT> FuzzedPoints(FuzzInput& in) {
  // Between 0 and 8 points, so the callers also pass counts of 0 and 1, and with 0 the data
  // pointer may be null.
  std::vector<POINT> points(in.Byte() % 9);
  for (POINT& p : points) p = POINT{in.Coordinate(), in.Coordinate()};
  return points;
}

// Region data as a caller holds it: the header and the rectangles it counts.
HRGN FuzzedRegionData(FuzzInput& in) {
  const uint32_t rects = in.Byte() % 3;
  // Sized by the real number of rectangles, so for a false nCount the sanitizers see a read past
  // the last one.
  CallerBuffer buffer(sizeof(RGNDATAHEADER) + 16 * rects);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = in.Byte() % 4 == 0 ? in.Byte() : RDH_RECTANGLES;
  // About one time in four the header claims an arbitrary count, while the size passed to
  // ExtCreateRegion below stays true.
  data->rdh.nCount = in.Byte() % 4 == 0 ? in.Word() : rects;
  for (uint32_t i = 0; i < rects; ++i) {
    RECT r{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()};
    std::memcpy(buffer.data() + sizeof(RGNDATAHEADER) + 16 * i, &r, 16);
  }
  return ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) + 16 * rects, data);
}

void Draw(FuzzInput& in, Scene& scene) {
  HDC dc = scene.dcs[in.Below(kSurfaces)];
  // The default case is reached by remainder 11 alone; a byte of 23 ends there.
  switch (in.Byte() % 12) {
    case 0:
      // The source is picked separately and may be the destination itself, which makes overlapping
      // copies possible.
      BitBlt(dc, in.Coordinate(), in.Coordinate(), in.Count(), in.Count(), scene.dcs[in.Below(kSurfaces)],
             in.Coordinate(), in.Coordinate(), in.Byte() % 8 ? SRCCOPY : in.Word());
      break;
    case 1:
      PatBlt(dc, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Byte() % 8 ? PATCOPY : in.Word());
      break;
    case 2:
      SetPixel(dc, in.Coordinate(), in.Coordinate(), in.Word());
      GetPixel(dc, in.Coordinate(), in.Coordinate());
      break;
    case 3:
      MoveToEx(dc, in.Coordinate(), in.Coordinate(), nullptr);
      LineTo(dc, in.Coordinate(), in.Coordinate());
      break;
    case 4: {
      const std::vector<POINT> points = FuzzedPoints(in);
      Polyline(dc, points.data(), static_cast<int>(points.size()));
      break;
    }
    case 5: {
      const std::vector<POINT> points = FuzzedPoints(in);
      Polygon(dc, points.data(), static_cast<int>(points.size()));
      break;
    }
    case 6:
      Rectangle(dc, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
      break;
    case 7: {
      // Up to 39 raw bytes with no terminator, so the length passed to TextOutA is the only bound
      // on the text.
      const std::vector<uint8_t> text = in.Bytes(in.Byte() % 40);
      TextOutA(dc, in.Coordinate(), in.Coordinate(), reinterpret_cast<const char*>(text.data()),
               static_cast<int>(text.size()));
      break;
    }
    case 8: {
      HRGN region = in.Byte() % 2 ? CreateRectRgn(in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate())
                                  : FuzzedRegionData(in);
      // The region may be null if ExtCreateRegion refused the data; the calls below then get the
      // null handle too.
      OffsetRgn(region, in.Coordinate(), in.Coordinate());
      if (in.Byte() % 2) {
        PaintRgn(dc, region);
      } else {
        FillRgn(dc, region, FuzzedBrush(in, dc));
      }
      if (in.Byte() % 4 == 0) SelectClipRgn(dc, region);
      // Can follow SelectClipRgn directly, because GDI selects a copy of the region and the DC
      // does not depend on this handle.
      DeleteObject(region);
      break;
    }
    case 9:
      SetViewportOrgEx(dc, in.Coordinate(), in.Coordinate(), nullptr);
      break;
    case 10:
      OffsetClipRgn(dc, in.Coordinate(), in.Coordinate());
      break;
    default:
      SetUpDc(in, dc);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  // Widths are 40, 47, 54 or 61 and heights 24 or 33: a width byte of 6 gives 40 + 6 % 4 * 7 = 54.
  SetFuzzDisplay(kDisplayDepths[in.Below(5)], 40 + in.Byte() % 4 * 7, 24 + in.Byte() % 2 * 9);
  Scene scene{};
  scene.dcs[0] = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // Starts at 1 because the memory DCs are made compatible with the display DC in entry 0, which
  // must exist first.
  for (int i = 1; i < kSurfaces; ++i) {
    scene.dcs[i] = CreateCompatibleDC(scene.dcs[0]);
    scene.bitmaps[i] = FuzzedDib(in, scene.dcs[i]);
    SelectObject(scene.dcs[i], scene.bitmaps[i]);
  }
  for (HDC dc : scene.dcs) SetUpDc(in, dc);
  // Stops early when the input runs out; a step begun on the last bytes finishes with zeros.
  for (int n = 0; n < 32 && !in.Empty(); ++n) Draw(in, scene);
  // Must come before RestartModule, which releases frame buffers. The trap ends the process, so
  // the fuzzer records the input as a crash.
  if (!LfbGuardBytesIntact()) __builtin_trap();
  for (HDC dc : scene.dcs) DeleteDC(dc);
  RestartModule();
  return 0;
}
