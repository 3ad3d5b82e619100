/*
 * Hands Allegro 4 bitmaps to callers as void pointers, so no Allegro type leaves this code.
 * AllegroStart has to run before the rest, because creating bitmaps and packing colours rely on
 * the library being set up. A bitmap from AllegroBitmap is owned by the caller until it goes to
 * AllegroFreeBitmap.
 */
#include "bench/allegro_peer.h"

#include <allegro.h>

void AllegroStart(const uint32_t* palette) {
  static bool started = false;
  // Only the first call has an effect; a later call with another palette is ignored.
  if (started) return;
  started = true;
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_conversion(COLORCONV_TOTAL);
  static PALETTE pal;
  for (int i = 0; i < 256; ++i) {
    // Allegro palette channels hold 6 bits, 0 to 63, so the low two bits are dropped: 255 becomes
    // 63.
    pal[i].r = static_cast<unsigned char>(((palette[i] >> 16) & 255) >> 2);
    pal[i].g = static_cast<unsigned char>(((palette[i] >> 8) & 255) >> 2);
    pal[i].b = static_cast<unsigned char>((palette[i] & 255) >> 2);
  }
  select_palette(pal);
}

void* AllegroBitmap(int width, int height, int depth) { return create_bitmap_ex(depth, width, height); }

void AllegroFreeBitmap(void* bitmap) { destroy_bitmap(static_cast<BITMAP*>(bitmap)); }

// The pitch is the gap between the first two row pointers; a one-row bitmap has no second pointer,
// so it reports 0.
uint8_t* AllegroRows(void* bitmap, uint32_t* pitch) {
  BITMAP* b = static_cast<BITMAP*>(bitmap);
  *pitch = static_cast<uint32_t>(b->h > 1 ? b->line[1] - b->line[0] : 0);
  return b->line[0];
}

int AllegroColour(int depth, uint32_t c) {
  return makecol_depth(depth, (c >> 16) & 255, (c >> 8) & 255, c & 255);
}

void AllegroRectFill(void* bitmap, int width, int height, int colour) {
  rectfill(static_cast<BITMAP*>(bitmap), 0, 0, width - 1, height - 1, colour);
}

void AllegroBlit(void* src, void* dst, int width, int height) {
  blit(static_cast<BITMAP*>(src), static_cast<BITMAP*>(dst), 0, 0, 0, 0, width, height);
}

void AllegroPutPixels(void* bitmap, const AllegroPoint* points, int count, int colour) {
  BITMAP* b = static_cast<BITMAP*>(bitmap);
  for (int i = 0; i < count; ++i) putpixel(b, points[i].x, points[i].y, colour);
}

uint32_t AllegroGetPixels(void* bitmap, const AllegroPoint* points, int count) {
  BITMAP* b = static_cast<BITMAP*>(bitmap);
  uint32_t sum = 0;
  for (int i = 0; i < count; ++i) sum += static_cast<uint32_t>(getpixel(b, points[i].x, points[i].y));
  return sum;
}
