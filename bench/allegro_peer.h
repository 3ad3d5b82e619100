// Allegro 4 memory bitmaps, kept behind plain functions: Allegro's headers
// cannot meet our Win32 records in one translation unit. Each call runs the
// whole loop on Allegro's side.
#pragma once

#include <cstdint>

struct AllegroPoint {
  int x;
  int y;
};

void AllegroStart(const uint32_t* palette);
void* AllegroBitmap(int width, int height, int depth);
void AllegroFreeBitmap(void* bitmap);
// The bitmap's first row and the distance between rows.
uint8_t* AllegroRows(void* bitmap, uint32_t* pitch);
int AllegroColour(int depth, uint32_t rgbQuad);
void AllegroRectFill(void* bitmap, int width, int height, int colour);
void AllegroBlit(void* src, void* dst, int width, int height);
void AllegroPutPixels(void* bitmap, const AllegroPoint* points, int count, int colour);
uint32_t AllegroGetPixels(void* bitmap, const AllegroPoint* points, int count);
