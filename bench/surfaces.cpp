/*
 * Builds the frames the benchmarks draw on and the pixel contents they start from. MakeGdiSurface
 * makes flatgdi's DIB section and DC; PeerMemory measures where such a section lies and places a
 * peer's buffer alike, which MakePixmanImage and MakeSdlSurface then wrap without copying.
 * FrameColours yields 24-bit colours, from the photo held here if LoadPhoto has succeeded, and
 * StoreFrame packs them into a depth's layout. Palettes are static tables built on demand.
 */
#include "bench/surfaces.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dc/selection.h"
#include "exports/gdi32.h"

namespace {

// Either empty or exactly one full frame of RGB triples; HavePhoto relies on this.
std::vector<uint8_t> photo;

// The address of flatgdi's bits modulo 64 for a frame of this shape.
uintptr_t GdiPhase(int width, int height, int depth) {
  // A throwaway surface is made just to read its address: bits at 0x10010 give phase 16.
  GdiSurface s = MakeGdiSurface(width, height, depth);
  const uintptr_t phase = reinterpret_cast<uintptr_t>(s.bits) % 64;
  FreeGdiSurface(&s);
  return phase;
}

// Distance is the sum of the three channel differences; the top byte is ignored. A tie keeps the
// lower index: black is both entry 0 and entry 252 of the bench palette, and 0 is the answer.
uint32_t Nearest(uint32_t c, const uint32_t* table) {
  uint32_t best = 0xFFFFFFFFu, index = 0;
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t d = 0;
    for (int k = 0; k < 24; k += 8) d += std::abs(int((table[i] >> k) & 255) - int((c >> k) & 255));
    if (d < best) best = d, index = i;
  }
  return index;
}

// Keeps the top bits of each channel: 0xFF8040 becomes 0xFC08 here and 0x7E08 in Pack555, whose
// highest bit stays clear.
uint32_t Pack565(uint32_t c) { return ((c >> 8) & 0xF800) | ((c >> 5) & 0x7E0) | ((c >> 3) & 0x1F); }
uint32_t Pack555(uint32_t c) { return ((c >> 9) & 0x7C00) | ((c >> 6) & 0x3E0) | ((c >> 3) & 0x1F); }

}  // namespace

const uint32_t* BenchPalette() {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    made = true;
    int n = 0;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 7; ++g)
        for (int b = 0; b < 6; ++b) table[n++] = (r * 51u) << 16 | (g * 42u) << 8 | (b * 51u);
    // The cube takes 6 * 7 * 6 = 252 entries, so four greys fill the rest: 0, 5, 10 and 15 in each
    // channel.
    for (int i = 0; n < 256; ++i) table[n++] = (i * 5u) * 0x010101u;
  }
  return table;
}

const uint32_t* Palette332() {
  static uint32_t table[256];
  for (uint32_t i = 0; i < 256; ++i) {
    // The index reads as RRRGGGBB, each field scaled to 0..255: 0x49 has red 2, green 2 and blue
    // 1, giving 0x484855.
    table[i] = ((i >> 5) * 255 / 7) << 16 | (((i >> 2) & 7) * 255 / 7) << 8 | (i & 3) * 255 / 3;
  }
  return table;
}

bool LoadPhoto(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  photo.resize(size_t{kFrameWidth} * kFrameHeight * 3);
  const bool ok = std::fread(photo.data(), 1, photo.size(), f) == photo.size();
  std::fclose(f);
  // A short file leaves a partly filled buffer, which is dropped so that HavePhoto answers false.
  if (!ok) photo.clear();
  return ok;
}

bool HavePhoto() { return !photo.empty(); }

void FrameColours(Content content, std::vector<uint32_t>* colours) {
  colours->resize(size_t{kFrameWidth} * kFrameHeight);
  if (content == Content::Photo && HavePhoto()) {
    for (size_t i = 0; i < colours->size(); ++i) {
      (*colours)[i] = uint32_t{photo[3 * i]} << 16 | uint32_t{photo[3 * i + 1]} << 8 | photo[3 * i + 2];
    }
    return;
  }
  // The fixed seed gives the same noise on each call, so implementations work on equal contents. A
  // request for the photo also ends here when none is loaded.
  uint32_t state = 12345;
  for (uint32_t& c : *colours) {
    state = state * 1664525u + 1013904223u;
    // Drops the low bits, the least random of such a generator (the lowest merely alternates), and
    // leaves the top byte zero.
    c = state >> 8;
  }
}

// Rows are rounded up to whole bytes, then to 4: five pixels at 24 bits need 15 bytes and get 16.
// Depth 15 is stored in 16 bits.
uint32_t PitchFor(int width, int depth) {
  const int bits = depth == 15 ? 16 : depth;
  uint32_t bytes = (uint32_t(width) * bits + 7) / 8;
  return (bytes + 3) & ~3u;
}

void StoreFrame(uint8_t* bits, uint32_t pitch, int width, int height, int depth,
                const std::vector<uint32_t>& colours) {
  const uint32_t* table = BenchPalette();
  for (int y = 0; y < height; ++y) {
    uint8_t* row = bits + size_t(y) * pitch;
    for (int x = 0; x < width; ++x) {
      // Frames larger than the source repeat it as tiles; colours must hold a full kFrameWidth by
      // kFrameHeight frame.
      const uint32_t c = colours[size_t(y % kFrameHeight) * kFrameWidth + x % kFrameWidth];
      switch (depth) {
        case 1:
          // The top bit of red alone decides the pixel, with the leftmost pixel in the highest
          // bit: x = 10 is mask 0x20 of byte 1.
          if (c & 0x800000)
            row[x / 8] |= 0x80 >> (x % 8);
          else
            row[x / 8] &= ~(0x80 >> (x % 8));
          break;
        case 8: row[x] = static_cast<uint8_t>(Nearest(c, table)); break;
        case 15: reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(Pack555(c)); break;
        case 16: reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(Pack565(c)); break;
        // Three bytes only, so the next pixel is untouched; on a little-endian machine they lie as
        // blue, green, red.
        case 24: std::memcpy(row + 3 * x, &c, 3); break;
        default: reinterpret_cast<uint32_t*>(row)[x] = c; break;
      }
    }
  }
}

GdiSurface MakeGdiSurface(int width, int height, int depth, const uint32_t* palette) {
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 4);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  // A negative height makes the rows top-down, so row 0 starts at bits.
  header->biHeight = -height;
  header->biPlanes = 1;
  header->biBitCount = static_cast<uint16_t>(depth);
  header->biCompression = BI_RGB;
  // The palette must hold 2 to the power of depth entries: 8 bytes are copied at 1 bit, 1024 at 8
  // bits.
  if (depth <= 8) std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), palette, (4u << depth) > 1024 ? 1024 : (4u << depth));
  GdiSurface s;
  void* bits = nullptr;
  s.bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
  s.dc = CreateCompatibleDC(nullptr);
  // Ends the program on failure, so callers need not check the handles.
  if (s.dc == nullptr || s.bitmap == nullptr) {
    std::fprintf(stderr, "no memory DC: is LFBDRV beside the program?\n");
    std::exit(1);
  }
  SelectObject(s.dc, s.bitmap);
  SelectClipRgn(s.dc, nullptr);
  if (depth == 8) {
    // LOGPALETTE declares a single entry, so the block is sized by hand: 4 bytes of version and
    // count, then 256 entries of 4.
    std::vector<uint8_t> block(4 + 4 * 256);
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
      const uint32_t c = palette[i];
      lp->palPalEntry[i] = PALETTEENTRY{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0};
    }
    s.palette = CreatePalette(lp);
    SelectPalette(s.dc, s.palette, FALSE);
    RealizePalette(s.dc);
  }
  s.bits = static_cast<uint8_t*>(bits);
  s.pitch = PitchFor(width, depth);
  return s;
}

uint32_t BenchNearestIndex(uint32_t colour) { return Nearest(colour, BenchPalette()); }

PeerMemory::PeerMemory(size_t bytes, int width, int height, int depth) {
  const uintptr_t phase = GdiPhase(width, height, depth);
  // Leaves room for any phase up to 63 and keeps the size a multiple of the alignment: 100 bytes
  // give 192, enough for 100 + 63.
  block_ = std::aligned_alloc(64, (bytes + 127) / 64 * 64);
  data_ = static_cast<uint8_t*>(block_) + phase;
  std::memset(data_, 0, bytes);
}

// Frees block_, as data_ may lie up to 63 bytes into the allocation.
PeerMemory::~PeerMemory() { std::free(block_); }

// The DC goes first, so the bitmap and palette are no longer selected when they are deleted. The
// struct is then reset, leaving no stale handles or bits pointer.
void FreeGdiSurface(GdiSurface* s) {
  DeleteDC(s->dc);
  DeleteObject(s->bitmap);
  if (s->palette != nullptr) DeleteObject(s->palette);
  *s = GdiSurface{};
}

pixman_format_code_t PixmanFormat(int depth) {
  switch (depth) {
    case 1: return PIXMAN_g1;
    case 8: return PIXMAN_c8;
    case 15: return PIXMAN_x1r5g5b5;
    case 16: return PIXMAN_r5g6b5;
    case 24: return PIXMAN_r8g8b8;
    default: return PIXMAN_x8r8g8b8;
  }
}

const pixman_indexed_t* PixmanPalette() {
  static pixman_indexed_t* indexed = nullptr;
  if (indexed == nullptr) {
    indexed = static_cast<pixman_indexed_t*>(std::calloc(1, sizeof(pixman_indexed_t)));
    const uint32_t* table = BenchPalette();
    for (int i = 0; i < 256; ++i) indexed->rgba[i] = 0xFF000000u | table[i];
    // The reverse table maps each 5-5-5 colour to its nearest entry. Each field moves to the top
    // of its byte, so 0x7C00 is looked up as 0xF80000. With 256 comparisons per colour, it is
    // worth building once.
    for (uint32_t c = 0; c < 32768; ++c) {
      const uint32_t rgb = ((c >> 10) & 31) << 19 | ((c >> 5) & 31) << 11 | (c & 31) << 3;
      indexed->ent[c] = static_cast<pixman_index_type>(Nearest(rgb, table));
    }
  }
  return indexed;
}

// The image borrows bits, which must outlive it; the caller drops the image with
// pixman_image_unref. The pitch is in bytes and has to be a multiple of 4.
pixman_image_t* MakePixmanImage(int width, int height, int depth, uint8_t* bits, uint32_t pitch) {
  pixman_image_t* image = pixman_image_create_bits(PixmanFormat(depth), width, height,
                                                   reinterpret_cast<uint32_t*>(bits), int(pitch));
  if (depth <= 8) pixman_image_set_indexed(image, PixmanPalette());
  return image;
}

SDL_Surface* MakeSdlSurface(int width, int height, int depth, uint8_t* bits, uint32_t pitch,
                            const uint32_t* palette) {
  uint32_t format;
  switch (depth) {
    case 1: format = SDL_PIXELFORMAT_INDEX1MSB; break;
    case 8: format = SDL_PIXELFORMAT_INDEX8; break;
    case 15: format = SDL_PIXELFORMAT_RGB555; break;
    case 16: format = SDL_PIXELFORMAT_RGB565; break;
    // SDL names this format by byte order in memory, pixman its r8g8b8 by value; both mean blue
    // first.
    case 24: format = SDL_PIXELFORMAT_BGR24; break;
    default: format = SDL_PIXELFORMAT_RGB888; break;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bits, width, height, depth == 15 ? 15 : depth,
                                                      int(pitch), format);
  if (s == nullptr) return nullptr;
  if (depth <= 8) {
    SDL_Color colours[256];
    const uint32_t* table = palette;
    // All 256 entries are read even at 1 bit, where only two are then set, so palette must always
    // be full size.
    for (int i = 0; i < 256; ++i) {
      colours[i] = SDL_Color{uint8_t(table[i] >> 16), uint8_t(table[i] >> 8), uint8_t(table[i]), 255};
    }
    SDL_SetPaletteColors(s->format->palette, colours, 0, depth == 1 ? 2 : 256);
  }
  // Blits from this surface then copy pixels instead of blending them.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return s;
}
