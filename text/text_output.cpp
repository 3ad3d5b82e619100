#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "raster/formats/pixel_formats.h"
#include "runtime/pointer_guard.h"
#include "text/glyph_lookup.h"

namespace {

struct TextRun;
typedef void (*DrawCharsRoutine)(TextRun& run, const char* text, uint32_t count);

// Everything a string needs, read from the DC once: the surface bound in
// device coordinates, the glyph rows that fall on it, the pixels and the
// pixel store for the depth and background mode.
struct TextRun {
  const DeviceContext* dc;
  const uint8_t* font;
  uint32_t cellHeight;
  int64_t penX;
  int64_t top;
  RECT bound;
  uint32_t firstRow;  // glyph rows firstRow .. lastRow - 1 lie on the surface
  uint32_t lastRow;
  uint32_t textPixel;
  uint32_t bkPixel;
  // The pixels repeated to 32 bits at 8 and 16 bits per pixel.
  uint32_t textWord;
  uint32_t bkWord;
  // At 24 bits in opaque mode: the 12 bytes of four pixels for each
  // combination of four glyph bits, the first pixel's bit in bit 3.
  uint32_t quads24[16][3];
  DrawCharsRoutine drawChars;
};

// One glyph row of 8 pixels, bit 7 leftmost.
template <typename Store, bool kTransparent>
inline void DrawByte(uint8_t* p, uint32_t bits, const TextRun& run) {
  if (kTransparent && bits == 0) return;
  for (uint32_t mask = 0x80u; mask != 0; mask >>= 1, p += Store::kBytes) {
    if (bits & mask) {
      Store::Store(p, run.textPixel);
    } else if (!kTransparent) {
      Store::Store(p, run.bkPixel);
    }
  }
}

// Byte masks of 8-bit rows: for each glyph byte, 0xFF in the bytes of the
// pixels its set bits cover, four pixels to a word.
struct RowMasks {
  uint32_t left[256];
  uint32_t right[256];
};

constexpr RowMasks MakeRowMasks() {
  RowMasks m{};
  for (uint32_t bits = 0; bits < 256; ++bits) {
    for (uint32_t k = 0; k < 4; ++k) {
      if (bits & (0x80u >> k)) m.left[bits] |= 0xFFu << (8 * k);
      if (bits & (0x08u >> k)) m.right[bits] |= 0xFFu << (8 * k);
    }
  }
  return m;
}

constexpr RowMasks kRowMasks = MakeRowMasks();

// Lanes of two 16-bit pixels for two glyph bits, the first pixel's bit in
// bit 1.
constexpr uint32_t kPairMasks[4] = {0x00000000u, 0xFFFF0000u, 0x0000FFFFu, 0xFFFFFFFFu};

inline uint32_t Blend(uint32_t old, uint32_t ink, uint32_t mask) { return old ^ ((old ^ ink) & mask); }

template <>
inline void DrawByte<Stored8, false>(uint8_t* p, uint32_t bits, const TextRun& run) {
  StoreU32(p, Blend(run.bkWord, run.textWord, kRowMasks.left[bits]));
  StoreU32(p + 4, Blend(run.bkWord, run.textWord, kRowMasks.right[bits]));
}

template <>
inline void DrawByte<Stored8, true>(uint8_t* p, uint32_t bits, const TextRun& run) {
  if (bits == 0) return;
  StoreU32(p, Blend(LoadU32(p), run.textWord, kRowMasks.left[bits]));
  StoreU32(p + 4, Blend(LoadU32(p + 4), run.textWord, kRowMasks.right[bits]));
}

template <>
inline void DrawByte<Stored16, false>(uint8_t* p, uint32_t bits, const TextRun& run) {
  for (uint32_t shift = 6, i = 0; i < 4; ++i, shift -= 2, p += 4) {
    StoreU32(p, Blend(run.bkWord, run.textWord, kPairMasks[(bits >> shift) & 3u]));
  }
}

template <>
inline void DrawByte<Stored24, false>(uint8_t* p, uint32_t bits, const TextRun& run) {
  const uint32_t* left = run.quads24[bits >> 4];
  const uint32_t* right = run.quads24[bits & 15u];
  StoreU32(p, left[0]);
  StoreU32(p + 4, left[1]);
  StoreU32(p + 8, left[2]);
  StoreU32(p + 12, right[0]);
  StoreU32(p + 16, right[1]);
  StoreU32(p + 20, right[2]);
}

void FillQuads24(TextRun* run) {
  for (uint32_t bits = 0; bits < 16; ++bits) {
    uint8_t bytes[12];
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t pixel = bits & (8u >> k) ? run->textPixel : run->bkPixel;
      for (uint32_t b = 0; b < 3; ++b) bytes[3 * k + b] = static_cast<uint8_t>(pixel >> (8 * b));
    }
    for (uint32_t w = 0; w < 3; ++w) run->quads24[bits][w] = LoadU32(bytes + 4 * w);
  }
}

// A column whose 8 pixels are not all on the surface: each is tested.
template <typename Store, bool kTransparent>
void DrawPartialColumn(const TextRun& run, const uint8_t* column, int64_t x) {
  const DeviceContext* dc = run.dc;
  for (uint32_t r = run.firstRow; r < run.lastRow; ++r) {
    const uint32_t bits = column[r];
    const int32_t y = static_cast<int32_t>(run.top + r);
    for (uint32_t k = 0; k < 8; ++k) {
      const int64_t px = x + k;
      if (px < run.bound.left || px >= run.bound.right) continue;
      const bool set = (bits & (0x80u >> k)) != 0;
      if (!set && kTransparent) continue;
      Store::Store(PixelAddress(dc, static_cast<int32_t>(px), y), set ? run.textPixel : run.bkPixel);
    }
  }
}

template <typename Store, bool kTransparent>
void DrawGlyph(const TextRun& run, const Glyph& glyph) {
  const uint32_t columns = glyph.width == 0 ? 1u : (glyph.width + 7u) / 8u;
  const uint32_t pitch = run.dc->pitch;
  for (uint32_t j = 0; j < columns; ++j) {
    const int64_t x = run.penX + 8 * static_cast<int64_t>(j);
    if (x >= run.bound.right) return;
    if (x + 8 <= run.bound.left) continue;
    const uint8_t* column = glyph.bits + j * run.cellHeight;
    if (x < run.bound.left || x + 8 > run.bound.right) {
      DrawPartialColumn<Store, kTransparent>(run, column, x);
      continue;
    }
    uint8_t* p = PixelAddress(run.dc, static_cast<int32_t>(x), static_cast<int32_t>(run.top + run.firstRow));
    for (uint32_t r = run.firstRow; r < run.lastRow; ++r, p += pitch) {
      DrawByte<Store, kTransparent>(p, column[r], run);
    }
  }
}

// Characters are drawn in order, each over the previous one's overhang.
// The pen only moves right, so the rest of a string that has left the
// surface on the right cannot touch it.
template <typename Store, bool kTransparent>
void DrawChars(TextRun& run, const char* text, uint32_t count) {
  for (uint32_t i = 0; i < count && run.penX < run.bound.right; ++i) {
    const Glyph glyph = LookUpGlyph(run.font, static_cast<uint8_t>(text[i]));
    DrawGlyph<Store, kTransparent>(run, glyph);
    run.penX += glyph.width;
  }
}

template <typename Store>
DrawCharsRoutine DrawCharsFor(uint8_t bkMode) {
  return bkMode == TRANSPARENT ? DrawChars<Store, true> : DrawChars<Store, false>;
}

DrawCharsRoutine ChooseDrawChars(uint32_t bitsPerPixel, uint8_t bkMode) {
  switch (StoredBitsPerPixel(bitsPerPixel)) {
    case 8: return DrawCharsFor<Stored8>(bkMode);
    case 16: return DrawCharsFor<Stored16>(bkMode);
    case 24: return DrawCharsFor<Stored24>(bkMode);
    case 32: return DrawCharsFor<Stored32>(bkMode);
    default: return nullptr;
  }
}

// False when the handle is not a DC, the DC has no drawable font or its
// depth has no pixel store.
bool BeginTextRun(HDC hdc, int x, int y, TextRun* run) {
  const DeviceContext* dc = CheckedDc(hdc);
  if (dc == nullptr) return false;
  const uint8_t* font = TextFontData(dc);
  if (font == nullptr) return false;
  const DrawCharsRoutine drawChars = ChooseDrawChars(dc->bitsPerPixel, dc->bkMode);
  if (drawChars == nullptr) return false;
  const uint32_t height = CellHeight(font);
  const RECT bound = SurfaceBound(dc);
  const DevicePoint start = ToDevice(dc, x, y);
  const int64_t top = start.y;
  const int64_t firstRow = bound.top - top > 0 ? bound.top - top : 0;
  const int64_t lastRow = bound.bottom - top < height ? bound.bottom - top : height;
  run->dc = dc;
  run->font = font;
  run->cellHeight = height;
  run->penX = start.x;
  run->top = top;
  run->bound = bound;
  run->firstRow = static_cast<uint32_t>(firstRow);
  run->lastRow = static_cast<uint32_t>(lastRow > firstRow ? lastRow : firstRow);
  run->textPixel = dc->textPixel;
  run->bkPixel = dc->bkPixel;
  const uint32_t repeat = dc->bitsPerPixel == 8 ? 0x01010101u : 0x00010001u;
  const uint32_t low = dc->bitsPerPixel == 8 ? 0xFFu : 0xFFFFu;
  run->textWord = (dc->textPixel & low) * repeat;
  run->bkWord = (dc->bkPixel & low) * repeat;
  if (dc->bitsPerPixel == 24 && dc->bkMode != TRANSPARENT) FillQuads24(run);
  run->drawChars = drawChars;
  return true;
}

}  // namespace

// A negative count has no meaning here (only the UTF-16 calls read -1 as "up
// to the NUL"): nothing is drawn and the call fails.
GDIAPI BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  PointerGuard guard;
  TextRun run;
  if (!BeginTextRun(dc, x, y, &run) || count < 0) return FALSE;
  if (run.firstRow < run.lastRow) run.drawChars(run, text, static_cast<uint32_t>(count));
  return TRUE;
}

GDIAPI BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  PointerGuard guard;
  TextRun run;
  if (!BeginTextRun(dc, x, y, &run)) return FALSE;
  if (count == -1) count = lstrlenW(text);
  if (count < 0) return FALSE;
  if (run.firstRow >= run.lastRow) return TRUE;
  char chars[kUnitChunk];
  for (uint32_t done = 0, left = static_cast<uint32_t>(count); left != 0 && run.penX < run.bound.right;) {
    const uint32_t piece = left < kUnitChunk ? left : kUnitChunk;
    CharsOfUnits(text + done, piece, chars);
    run.drawChars(run, chars, piece);
    done += piece;
    left -= piece;
  }
  return TRUE;
}

GDIAPI BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT, const RECT*, LPCSTR text, UINT count,
                               const INT*) {
  return TextOutA(dc, x, y, text, static_cast<int>(count));
}

GDIAPI BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT, const RECT*, LPCWSTR text, UINT count,
                               const INT*) {
  return TextOutW(dc, x, y, text, static_cast<int>(count));
}
