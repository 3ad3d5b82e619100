// No object is freed while something still draws with it: DeleteObject
// refuses what a DC or a saved state uses, a memory DC made from another
// holds the bitmap it draws on, and a bitmap that only pattern brushes use
// is freed with its last brush.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/support/display_dc.h"
#include "tests/support/record_quarantine.h"
#include "tests/support/font_file_builder.h"

namespace {

bool IsLiveBlock(const void* block) { return HostHeapOfBlock(block) != nullptr; }

// Deleted: the handle is refused at once, and the block goes back to the
// heap once the quarantine has passed.
bool IsReleased(HGDIOBJ object) {
  if (GetObjectType(object) != 0) return false;
  OutlastQuarantine();
  return !IsLiveBlock(object);
}

HPALETTE TwoEntryPalette() {
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[2];
  } logPalette{0x300, 2, {{1, 2, 3, 0}, {4, 5, 6, 0}}};
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logPalette));
}

struct ObjectKind {
  const char* name;
  std::function<HGDIOBJ()> make;
  std::function<HGDIOBJ(HDC, HGDIOBJ)> select;
};

std::vector<ObjectKind> Kinds() {
  auto selectObject = [](HDC dc, HGDIOBJ object) { return SelectObject(dc, object); };
  return {
      {"brush", [] { return CreateSolidBrush(RGB(1, 2, 3)); }, selectObject},
      {"pen", [] { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }, selectObject},
      {"font", [] { return CreateFontA(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Fixture"); },
       selectObject},
      {"bitmap", [] { return CreateBitmap(4, 4, 1, 32, nullptr); }, selectObject},
      {"palette", [] { return TwoEntryPalette(); },
       [](HDC dc, HGDIOBJ object) { return SelectPalette(dc, object, FALSE); }},
  };
}

class ObjectsInUse : public testing::Test {
 protected:
  void SetUp() override {
    file_ = std::make_unique<TempFile>(BuildFontFile({FixtureFont{}}));
    ASSERT_EQ(AddFontResourceA(file_->path()), 1);
    screen_ = NewDisplayDc(32);
  }
  void TearDown() override { DeleteDC(screen_); }

  std::unique_ptr<TempFile> file_;
  HDC screen_ = nullptr;
};

// Selected into a DC, kept by a saved state, or held by a DC copied from
// one that selects it: refused, and still whole. Once nothing holds it,
// deleted.
TEST_F(ObjectsInUse, DeleteObjectRefusesWhatADcOrASavedStateStillUses) {
  for (const ObjectKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    HDC dc = CreateCompatibleDC(screen_);
    HGDIOBJ object = kind.make();
    ASSERT_NE(object, nullptr);
    HGDIOBJ original = kind.select(dc, object);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(DeleteObject(object), FALSE);

    ASSERT_EQ(SaveDC(dc), 1);
    kind.select(dc, original);
    EXPECT_EQ(DeleteObject(object), FALSE) << "the saved state holds it";
    ASSERT_TRUE(RestoreDC(dc, -1));
    HDC copy = CreateCompatibleDC(dc);
    kind.select(dc, original);
    if (GetObjectType(object) != OBJ_BITMAP) {
      EXPECT_EQ(DeleteObject(object), FALSE) << "the copy holds it";
    }
    DeleteDC(copy);
    EXPECT_TRUE(IsLiveBlock(object));
    EXPECT_NE(GetObjectType(object), 0u);

    ASSERT_EQ(SaveDC(dc), 1);
    kind.select(dc, object);
    kind.select(dc, original);
    DeleteDC(dc);  // frees the saved state and its hold
    EXPECT_NE(DeleteObject(object), FALSE);
    EXPECT_TRUE(IsReleased(object));
  }
}

// B = CreateCompatibleDC(A) draws on A's bitmap: deselecting it from A does
// not let it go while B lives, and B still draws on live memory.
TEST_F(ObjectsInUse, ACopiedMemoryDcHoldsTheBitmapItDrawsOn) {
  HDC a = CreateCompatibleDC(screen_);
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  HGDIOBJ kept = SelectObject(a, bitmap);
  HDC b = CreateCompatibleDC(a);
  SelectObject(a, kept);
  EXPECT_EQ(DeleteObject(bitmap), FALSE);
  ASSERT_TRUE(PatBlt(b, 0, 0, 8, 8, PATCOPY));
  EXPECT_EQ(GetPixel(b, 7, 7), RGB(255, 255, 255));
  ASSERT_EQ(SaveDC(b), 1);
  HDC c = CreateCompatibleDC(b);
  DeleteDC(b);
  EXPECT_EQ(DeleteObject(bitmap), FALSE) << "c draws on it too";
  DeleteDC(c);
  EXPECT_NE(DeleteObject(bitmap), FALSE);
  EXPECT_TRUE(IsReleased(bitmap));
  DeleteDC(a);
}

// Programs delete a pattern's bitmap right after making the brush: that
// succeeds, the brush keeps drawing the pattern, and the bitmap goes with
// the last brush made from it.
TEST_F(ObjectsInUse, APatternBitmapGoesWithItsLastBrush) {
  const uint32_t pixels[4] = {0x00112233, 0x00445566, 0x00778899, 0x00AABBCC};
  HBITMAP pattern = CreateBitmap(2, 2, 1, 32, pixels);
  HBRUSH first = CreatePatternBrush(pattern);
  HBRUSH second = CreatePatternBrush(pattern);
  EXPECT_NE(DeleteObject(pattern), FALSE);
  EXPECT_EQ(CreatePatternBrush(pattern), nullptr);

  HDC dc = CreateCompatibleDC(screen_);
  HBITMAP target = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ keptBitmap = SelectObject(dc, target);
  HGDIOBJ keptBrush = SelectObject(dc, first);
  ASSERT_TRUE(PatBlt(dc, 0, 0, 4, 4, PATCOPY));
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0xAA, 0xBB, 0xCC));
  SelectObject(dc, keptBrush);

  EXPECT_NE(DeleteObject(first), FALSE);
  EXPECT_TRUE(IsLiveBlock(pattern));
  SelectObject(dc, second);
  EXPECT_EQ(DeleteObject(second), FALSE);
  ASSERT_TRUE(PatBlt(dc, 0, 0, 4, 4, PATCOPY));
  SelectObject(dc, keptBrush);
  EXPECT_NE(DeleteObject(second), FALSE);
  EXPECT_TRUE(IsReleased(pattern));

  SelectObject(dc, keptBitmap);
  DeleteDC(dc);
  DeleteObject(target);
}

}  // namespace
