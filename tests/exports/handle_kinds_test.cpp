// Every export that takes a DC refuses a handle of another kind with its
// error answer, and neither reads past nor writes into the foreign record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "exports/gdi32.h"
#include "tests/support/display_dc.h"

namespace {

// A table of calls and a loop over foreign handles work together here. A row pairs one export,
// wrapped to take just a DC, with the answer that means refusal, and the first test runs the table
// against handles of other kinds, comparing record bytes after each call. The second test turns to
// region arguments, with a valid DC and a clip set beforehand. Both rely on a handle being the
// address of its record, which is how they can snapshot it.
struct Call {
  const char* name;
  std::function<uint32_t(HDC)> run;
  // Held as uint32_t so that BOOL, int and COLORREF answers compare alike: a result of -1 becomes
  // 0xFFFFFFFF on both sides.
  uint32_t refused;
};

// Built on the first call and then shared, so the rows run again for each foreign kind. Arguments
// other than the DC are usable ones, which leaves the handle as the reason to refuse; handle
// results are reduced to 1 or 0 by comparing them with nullptr.
const std::vector<Call>& CallsTakingADc() {
  // Static storage lets the lambdas name these without capturing them. They only receive output,
  // and their values are not checked.
  static POINT point;
  static SIZE size;
  static const POINT triangle[3] = {{0, 0}, {5, 0}, {0, 5}};
  static const std::vector<Call> calls = {
      {"GetROP2", [](HDC dc) { return uint32_t(GetROP2(dc)); }, 0},
      {"SetROP2", [](HDC dc) { return uint32_t(SetROP2(dc, 13)); }, 0},
      {"SetMapMode", [](HDC dc) { return uint32_t(SetMapMode(dc, 1)); }, 0},
      {"GetGraphicsMode", [](HDC dc) { return uint32_t(GetGraphicsMode(dc)); }, 0},
      {"SetBkMode", [](HDC dc) { return uint32_t(SetBkMode(dc, 2)); }, 0},
      {"SetStretchBltMode", [](HDC dc) { return uint32_t(SetStretchBltMode(dc, 3)); }, 0},
      {"GetBkColor", [](HDC dc) { return GetBkColor(dc); }, CLR_INVALID},
      {"SetBkColor", [](HDC dc) { return SetBkColor(dc, 0x123456); }, CLR_INVALID},
      {"SetTextColor", [](HDC dc) { return SetTextColor(dc, 0x123456); }, CLR_INVALID},
      {"SetTextAlign", [](HDC dc) { return SetTextAlign(dc, 6); }, GDI_ERROR},
      {"SetDCBrushColor", [](HDC dc) { return SetDCBrushColor(dc, 0x10); }, CLR_INVALID},
      {"GetDCPenColor", [](HDC dc) { return GetDCPenColor(dc); }, CLR_INVALID},
      {"SetDCPenColor", [](HDC dc) { return SetDCPenColor(dc, 0x10); }, CLR_INVALID},
      {"SaveDC", [](HDC dc) { return uint32_t(SaveDC(dc)); }, 0},
      {"RestoreDC", [](HDC dc) { return uint32_t(RestoreDC(dc, -1)); }, FALSE},
      {"SelectObject", [](HDC dc) { return uint32_t(SelectObject(dc, GetStockObject(BLACK_PEN)) != nullptr); }, 0},
      {"GetCurrentObject", [](HDC dc) { return uint32_t(GetCurrentObject(dc, OBJ_PEN) != nullptr); }, 0},
      {"SetDCOrgEx", [](HDC dc) { return uint32_t(SetDCOrgEx(dc, 1, 1)); }, FALSE},
      {"GetDCOrgEx", [](HDC dc) { return uint32_t(GetDCOrgEx(dc, &point)); }, FALSE},
      {"SetViewportOrgEx", [](HDC dc) { return uint32_t(SetViewportOrgEx(dc, 1, 1, nullptr)); }, FALSE},
      {"OffsetViewportOrgEx", [](HDC dc) { return uint32_t(OffsetViewportOrgEx(dc, 1, 1, nullptr)); }, FALSE},
      {"GetViewportExtEx", [](HDC dc) { return uint32_t(GetViewportExtEx(dc, &size)); }, FALSE},
      {"SetWindowOrgEx", [](HDC dc) { return uint32_t(SetWindowOrgEx(dc, 1, 1, nullptr)); }, FALSE},
      {"SetWindowExtEx", [](HDC dc) { return uint32_t(SetWindowExtEx(dc, 1, 1, nullptr)); }, FALSE},
      {"MoveToEx", [](HDC dc) { return uint32_t(MoveToEx(dc, 1, 1, nullptr)); }, FALSE},
      {"GetCurrentPositionEx", [](HDC dc) { return uint32_t(GetCurrentPositionEx(dc, &point)); }, FALSE},
      {"LineTo", [](HDC dc) { return uint32_t(LineTo(dc, 3, 3)); }, FALSE},
      {"Polyline", [](HDC dc) { return uint32_t(Polyline(dc, triangle, 3)); }, FALSE},
      {"Polygon", [](HDC dc) { return uint32_t(Polygon(dc, triangle, 3)); }, FALSE},
      {"Rectangle", [](HDC dc) { return uint32_t(Rectangle(dc, 0, 0, 4, 4)); }, FALSE},
      {"Ellipse", [](HDC dc) { return uint32_t(Ellipse(dc, 0, 0, 4, 4)); }, FALSE},
      {"UpdateColors", [](HDC dc) { return uint32_t(UpdateColors(dc)); }, FALSE},
      {"SelectClipRgn", [](HDC dc) { return uint32_t(SelectClipRgn(dc, nullptr)); }, uint32_t(ERROR)},
      {"OffsetClipRgn", [](HDC dc) { return uint32_t(OffsetClipRgn(dc, 1, 1)); }, uint32_t(ERROR)},
      {"GetClipRgn", [](HDC dc) { return uint32_t(GetClipRgn(dc, CreateRectRgn(0, 0, 1, 1))); }, uint32_t(-1)},
      {"FillRgn", [](HDC dc) { return uint32_t(FillRgn(dc, CreateRectRgn(0, 0, 4, 4), CreateSolidBrush(1))); }, FALSE},
  };
  return calls;
}

// A record's bytes, to tell whether a call wrote into it.
std::vector<uint8_t> Bytes(const void* record, size_t size) {
  // The caller must own at least `size` readable bytes at `record`. Null is allowed with size 0:
  // nothing is dereferenced and the result is empty.
  const uint8_t* p = static_cast<const uint8_t*>(record);
  return std::vector<uint8_t>(p, p + size);
}

TEST(HandleKinds, EveryDcCallRefusesAHandleThatIsNotADc) {
  NewDisplayDc(8);
  const struct {
    const char* kind;
    HGDIOBJ handle;
    // How many bytes from the start of the record are compared. The null row needs 0, as its
    // handle must not be read.
    size_t size;
  } foreign[] = {
      {"null", nullptr, 0},
      {"brush", CreateSolidBrush(0x00FF00), 12},
      {"pen", CreatePen(PS_SOLID, 1, 0x0000FF), 12},
      {"region", CreateRectRgn(1, 2, 3, 4), 24},
      {"bitmap", CreateBitmap(4, 4, 1, 8, nullptr), 8},
  };
  for (const auto& f : foreign) {
    // Taken once per kind, before the first call, so a stray write also fails the calls after it.
    // The first name reported is the one that wrote.
    const std::vector<uint8_t> before = Bytes(f.handle, f.size);
    for (const Call& call : CallsTakingADc()) {
      // EXPECT rather than ASSERT lets the loop go on, so one run lists all failing pairs of call
      // and kind.
      EXPECT_EQ(call.run(static_cast<HDC>(f.handle)), call.refused) << call.name << " of a " << f.kind;
      EXPECT_EQ(Bytes(f.handle, f.size), before) << call.name << " of a " << f.kind;
    }
  }
}

// A region argument that is not a region is refused before anything is read
// from it or written into it, and the DC's clip stays as it was.
TEST(HandleKinds, ClipCallsRefuseARegionThatIsNotARegion) {
  HDC dc = NewDisplayDc(16);
  // Sets a clip that differs from the whole surface. Had a refused SelectClipRgn reset the clip as
  // a null region does, the left edge below would no longer be 2.
  IntersectClipRect(dc, 2, 3, 20, 30);
  HBRUSH brush = CreateSolidBrush(0x00ABCDEF);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x00123456);
  const std::vector<uint8_t> brushBefore = Bytes(brush, 12);
  // GetClipRgn writes its answer into the region it is given, so a brush accepted here would be
  // overwritten. With a clip set, success would be 1, which -1 cannot be mistaken for.
  EXPECT_EQ(GetClipRgn(dc, brush), -1);
  EXPECT_EQ(GetClipRgn(dc, nullptr), -1);
  // Compared before SelectClipRgn runs, so a difference here points to GetClipRgn.
  EXPECT_EQ(Bytes(brush, 12), brushBefore);
  EXPECT_EQ(SelectClipRgn(dc, pen), ERROR);
  EXPECT_EQ(SelectClipRgn(dc, brush), ERROR);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // Left and bottom come from opposite corners, so together they check one edge on each axis.
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 30);
  LOGBRUSH described{};
  // Asks through the API whether the brush still works after SelectClipRgn: it must be recognised
  // as a brush, fill a whole LOGBRUSH and keep its colour.
  EXPECT_EQ(GetObjectA(brush, sizeof(described), &described), int(sizeof(described)));
  EXPECT_EQ(described.lbColor, 0x00ABCDEFu);
}

}  // namespace
