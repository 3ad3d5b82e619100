// Module state that points into the private heap or at a loaded library is
// forgotten at the last detach, whatever allocation failed while it was
// made: after a detach and an attach, each operation below allocates, loads
// and draws exactly what it does in a fresh module. Under AddressSanitizer
// the same runs also show that nothing reads a record the heap took with it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tests/support/display_fixture.h"
#include "tests/support/font_file_builder.h"
#include "tests/support/module_attach.h"

namespace {

typedef std::vector<uint8_t> Picture;

constexpr int kSide = 64;

// A font file with one font under the face name, kept until the process ends.
const char* FontFileNamed(const char* face) {
  static std::vector<std::unique_ptr<TempFile>> files;
  FixtureFont font;
  font.face = face;
  files.push_back(std::make_unique<TempFile>(BuildFontFile({font})));
  return files.back()->path();
}

// A memory DC over a kSide × kSide top-down DIB section; a null DC when
// any part of it cannot be made.
struct Canvas {
  HDC dc = nullptr;
  uint8_t* bits = nullptr;
  size_t bytes = 0;

  Picture Bits() const { return dc != nullptr ? Picture(bits, bits + bytes) : Picture{}; }
};

Canvas NewCanvas(HDC screen, uint16_t bitCount) {
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, bitCount, BI_RGB, 0, 0, 0, 0, 0};
  auto* table = reinterpret_cast<RGBQUAD*>(header + 1);
  for (uint32_t i = 0; i < 256; ++i) {
    table[i] = RGBQUAD{static_cast<BYTE>(i * 37), static_cast<BYTE>(i * 91), static_cast<BYTE>(i * 13), 0};
  }
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits,
                                    nullptr, 0);
  HDC dc = CreateCompatibleDC(screen);
  if (bitmap == nullptr || dc == nullptr || SelectObject(dc, bitmap) == nullptr) return Canvas{};
  return Canvas{dc, static_cast<uint8_t*>(bits), static_cast<size_t>(kSide * kSide * bitCount / 8)};
}

Picture TextInFont(HFONT font) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const Canvas canvas = NewCanvas(screen, 32);
  if (canvas.dc == nullptr) return {};
  if (font != nullptr) SelectObject(canvas.dc, font);
  TextOutA(canvas.dc, 1, 1, "Ag", 2);
  return canvas.Bits();
}

// The display binding, the screen DC and the built-in OEM font, which the
// default font falls back to while no font file is loaded.
Picture TextInTheOemFont() { return TextInFont(nullptr); }

// The font list.
Picture TextInALoadedFont() {
  static const char* file = FontFileNamed("Fixture");
  AddFontResourceA(file);
  return TextInFont(CreateFontA(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Fixture"));
}

// The system font, matched in the font list while the OEM font is never built.
Picture TextInTheSystemFont() {
  static const char* file = FontFileNamed("System");
  AddFontResourceA(file);
  return TextInFont(nullptr);
}

// The nearest maps: a 32-bit picture copied into an 8-bit one with a
// 256-entry table.
Picture EightBitCopy() {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const Canvas target = NewCanvas(screen, 8);
  const Canvas source = NewCanvas(screen, 32);
  if (target.dc == nullptr || source.dc == nullptr) return {};
  for (size_t i = 0; i < source.bytes; ++i) source.bits[i] = static_cast<uint8_t>(i * 7 + i / 256);
  BitBlt(target.dc, 0, 0, kSide, kSide, source.dc, 0, 0, SRCCOPY);
  return target.Bits();
}

struct Footprint {
  uint32_t allocations;
  uint32_t loads;
  Picture picture;

  bool operator==(const Footprint& other) const {
    return allocations == other.allocations && loads == other.loads && picture == other.picture;
  }
};

std::ostream& operator<<(std::ostream& out, const Footprint& footprint) {
  return out << footprint.allocations << " allocations, " << footprint.loads << " library loads, a picture of "
             << footprint.picture.size() << " bytes";
}

struct OperationCase {
  const char* name;
  Picture (*run)();
};

void PrintTo(const OperationCase& operation, std::ostream* out) { *out << operation.name; }

class StateAfterDetach : public DisplayFixture, public ::testing::WithParamInterface<OperationCase> {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    SetDisplayMode(32, 96, 80);
    HostResetHeapControl();
  }

  // What the operation does in a module attached afresh.
  Footprint RunAfresh() {
    DetachModule();
    AttachModule();
    HostResetHeapControl();
    const uint32_t loads = HostGetModuleCounts().loadLibraryCalls;
    Picture picture = GetParam().run();
    return Footprint{HostGetHeapCounts().allocations, HostGetModuleCounts().loadLibraryCalls - loads,
                     std::move(picture)};
  }
};

TEST_P(StateAfterDetach, EveryFailedAllocationIsForgottenWithTheHeap) {
  const Footprint fresh = RunAfresh();
  ASSERT_GT(fresh.allocations, 0u);
  ASSERT_FALSE(fresh.picture.empty());
  for (uint32_t n = 1; n <= fresh.allocations; ++n) {
    DetachModule();
    AttachModule();
    HostFailAllocationNumber(n);
    GetParam().run();
    HostFailAllocationNumber(0);
    ASSERT_EQ(RunAfresh(), fresh) << "after allocation " << n << " of the operation failed";
  }
  const HostModuleCounts before = HostGetModuleCounts();
  DetachModule();
  EXPECT_EQ(HostGetModuleCounts().freeLibraryCalls - before.freeLibraryCalls, 1u);
  AttachModule();
}

INSTANTIATE_TEST_SUITE_P(Operations, StateAfterDetach,
                         ::testing::Values(OperationCase{"TextInTheOemFont", TextInTheOemFont},
                                           OperationCase{"TextInALoadedFont", TextInALoadedFont},
                                           OperationCase{"TextInTheSystemFont", TextInTheSystemFont},
                                           OperationCase{"EightBitCopy", EightBitCopy}),
                         [](const ::testing::TestParamInfo<OperationCase>& info) { return info.param.name; });

}  // namespace
