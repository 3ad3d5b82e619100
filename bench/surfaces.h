// Surfaces of one size and pixel format for flatgdi and each peer, over
// buffers laid out alike (top-down rows, 4-byte aligned pitch).
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "platform/win32.h"

struct SDL_Surface;

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

// The 256 colours every indexed surface uses, in RGBQUAD order: a 6-7-6
// colour cube and a grey ramp.
const uint32_t* BenchPalette();

// A 3-3-2 colour cube (red and green in 8 levels, blue in 4), likewise.
const uint32_t* Palette332();

// Pixel contents: seeded noise, or a photograph when one was loaded.
enum class Content {
  Noise,
  Photo
};

// Loads a 1024x768 picture as raw 8-bit RGB triples (as `convert -depth 8
// rgb:` writes it); false when the file cannot be read.
bool LoadPhoto(const char* path);
bool HavePhoto();

// Fills 32-bit RGBQUAD pixels of a frame with the content.
void FrameColours(Content content, std::vector<uint32_t>* colours);

struct GdiSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  uint8_t* bits = nullptr;
  uint32_t pitch = 0;
};

// A top-down DIB section of the depth selected into a memory DC, with the
// palette (the bench palette unless given) as its colour table at 8 bits or
// fewer; at 8 bits the palette is also selected and realized, so colours are
// searched among its 256 entries as a program drawing with its own palette
// has them.
GdiSurface MakeGdiSurface(int width, int height, int depth, const uint32_t* palette = BenchPalette());

// The index of the bench palette entry nearest to a colour (RGBQUAD order),
// by the plain search over all 256 entries.
uint32_t BenchNearestIndex(uint32_t colour);

// Memory for a peer's frame placed as flatgdi's frame of the same size and
// depth is placed: the same address modulo 64, so that neither side gains
// from a cache-line phase the other lacks.
class PeerMemory {
 public:
  PeerMemory(size_t bytes, int width, int height, int depth);
  ~PeerMemory();
  PeerMemory(const PeerMemory&) = delete;
  PeerMemory& operator=(const PeerMemory&) = delete;
  uint8_t* data() const { return data_; }

 private:
  void* block_;
  uint8_t* data_;
};
void FreeGdiSurface(GdiSurface* surface);

// Writes a frame of colours into a surface's bits in the depth's stored format
// (indexed depths take the nearest palette entry).
void StoreFrame(uint8_t* bits, uint32_t pitch, int width, int height, int depth,
                const std::vector<uint32_t>& colours);

uint32_t PitchFor(int width, int depth);

pixman_format_code_t PixmanFormat(int depth);
// The bench palette for pixman's indexed formats (built once).
const pixman_indexed_t* PixmanPalette();
pixman_image_t* MakePixmanImage(int width, int height, int depth, uint8_t* bits, uint32_t pitch);

SDL_Surface* MakeSdlSurface(int width, int height, int depth, uint8_t* bits, uint32_t pitch,
                            const uint32_t* palette = BenchPalette());
