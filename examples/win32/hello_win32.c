/* The hello scene as an ordinary Win32 console program: MinGW-w64's own
 * <windows.h> and C runtime, built as a user builds one,
 *   i686-w64-mingw32-gcc hello_win32.c -lgdi32 -o hello_win32.exe
 * and run on Linux by flatgdi-run, which sets the mode, binds the program's
 * GDI32 imports to GDI32.DLL and saves the screen:
 *   flatgdi-run --mode 320x200x16 --png hello.png hello_win32.exe */
#include <stdio.h>
#include <windows.h>

enum { kBitmapSize = 64 };

static HBITMAP MakeGradient(HDC dc) {
  BITMAPINFO info;
  ZeroMemory(&info, sizeof(info));
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kBitmapSize;
  info.bmiHeader.biHeight = -kBitmapSize;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = NULL;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  if (bitmap == NULL) return NULL;
  DWORD* pixels = (DWORD*)bits;
  for (DWORD y = 0; y < kBitmapSize; ++y) {
    for (DWORD x = 0; x < kBitmapSize; ++x) {
      pixels[y * kBitmapSize + x] = (x * 4) << 16 | (y * 4) << 8 | 0x80;
    }
  }
  return bitmap;
}

int main(void) {
  HDC screen = CreateDCA("DISPLAY", NULL, NULL, NULL);
  if (screen == NULL) {
    fprintf(stderr, "hello_win32: no display DC\n");
    return 1;
  }

  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
  HGDIOBJ oldBrush = SelectObject(screen, brush);
  Rectangle(screen, 20, 20, 140, 100);

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(screen, pen);
  MoveToEx(screen, 10, 190, NULL);
  LineTo(screen, 310, 110);

  HBITMAP gradient = MakeGradient(screen);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ oldBitmap = SelectObject(memory, gradient);
  const BOOL copied = BitBlt(screen, 200, 20, kBitmapSize, kBitmapSize, memory, 0, 0, SRCCOPY);

  SetTextColor(screen, RGB(255, 255, 0));
  SetBkMode(screen, TRANSPARENT);
  const char text[] = "Hello from flatgdi";
  const BOOL written = TextOutA(screen, 20, 130, text, (int)(sizeof(text) - 1));

  printf("hello_win32: drew on a %d x %d screen of %d bits per pixel\n", GetDeviceCaps(screen, HORZRES),
         GetDeviceCaps(screen, VERTRES), GetDeviceCaps(screen, BITSPIXEL));

  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(gradient);
  SelectObject(screen, oldPen);
  SelectObject(screen, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteDC(screen);
  if (!copied || !written) {
    fprintf(stderr, "hello_win32: %s failed\n", copied ? "TextOutA" : "BitBlt");
    return 1;
  }
  return 0;
}
