/*
 * Draws whole batches of shapes or text rows with Allegro, so a timed pass crosses into this code
 * once and not once per shape. The functions read flat arrays whose length follows from the counts
 * passed in, and a count of 0 draws nothing.
 */
#include "bench/bench_draw_peers.h"

#include <allegro.h>

void AllegroLines(void* bitmap, const AllegroPoint* ends, int lines, int colour) {
  BITMAP* b = static_cast<BITMAP*>(bitmap);
  for (int i = 0; i < lines; ++i) {
    line(b, ends[2 * i].x, ends[2 * i].y, ends[2 * i + 1].x, ends[2 * i + 1].y, colour);
  }
}

void AllegroTriangles(void* bitmap, const AllegroPoint* c, int triangles, int colour) {
  BITMAP* b = static_cast<BITMAP*>(bitmap);
  // The pointer moves on by three corners for each triangle.
  for (int i = 0; i < triangles; ++i, c += 3) {
    triangle(b, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, colour);
  }
}

void AllegroPolygons(void* bitmap, const AllegroPoint* points, int polygons, int sides, int colour) {
  BITMAP* b = static_cast<BITMAP*>(bitmap);
  for (int i = 0; i < polygons; ++i) {
    // Allegro expects a flat int array of x, y, x, y. AllegroPoint is exactly two ints, x first,
    // so its array can be read that way; another field or order would break this.
    polygon(b, sides, reinterpret_cast<const int*>(points + i * sides), colour);
  }
}

void AllegroTextRows(void* bitmap, const char* const* rows, int count, int rowHeight, int colour,
                     int background) {
  BITMAP* b = static_cast<BITMAP*>(bitmap);
  for (int i = 0; i < count; ++i) textout_ex(b, font, rows[i], 0, i * rowHeight, colour, background);
}
