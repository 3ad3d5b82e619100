/* hello: sets a 320 x 200 mode of 16 bits per pixel on the simulated
 * display, draws a filled rectangle, a line, a bitmap and a line of text
 * through the GDI, and saves the screen as a PNG.
 *
 *   cc -m32 -std=c99 hello.c $(pkg-config --cflags --libs flatgdi) -o hello
 *   ./hello hello.png
 */
#include <stdint.h>
#include <stdio.h>

#include <flatgdi/gdi32.h>
#include <flatgdi/lfbdrv.h>

enum { kBitmapSize = 64 };

/* A 64 x 64 top-down DIB section of 32 bits per pixel, filled with a
 * gradient written straight into its bits (blue in the low byte). */
static HBITMAP MakeGradient(HDC dc) {
  BITMAPINFO info = {0};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kBitmapSize;
  info.bmiHeader.biHeight = -kBitmapSize;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = NULL;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  if (bitmap == NULL) return NULL;
  uint32_t* pixels = (uint32_t*)bits;
  for (uint32_t y = 0; y < kBitmapSize; ++y) {
    for (uint32_t x = 0; x < kBitmapSize; ++x) {
      pixels[y * kBitmapSize + x] = (x * 4) << 16 | (y * 4) << 8 | 0x80;
    }
  }
  return bitmap;
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "hello.png";
  if (!LfbSetGraphicsMode(320, 200, 16)) return 1;
  HDC screen = CreateDCA("DISPLAY", NULL, NULL, NULL);
  if (screen == NULL) return 1;

  /* A rectangle: the selected brush fills it, the selected pen outlines it. */
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  HGDIOBJ oldBrush = SelectObject(screen, brush);
  Rectangle(screen, 20, 20, 140, 100);

  /* A line from the current position, in a red pen. */
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(screen, pen);
  MoveToEx(screen, 10, 190, NULL);
  LineTo(screen, 310, 110);

  /* A bitmap, copied to the screen from a memory DC that holds it. */
  HBITMAP gradient = MakeGradient(screen);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ oldBitmap = SelectObject(memory, gradient);
  BitBlt(screen, 200, 20, kBitmapSize, kBitmapSize, memory, 0, 0, SRCCOPY);

  /* Text in the DC's raster font: the OEM font from the video BIOS. */
  SetTextColor(screen, RGB(255, 255, 0));
  SetBkMode(screen, TRANSPARENT);
  TextOutA(screen, 20, 130, "Hello from flatgdi", 18);

  const int saved = LfbSaveScreenPng(path);

  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(gradient);
  SelectObject(screen, oldPen);
  SelectObject(screen, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteDC(screen);
  if (!saved) {
    fprintf(stderr, "hello: cannot write %s\n", path);
    return 1;
  }
  printf("%s\n", path);
  return 0;
}
