// Every export that takes a handle, given one that names no live record of
// its kind: deleted, deleted while new objects of its kind were made, or
// made up. Each answers as it does for a null handle (its failure value)
// and reads nothing at the value, which the sanitizer build holds it to.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "dc/records/object_tags.h"
#include "exports/gdi32.h"
#include "runtime/private_heap.h"
#include "tests/support/display_dc.h"
#include "tests/support/font_file_builder.h"
#include "tests/support/temporary_file.h"

namespace {

// Make and TagFor each switch on this, so a new kind needs a case in both, or Make answers null
// and TagFor answers 0 for it. Delete tells only the DC from the rest.
enum class Kind { kDc,
                  kBrush,
                  kPen,
                  kFont,
                  kPalette,
                  kBitmap,
                  kRegion };

// Wraps a made-up number as a handle. Nothing is allocated for it, so it names no record that the
// test has made.
HANDLE H(uintptr_t value) { return reinterpret_cast<HANDLE>(value); }

// Keeps one good DC, live_, beside the bad handles. Calls that take two handles get live_ for the
// other one, so that a refusal can be laid to the bad handle alone.
class StaleHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held in a member so that the TempFile object outlives SetUp and is still there while the
    // test body runs.
    font_ = std::make_unique<TempFile>(BuildFontFile({FixtureFont{}}));
    ASSERT_EQ(AddFontResourceA(font_->path()), 1);
    display_ = NewDisplayDc(8);
    live_ = CreateCompatibleDC(display_);
    ASSERT_NE(live_, nullptr);
    // Gives live_ a bitmap of its own for the rows that read or draw through it, such as both
    // BitBlt rows.
    SelectObject(live_, NewDibSection(8, 8, 8));
  }

  // Makes one new object through the same exports a program would use and hands it back as a plain
  // HANDLE, so BadHandles can treat the kinds alike. The caller has to pass it to Delete with the
  // same kind.
  HANDLE Make(Kind kind) {
    static const PALETTEENTRY entries[2] = {};
    // LOGPALETTE ends in an array declared with a single entry. This struct repeats its leading
    // fields and has real room for two, so that count = 2 never leads the export past the end of
    // the data when it is cast below.
    static const struct {
      WORD version;
      WORD count;
      PALETTEENTRY entries[2];
    } logPalette{0x300, 2, {entries[0], entries[1]}};
    switch (kind) {
      case Kind::kDc: return CreateCompatibleDC(display_);
      case Kind::kBrush: return CreateSolidBrush(RGB(1, 2, 3));
      case Kind::kPen: return CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
      case Kind::kFont: return CreateFontA(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Fixture");
      case Kind::kPalette: return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logPalette));
      case Kind::kBitmap: return CreateBitmap(4, 4, 1, 32, nullptr);
      case Kind::kRegion: return CreateRectRgn(0, 0, 4, 4);
    }
    // Each enumerator returns above, so this is reached only for a value outside the enum.
    return nullptr;
  }

  // DCs go through DeleteDC and the other kinds through DeleteObject. The check is non-fatal: a
  // deletion that answers FALSE marks the test failed, but the remaining handles are still worked
  // through.
  static void Delete(Kind kind, HANDLE handle) {
    EXPECT_NE(kind == Kind::kDc ? DeleteDC(static_cast<HDC>(handle)) : DeleteObject(handle), FALSE);
  }

  // A deleted handle; then one deleted while as many records of its kind as
  // the quarantine holds were made after it, none of which may take its
  // address; then made-up values, one of them a record-shaped word on the
  // stack carrying the kind's tag.
  std::vector<HANDLE> BadHandles(Kind kind) {
    std::vector<HANDLE> bad;
    HANDLE deleted = Make(kind);
    EXPECT_NE(deleted, nullptr);
    Delete(kind, deleted);
    bad.push_back(deleted);
    // Deleted second, so while the objects below are made there are two dead handles of this kind,
    // the older one and this one.
    HANDLE reused = Make(kind);
    Delete(kind, reused);
    // The two deletions above and the objects made here add up to kRecordQuarantine: with 8, i
    // runs from 0 to 5 and six objects are made. Adding 2 to i, rather than taking it from the
    // constant, avoids an unsigned wrap should the constant ever be below 2.
    for (uint32_t i = 0; i + 2 < kRecordQuarantine; ++i) {
      HANDLE fresh = Make(kind);
      // A new object at either address would bring the stale handle back to life, and the calls
      // would then be given a valid object instead of a dead one.
      EXPECT_NE(fresh, reused);
      EXPECT_NE(fresh, deleted);
      // Kept alive while the calls run, so the stale handles are tried with live neighbours of
      // their own kind. The test body deletes them after each row.
      made_.push_back({kind, fresh});
    }
    bad.push_back(reused);
    // 0xDEADBEEF is odd while the other three are multiples of four, so an alignment check alone
    // would not turn them away. No memory is set up at these values, and an export that reads
    // through one is likely to fault.
    for (uintptr_t value : {0xDEADBEEFu, 4u, 0xFFFFFFF0u, 0x13572468u}) bad.push_back(H(value));
    // This address is readable and starts with the right tag, so an export that merely compares
    // the tag would accept it. Refusing it takes knowledge of which records exist. The word is
    // rewritten for each row, since the kind changes from row to row.
    forged_[0] = TagFor(kind);
    // The array is a fixture member, so the pointer stays good after this function returns. It
    // brings the list to seven handles: two deleted, four invented and this one.
    bad.push_back(forged_);
    return bad;
  }

  // Gives the tag word that the forged record must carry to pass for the given kind.
  static uint32_t TagFor(Kind kind) {
    switch (kind) {
      case Kind::kDc: return kTagDc;
      case Kind::kBrush: return kTagBrush;
      case Kind::kPen: return kTagPen;
      case Kind::kFont: return kTagFont;
      case Kind::kPalette: return kTagPalette;
      case Kind::kBitmap: return kTagBitmap;
      case Kind::kRegion: return kTagRegion;
    }
    return 0;
  }

  std::unique_ptr<TempFile> font_;
  HDC display_ = nullptr;
  // The valid DC handed to each row as its second argument. One DC serves the whole table, so
  // state set by one row is still there for the next.
  HDC live_ = nullptr;
  // Zero apart from the tag in the first word. The 64 words leave room behind the tag, so reading
  // further fields stays inside the array.
  uint32_t forged_[64] = {};
  // The kind is stored with each handle because Delete needs it to choose the right export.
  std::vector<std::pair<Kind, HANDLE>> made_;
};

// One row of the table: an export, the kind of handle to spoil and how to call it. An export with
// several handle parameters has a row for each one tested, as with "BitBlt to" and "BitBlt from".
struct Call {
  const char* name;
  Kind kind;
  // Puts the bad handle in the parameter under test and fills the others with usable values.
  // Answers are narrowed to uint32_t so that BOOL, COLORREF, int and handle results share one
  // signature.
  std::function<uint32_t(HANDLE bad, HDC live)> call;
  // The answer for a handle that names nothing, when a null handle means
  // something else to the export.
  bool nullIsValid = false;
  // Read only when nullIsValid is set; otherwise the expected answer comes from calling the export
  // with null.
  uint32_t failure = 0;
};

// Brings an export's answer to the common 32-bit form. The branch must be if constexpr because
// neither cast compiles for the other sort of type.
template <typename T>
uint32_t U(T value) {
  if constexpr (std::is_pointer_v<T>) {
    // Keeps the low 32 bits of a pointer. A null handle becomes 0, which is what the rows
    // returning handles are compared with.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
  } else {
    // A signed -1 becomes 0xFFFFFFFF. The null call passes through the same conversion, so equal
    // answers remain equal.
    return static_cast<uint32_t>(value);
  }
}

HDC D(HANDLE h) { return static_cast<HDC>(h); }

// Builds the table of rows. The lambdas capture nothing; they reach the buffers below because
// those are static, and for the same reason the buffers outlive this function. Rows share them, so
// a row must not count on what they contain.
std::vector<Call> Calls() {
  static POINT points[3] = {{0, 0}, {5, 0}, {0, 5}};
  static RECT rect;
  static POINT point;
  static SIZE size;
  static TEXTMETRICA metrics;
  static char text[32];
  // Four slots because GetCharWidthA is asked for characters 65 to 68, both ends included.
  static INT widths[4];
  static PALETTEENTRY entries[4];
  static RGBQUAD quads[4];
  static uint8_t buffer[256];
  static const WCHAR wide[] = {'a', 'b', 0};
  // Describes 4 by 4 pixels at 32 bits: 16 bytes a row and 64 in total, which fits the 256-byte
  // buffer that GetDIBits and SetDIBits are given with it.
  static BITMAPINFO info = {{sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  return {
      // DCs.
      {"GetBkColor", Kind::kDc, [](HANDLE b, HDC) { return U(GetBkColor(D(b))); }},
      {"SetBkColor", Kind::kDc, [](HANDLE b, HDC) { return U(SetBkColor(D(b), 1)); }},
      {"GetTextColor", Kind::kDc, [](HANDLE b, HDC) { return U(GetTextColor(D(b))); }},
      {"SetTextColor", Kind::kDc, [](HANDLE b, HDC) { return U(SetTextColor(D(b), 1)); }},
      {"GetTextAlign", Kind::kDc, [](HANDLE b, HDC) { return U(GetTextAlign(D(b))); }},
      {"SetTextAlign", Kind::kDc, [](HANDLE b, HDC) { return U(SetTextAlign(D(b), 0)); }},
      {"GetGraphicsMode", Kind::kDc, [](HANDLE b, HDC) { return U(GetGraphicsMode(D(b))); }},
      {"SetGraphicsMode", Kind::kDc, [](HANDLE b, HDC) { return U(SetGraphicsMode(D(b), 1)); }},
      {"GetMapMode", Kind::kDc, [](HANDLE b, HDC) { return U(GetMapMode(D(b))); }},
      {"SetMapMode", Kind::kDc, [](HANDLE b, HDC) { return U(SetMapMode(D(b), 1)); }},
      {"GetROP2", Kind::kDc, [](HANDLE b, HDC) { return U(GetROP2(D(b))); }},
      {"SetROP2", Kind::kDc, [](HANDLE b, HDC) { return U(SetROP2(D(b), 13)); }},
      {"SetBkMode", Kind::kDc, [](HANDLE b, HDC) { return U(SetBkMode(D(b), 1)); }},
      {"SetStretchBltMode", Kind::kDc, [](HANDLE b, HDC) { return U(SetStretchBltMode(D(b), 3)); }},
      {"GetDCBrushColor", Kind::kDc, [](HANDLE b, HDC) { return U(GetDCBrushColor(D(b))); }},
      {"SetDCBrushColor", Kind::kDc, [](HANDLE b, HDC) { return U(SetDCBrushColor(D(b), 1)); }},
      {"GetDCPenColor", Kind::kDc, [](HANDLE b, HDC) { return U(GetDCPenColor(D(b))); }},
      {"SetDCPenColor", Kind::kDc, [](HANDLE b, HDC) { return U(SetDCPenColor(D(b), 1)); }},
      {"GetNearestColor", Kind::kDc, [](HANDLE b, HDC) { return U(GetNearestColor(D(b), 1)); }},
      {"CreateCompatibleDC", Kind::kDc, [](HANDLE b, HDC) { return U(CreateCompatibleDC(D(b))); }, true, 0},
      {"DeleteDC", Kind::kDc, [](HANDLE b, HDC) { return U(DeleteDC(D(b))); }},
      {"GetDeviceCaps", Kind::kDc, [](HANDLE b, HDC) { return U(GetDeviceCaps(D(b), BITSPIXEL)); }},
      {"SaveDC", Kind::kDc, [](HANDLE b, HDC) { return U(SaveDC(D(b))); }},
      {"RestoreDC", Kind::kDc, [](HANDLE b, HDC) { return U(RestoreDC(D(b), -1)); }},
      {"SelectObject", Kind::kDc,
       [](HANDLE b, HDC) { return U(SelectObject(D(b), GetStockObject(BLACK_BRUSH))); }},
      {"GetCurrentObject", Kind::kDc, [](HANDLE b, HDC) { return U(GetCurrentObject(D(b), OBJ_PEN)); }},
      {"GetObjectType", Kind::kDc, [](HANDLE b, HDC) { return U(GetObjectType(b)); }},
      {"DeleteObject", Kind::kDc, [](HANDLE b, HDC) { return U(DeleteObject(b)); }},
      {"GetClipBox", Kind::kDc, [](HANDLE b, HDC) { return U(GetClipBox(D(b), &rect)); }},
      {"SelectClipRgn", Kind::kDc, [](HANDLE b, HDC) { return U(SelectClipRgn(D(b), nullptr)); }},
      {"IntersectClipRect", Kind::kDc, [](HANDLE b, HDC) { return U(IntersectClipRect(D(b), 0, 0, 2, 2)); }},
      {"OffsetClipRgn", Kind::kDc, [](HANDLE b, HDC) { return U(OffsetClipRgn(D(b), 1, 1)); }},
      {"GetDCOrgEx", Kind::kDc, [](HANDLE b, HDC) { return U(GetDCOrgEx(D(b), &point)); }},
      {"SetDCOrgEx", Kind::kDc, [](HANDLE b, HDC) { return U(SetDCOrgEx(D(b), 1, 1)); }},
      {"GetViewportOrgEx", Kind::kDc, [](HANDLE b, HDC) { return U(GetViewportOrgEx(D(b), &point)); }},
      {"SetViewportOrgEx", Kind::kDc, [](HANDLE b, HDC) { return U(SetViewportOrgEx(D(b), 1, 1, &point)); }},
      {"OffsetViewportOrgEx", Kind::kDc,
       [](HANDLE b, HDC) { return U(OffsetViewportOrgEx(D(b), 1, 1, &point)); }},
      {"GetViewportExtEx", Kind::kDc, [](HANDLE b, HDC) { return U(GetViewportExtEx(D(b), &size)); }},
      {"SetViewportExtEx", Kind::kDc, [](HANDLE b, HDC) { return U(SetViewportExtEx(D(b), 1, 1, &size)); }},
      {"GetWindowOrgEx", Kind::kDc, [](HANDLE b, HDC) { return U(GetWindowOrgEx(D(b), &point)); }},
      {"SetWindowOrgEx", Kind::kDc, [](HANDLE b, HDC) { return U(SetWindowOrgEx(D(b), 1, 1, &point)); }},
      {"OffsetWindowOrgEx", Kind::kDc, [](HANDLE b, HDC) { return U(OffsetWindowOrgEx(D(b), 1, 1, &point)); }},
      {"GetWindowExtEx", Kind::kDc, [](HANDLE b, HDC) { return U(GetWindowExtEx(D(b), &size)); }},
      {"SetWindowExtEx", Kind::kDc, [](HANDLE b, HDC) { return U(SetWindowExtEx(D(b), 1, 1, &size)); }},
      {"_SetDCBitPtr", Kind::kDc, [](HANDLE b, HDC) { return _SetDCBitPtr(D(b), buffer), 0u; }},
      {"MoveToEx", Kind::kDc, [](HANDLE b, HDC) { return U(MoveToEx(D(b), 1, 1, &point)); }},
      {"LineTo", Kind::kDc, [](HANDLE b, HDC) { return U(LineTo(D(b), 3, 3)); }},
      {"GetCurrentPositionEx", Kind::kDc, [](HANDLE b, HDC) { return U(GetCurrentPositionEx(D(b), &point)); }},
      {"Polyline", Kind::kDc, [](HANDLE b, HDC) { return U(Polyline(D(b), points, 3)); }},
      {"Polygon", Kind::kDc, [](HANDLE b, HDC) { return U(Polygon(D(b), points, 3)); }},
      {"Rectangle", Kind::kDc, [](HANDLE b, HDC) { return U(Rectangle(D(b), 0, 0, 3, 3)); }},
      {"Ellipse", Kind::kDc, [](HANDLE b, HDC) { return U(Ellipse(D(b), 0, 0, 3, 3)); }},
      {"PaintRgn", Kind::kDc,
       [](HANDLE b, HDC) {
         // The region is good, so the DC is the only bad argument. It is made and deleted within
         // the call because the row runs eight times, once with null and once for each bad handle.
         HRGN region = CreateRectRgn(0, 0, 2, 2);
         const uint32_t answer = U(PaintRgn(D(b), region));
         DeleteObject(region);
         return answer;
       }},
      {"FillRgn", Kind::kDc,
       [](HANDLE b, HDC) {
         HRGN region = CreateRectRgn(0, 0, 2, 2);
         const uint32_t answer = U(FillRgn(D(b), region, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))));
         // Runs after the answer is stored, so the region is released whether or not the export
         // refused the DC.
         DeleteObject(region);
         return answer;
       }},
      {"PatBlt", Kind::kDc, [](HANDLE b, HDC) { return U(PatBlt(D(b), 0, 0, 2, 2, PATCOPY)); }},
      {"BitBlt to", Kind::kDc, [](HANDLE b, HDC l) { return U(BitBlt(D(b), 0, 0, 2, 2, l, 0, 0, SRCCOPY)); }},
      {"BitBlt from", Kind::kDc, [](HANDLE b, HDC l) { return U(BitBlt(l, 0, 0, 2, 2, D(b), 0, 0, SRCCOPY)); }},
      {"SetPixel", Kind::kDc, [](HANDLE b, HDC) { return U(SetPixel(D(b), 1, 1, 0)); }},
      {"GetPixel", Kind::kDc, [](HANDLE b, HDC) { return U(GetPixel(D(b), 1, 1)); }},
      {"GetDIBColorTable", Kind::kDc, [](HANDLE b, HDC) { return U(GetDIBColorTable(D(b), 0, 4, quads)); }},
      {"SetDIBColorTable", Kind::kDc, [](HANDLE b, HDC) { return U(SetDIBColorTable(D(b), 0, 4, quads)); }},
      {"CreateCompatibleBitmap", Kind::kDc, [](HANDLE b, HDC) { return U(CreateCompatibleBitmap(D(b), 2, 2)); }},
      {"SelectPalette", Kind::kDc,
       [](HANDLE b, HDC) { return U(SelectPalette(D(b), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0)); }},
      {"RealizePalette", Kind::kDc, [](HANDLE b, HDC) { return U(RealizePalette(D(b))); }},
      {"GetSystemPaletteUse", Kind::kDc, [](HANDLE b, HDC) { return U(GetSystemPaletteUse(D(b))); }},
      {"SetSystemPaletteUse", Kind::kDc, [](HANDLE b, HDC) { return U(SetSystemPaletteUse(D(b), 1)); }},
      {"UpdateColors", Kind::kDc, [](HANDLE b, HDC) { return U(UpdateColors(D(b))); }},
      {"GetTextMetricsA", Kind::kDc, [](HANDLE b, HDC) { return U(GetTextMetricsA(D(b), &metrics)); }},
      {"GetTextFaceA", Kind::kDc, [](HANDLE b, HDC) { return U(GetTextFaceA(D(b), 32, text)); }},
      {"GetTextCharset", Kind::kDc, [](HANDLE b, HDC) { return U(GetTextCharset(D(b))); }},
      {"GetCharWidthA", Kind::kDc, [](HANDLE b, HDC) { return U(GetCharWidthA(D(b), 65, 68, widths)); }},
      {"GetTextExtentPoint32A", Kind::kDc,
       [](HANDLE b, HDC) { return U(GetTextExtentPoint32A(D(b), "ab", 2, &size)); }},
      {"TextOutA", Kind::kDc, [](HANDLE b, HDC) { return U(TextOutA(D(b), 0, 0, "ab", 2)); }},
      {"ExtTextOutA", Kind::kDc,
       [](HANDLE b, HDC) { return U(ExtTextOutA(D(b), 0, 0, 0, nullptr, "ab", 2, nullptr)); }},
      {"TextOutW", Kind::kDc, [](HANDLE b, HDC) { return U(TextOutW(D(b), 0, 0, wide, 2)); }},
      // Objects.
      {"SelectObject brush", Kind::kBrush, [](HANDLE b, HDC l) { return U(SelectObject(l, b)); }},
      {"SelectObject pen", Kind::kPen, [](HANDLE b, HDC l) { return U(SelectObject(l, b)); }},
      {"SelectObject font", Kind::kFont, [](HANDLE b, HDC l) { return U(SelectObject(l, b)); }},
      {"SelectObject bitmap", Kind::kBitmap, [](HANDLE b, HDC l) { return U(SelectObject(l, b)); }},
      {"FillRgn brush", Kind::kBrush,
       [](HANDLE b, HDC l) {
         HRGN region = CreateRectRgn(0, 0, 2, 2);
         // Here the DC and region are good and the brush is bad. The expected answer is TRUE,
         // stated in the row itself rather than taken from a call with a null brush.
         const uint32_t answer = U(FillRgn(l, region, static_cast<HBRUSH>(b)));
         DeleteObject(region);
         return answer;
       },
       true, TRUE},
      {"CreatePatternBrush", Kind::kBitmap, [](HANDLE b, HDC) { return U(CreatePatternBrush(static_cast<HBITMAP>(b))); }},
      {"GetBitmapBits", Kind::kBitmap, [](HANDLE b, HDC) { return U(GetBitmapBits(static_cast<HBITMAP>(b), 64, buffer)); }},
      {"SetBitmapBits", Kind::kBitmap, [](HANDLE b, HDC) { return U(SetBitmapBits(static_cast<HBITMAP>(b), 64, buffer)); }},
      {"GetDIBits", Kind::kBitmap,
       [](HANDLE b, HDC l) { return U(GetDIBits(l, static_cast<HBITMAP>(b), 0, 4, buffer, &info, DIB_RGB_COLORS)); }},
      {"SetDIBits", Kind::kBitmap,
       [](HANDLE b, HDC l) { return U(SetDIBits(l, static_cast<HBITMAP>(b), 0, 4, buffer, &info, DIB_RGB_COLORS)); }},
      {"SelectPalette palette", Kind::kPalette,
       [](HANDLE b, HDC l) { return U(SelectPalette(l, static_cast<HPALETTE>(b), 0)); }},
      {"SetPaletteEntries", Kind::kPalette,
       [](HANDLE b, HDC) { return U(SetPaletteEntries(static_cast<HPALETTE>(b), 0, 4, entries)); }},
      {"GetPaletteEntries", Kind::kPalette,
       [](HANDLE b, HDC) { return U(GetPaletteEntries(static_cast<HPALETTE>(b), 0, 4, entries)); }},
      {"AnimatePalette", Kind::kPalette,
       [](HANDLE b, HDC) { return U(AnimatePalette(static_cast<HPALETTE>(b), 0, 4, entries)); }},
      {"ResizePalette", Kind::kPalette, [](HANDLE b, HDC) { return U(ResizePalette(static_cast<HPALETTE>(b), 8)); }},
      {"GetNearestPaletteIndex", Kind::kPalette,
       [](HANDLE b, HDC) { return U(GetNearestPaletteIndex(static_cast<HPALETTE>(b), 1)); }},
      {"UnrealizeObject", Kind::kPalette, [](HANDLE b, HDC) { return U(UnrealizeObject(b)); }},
      {"GetObjectA", Kind::kBitmap, [](HANDLE b, HDC) { return U(GetObjectA(b, sizeof(BITMAP), buffer)); }},
      {"GetObjectType", Kind::kPen, [](HANDLE b, HDC) { return U(GetObjectType(b)); }},
      {"DeleteObject", Kind::kFont, [](HANDLE b, HDC) { return U(DeleteObject(b)); }},
      {"SelectClipRgn region", Kind::kRegion,
       [](HANDLE b, HDC l) { return U(SelectClipRgn(l, static_cast<HRGN>(b))); }, true, ERROR},
      {"GetClipRgn", Kind::kRegion, [](HANDLE b, HDC l) { return U(GetClipRgn(l, static_cast<HRGN>(b))); }},
      {"PaintRgn region", Kind::kRegion, [](HANDLE b, HDC l) { return U(PaintRgn(l, static_cast<HRGN>(b))); }},
      {"GetRgnBox", Kind::kRegion, [](HANDLE b, HDC) { return U(GetRgnBox(static_cast<HRGN>(b), &rect)); }},
      {"OffsetRgn", Kind::kRegion, [](HANDLE b, HDC) { return U(OffsetRgn(static_cast<HRGN>(b), 1, 1)); }},
      {"GetRegionData", Kind::kRegion,
       [](HANDLE b, HDC) { return U(GetRegionData(static_cast<HRGN>(b), sizeof buffer, reinterpret_cast<RGNDATA*>(buffer))); }},
  };
}

// Works through the table row by row: settle the expected answer, make the bad handles for the
// row's kind, try each, then delete the live objects made alongside them.
TEST_F(StaleHandles, EveryExportAnswersItsFailureValue) {
  for (const Call& call : Calls()) {
    SCOPED_TRACE(call.name);
    // The null call is skipped where null has a meaning. CreateCompatibleDC with null makes a DC,
    // and SelectClipRgn with a null region removes the clip, so neither would show a failure
    // value.
    const uint32_t failure = call.nullIsValid ? call.failure : call.call(nullptr, live_);
    for (HANDLE bad : BadHandles(call.kind)) {
      EXPECT_EQ(call.call(bad, live_), failure) << bad;
    }
    // Each deletion must succeed, which also shows that the bad calls did not destroy a live
    // neighbour.
    for (auto& [kind, handle] : made_) Delete(kind, handle);
    // Without this the next row would delete the same handles again, and the check in Delete would
    // fail on the FALSE it gets back.
    made_.clear();
  }
}

// A stale handle is refused even where a live object of the same kind sits
// at another address, and deleting it again changes nothing.
TEST_F(StaleHandles, DeletingTwiceAnswersZeroAndLeavesTheOthers) {
  // Stays alive throughout, to show at the end that the repeated deletions did not touch it.
  HBRUSH kept = CreateSolidBrush(RGB(9, 9, 9));
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  HDC dc = CreateCompatibleDC(display_);
  EXPECT_NE(DeleteObject(brush), FALSE);
  EXPECT_EQ(DeleteObject(brush), FALSE);
  EXPECT_NE(DeleteDC(dc), FALSE);
  EXPECT_EQ(DeleteDC(dc), FALSE);
  // Made after the brush was deleted. If it took over the brush's address, the old brush handle
  // would name a live pen and the type check below could not answer 0.
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_NE(static_cast<HANDLE>(pen), static_cast<HANDLE>(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
}

}  // namespace
