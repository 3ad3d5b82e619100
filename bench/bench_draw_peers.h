// Allegro 4's line, polygon, triangle and bitmap-font text on its own
// memory bitmaps, behind plain functions (its headers cannot share a
// translation unit with our Win32 records). Each call runs a whole workload.
#pragma once

#include "bench/allegro_peer.h"

void AllegroLines(void* bitmap, const AllegroPoint* ends, int lines, int colour);
void AllegroTriangles(void* bitmap, const AllegroPoint* corners, int triangles, int colour);
void AllegroPolygons(void* bitmap, const AllegroPoint* points, int polygons, int sides, int colour);
// Rows of text in Allegro's built-in 8x8 font; a background of -1 leaves
// clear bits alone.
void AllegroTextRows(void* bitmap, const char* const* rows, int count, int rowHeight, int colour,
                     int background);
