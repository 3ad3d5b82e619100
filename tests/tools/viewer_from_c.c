/* A C99 program that draws in the live viewer through the public headers
 * alone: prints "drawn" from inside the viewer and exits with what the
 * drawing answered. */
#include <flatgdi/gdi32.h>
#include <flatgdi/lfbdrv.h>
#include <flatgdi/viewer.h>
#include <stdio.h>

static int Draw(void* context) {
  HDC dc = CreateDC("DISPLAY", NULL, NULL, NULL);
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  int ok;
  (void)context;
  if (dc == NULL || brush == NULL) return 3;
  SelectObject(dc, brush);
  ok = PatBlt(dc, 0, 0, 32, 32, PATCOPY) && TextOut(dc, 2, 2, "C", 1);
  DeleteDC(dc);
  DeleteObject(brush);
  puts("drawn");
  fflush(stdout);
  return ok ? 0 : 4;
}

int main(void) {
  FlatgdiViewerOptions options;
  FlatgdiViewerDefaults(&options);
  options.title = "viewer from C";
  options.scale = 2;
  if (!LfbSetGraphicsMode(64, 48, 16)) return 5;
  return FlatgdiRunInViewer(&options, Draw, NULL);
}
