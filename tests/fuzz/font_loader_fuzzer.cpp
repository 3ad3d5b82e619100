// Feeds arbitrary bytes to AddFontResourceA as a font file, then matches,
// measures, describes and draws every font it can make from them. Nothing
// may be read or written outside the loaded resources and the frame buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exports/gdi32.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

char inputPath[64];

void RemoveInputFile() { unlink(inputPath); }

bool WriteInput(const uint8_t* data, size_t size) {
  if (inputPath[0] == 0) {
    snprintf(inputPath, sizeof(inputPath), "/tmp/flatgdi-fuzz-%d.fon", static_cast<int>(getpid()));
    atexit(RemoveInputFile);
  }
  FILE* file = fopen(inputPath, "wb");
  if (file == nullptr) return false;
  const bool whole = fwrite(data, 1, size, file) == size;
  return fclose(file) == 0 && whole;
}

int WINAPI CountFamily(const LOGFONTA*, const TEXTMETRICA* tm, DWORD, LPARAM value) {
  *reinterpret_cast<LONG*>(value) += tm->tmHeight;
  return 1;
}

constexpr int32_t kSurfaceWidth = 96;
constexpr int32_t kSurfaceHeight = 24;

// Every query and the text output of the font, on an opaque display DC.
void Exercise(HDC dc, HFONT font) {
  HGDIOBJ kept = SelectObject(dc, font);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  char face[LF_FACESIZE + 8];
  GetTextFaceA(dc, sizeof(face), face);
  GetTextCharset(dc);
  static INT widths[256];
  GetCharWidthA(dc, 0, 255, widths);
  char all[256];
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  TextOutA(dc, -3, -2, all, 256);
  SelectObject(dc, kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput(data, size)) return 0;
  SetFuzzDisplay(8, kSurfaceWidth, kSurfaceHeight);
  HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, RGB(255, 255, 255));
  AddFontResourceA(inputPath);
  LONG familyHeights = 0;
  EnumFontFamiliesA(nullptr, nullptr, CountFamily, reinterpret_cast<LPARAM>(&familyHeights));
  const int heights[] = {0, 1, 13, 20, 27, -40, 400};
  for (int height : heights) {
    HFONT font = CreateFontA(height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
    if (font == nullptr) continue;
    Exercise(dc, font);
    // The face name the font reports is also a name to match by.
    HGDIOBJ kept = SelectObject(dc, font);
    char face[LF_FACESIZE];
    const bool named = GetTextFaceA(dc, sizeof(face), face) > 0;
    SelectObject(dc, kept);
    if (named) {
      HFONT byName = CreateFontA(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face);
      if (byName != nullptr) Exercise(dc, byName);
    }
  }
  DeleteDC(dc);
  if (!LfbGuardBytesIntact()) __builtin_trap();
  // Every font record goes with the private heap; the next input starts afresh.
  RestartModule();
  return 0;
}
